// Soak and long play of the game logic: random keys through the game object's
// key handling (name screens, the player's action, the enemy phase), with the
// world's invariants checked after every key; and a long game whose memory
// footprint must stay steady as enemies are killed.
//
// The soak runs a few seeds here; a long soak is
//   OSTRIVALE_SOAK_SEEDS=200 OSTRIVALE_SOAK_KEYS=5000 build-asan/tests/test_app --gtest_filter='Soak.*'
#include "app/run.h"

#include "actors/enemy.h"
#include "actors/player.h"
#include "app/text_services.h"
#include "building/building.h"
#include "world/move_code.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const int MOVEMENT_KEYS[] = {37, 65, 100, 38, 87, 104, 39, 68, 102, 40, 88, 98, 81, 103, 69, 105, 90, 97, 67, 99};
const int KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40;
const int KEY_UP_LEFT = 81, KEY_UP_RIGHT = 69, KEY_DOWN_LEFT = 90, KEY_DOWN_RIGHT = 67;

int env_number(const char *name, int fallback)
{
	const char *text = std::getenv(name);
	if (!text || !*text)
		return fallback;
	return std::atoi(text);
}

CL_InputEvent key_event(int id, const std::string &text = "")
{
	CL_InputEvent event;
	event.id = id;
	event.str = text;
	return event;
}

// A random key as a player (or a cat on the keyboard) might press it.
CL_InputEvent random_key(std::mt19937 &random)
{
	static const char *const TEXTS[] = {"a", "Z", "7", " ", "\xC3\xA9", "\xE6\x97\xA5", "\x7F", "\xC2\x85", "\t", "~"};
	int roll = static_cast<int>(random() % 100);
	if (roll < 60)
		return key_event(MOVEMENT_KEYS[random() % (sizeof MOVEMENT_KEYS / sizeof MOVEMENT_KEYS[0])]);
	if (roll < 63)
		return key_event(KEY_ESCAPE, "\x1B");
	if (roll < 67)
		return key_event(KEY_ENTER, "\r");
	if (roll < 71)
		return key_event(KEY_BACKSPACE, "\b");
	if (roll < 86)
	{
		// A letter or digit key with the text it types.
		int letter = static_cast<int>(random() % 36);
		char c = letter < 26 ? static_cast<char>('a' + letter) : static_cast<char>('0' + letter - 26);
		int id = letter < 26 ? 'A' + letter : '0' + letter - 26;
		return key_event(id, std::string(1, c));
	}
	// Any other key, with or without some text.
	int id = static_cast<int>(random() % 256);
	return key_event(id, random() % 2 ? TEXTS[random() % (sizeof TEXTS / sizeof TEXTS[0])] : "");
}

// The first broken rule of the world, or "" when all hold.
std::string broken_rule(Run &run)
{
	World *world = run.get_world();
	Player *player = run.get_player();
	std::ostringstream out;
	const int width = world->get_width(), height = world->get_height();

	int starts = 0;
	std::set<Enemy *> enemies;
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++)
		{
			WorldTile *tile = world->get_tile(x, y);
			if (tile->get_type() == WORLD_START)
				starts++;
			Enemy *enemy = tile->get_enemy();
			if (!enemy)
				continue;
			if (!enemies.insert(enemy).second)
				out << "an enemy stands on two cells, one of them (" << x << ", " << y << ")";
			else if (enemy->get_x() != x || enemy->get_y() != y)
				out << "the enemy on (" << x << ", " << y << ") thinks it is on (" << enemy->get_x() << ", "
					<< enemy->get_y() << ")";
			else if (tile->get_type() != WORLD_GROUND && tile->get_type() != WORLD_GROUND_VARIANT)
				out << "an enemy stands on (" << x << ", " << y << ") of type " << tile->get_type();
			if (!out.str().empty())
				return out.str();
		}
	if (starts != 1)
	{
		out << starts << " start cells";
		return out.str();
	}

	const int px = player->get_x(), py = player->get_y();
	const int building = world->get_current_building(), floor = world->get_current_floor();
	if (building == NO_BUILDING)
	{
		if (floor != -1)
			out << "outdoors on floor " << floor;
		else if (px < 0 || py < 0 || px >= width || py >= height)
			out << "the player is off the map at (" << px << ", " << py << ")";
		else
		{
			int type = world->get_tile(px, py)->get_type();
			if (type == WORLD_OBSTACLE || type == WORLD_BORDER || type == WORLD_ENTRANCE)
				out << "the player stands on (" << px << ", " << py << ") of type " << type;
			else if (world->get_tile(px, py)->get_enemy())
				out << "the player shares (" << px << ", " << py << ") with an enemy";
		}
		return out.str();
	}

	const std::vector<Building *> &buildings = world->get_buildings();
	if (building < 0 || building >= static_cast<int>(buildings.size()))
	{
		out << "in building " << building << " of " << buildings.size();
		return out.str();
	}
	Building *b = buildings[building];
	int floors = 0;
	while (floors < MAX_FLOORS && b->get_floor(floors + 1))
		floors++;
	if (floor < 1 || floor > floors)
		out << "on floor " << floor << " of a building of " << floors;
	else if (px < 0 || py < 0 || px >= b->get_width() || py >= b->get_height())
		out << "the player is off floor " << floor << " at (" << px << ", " << py << ")";
	else if (b->player_move_code_at(px, py, b->get_floor(floor)) == MOVE_BLOCKED)
		out << "the player stands on (" << px << ", " << py << ") of floor " << floor << ", of type "
			<< b->get_floor(floor)[py * b->get_width() + px].get_type();
	return out.str();
}

// The game's data directory as working directory (the attack sound is read
// relative to it), restored afterwards.
class InDataDirectory
{
public:
	InDataDirectory()
	{
		char here[4096];
		if (getcwd(here, sizeof here))
			old_dir = here;
		EXPECT_EQ(0, chdir(OSTRIVALE_DATA_DIR));
	}
	~InDataDirectory()
	{
		if (!old_dir.empty() && chdir(old_dir.c_str()) != 0)
			ADD_FAILURE() << "can't return to " << old_dir;
	}

private:
	std::string old_dir;
};
} // namespace

TEST(Soak, RandomKeysKeepTheWorldSound)
{
	const int seeds = env_number("OSTRIVALE_SOAK_SEEDS", 4);
	const int keys = env_number("OSTRIVALE_SOAK_KEYS", 5000);
	InDataDirectory in_data;
	CL_SetupCore setup_core;
	CL_SetupDisplay setup_display;
	CL_DisplayWindowDescription desc;
	desc.set_title("soak");
	desc.set_size(CL_Size(800, 600), true);
	CL_DisplayWindow window(desc);
	CL_ResourceManager resources;
	resources.load("ostrivale.xml");

	int deaths = 0, buildings_entered = 0, floors_climbed = 0, kills = 0, quits = 0;
	for (int seed = 1; seed <= seeds; seed++)
	{
		// Odd seeds play by the rules and may die early; even seeds keep the
		// player on its feet so that long walks, buildings and stairs are
		// played too.
		const bool kept_alive = seed % 2 == 0;
		srand(static_cast<unsigned int>(seed));
		std::mt19937 random(static_cast<unsigned int>(seed));
		::Run run(window, resources);
		run.place_player();
		bool was_indoors = false;
		std::string broken = broken_rule(run);
		ASSERT_EQ("", broken) << "seed " << seed << " before any key";
		for (int k = 0; k < keys; k++)
		{
			CL_InputEvent event = random_key(random);
			if (kept_alive && run.get_player()->get_hit_points() < 50)
				run.get_player()->set_hit_points(1000);
			int floor = run.get_world()->get_current_floor();
			int experience = run.get_player()->get_experience();
			run.on_key_down(event, CL_InputState());
			floors_climbed += run.get_world()->get_current_floor() > floor && floor >= 1;
			kills += run.get_player()->get_experience() > experience;
			broken = broken_rule(run);
			if (MessageLog::get_instance()->get_lines().size() > static_cast<size_t>(MESSAGE_LOG_LINES))
				broken = "the log has " + std::to_string(MessageLog::get_instance()->get_lines().size()) + " lines";
			ASSERT_EQ("", broken) << "seed " << seed << ", key " << k << " (code " << event.id << ")";
			bool indoors = run.get_world()->get_current_building() != NO_BUILDING;
			buildings_entered += indoors && !was_indoors;
			was_indoors = indoors;
			// Now and then the frame is drawn as the frame loop would.
			if (k % 250 == 0 && run.is_name_done())
			{
				window.get_gc().clear();
				run.get_world()->draw(run.get_player()->get_x(), run.get_player()->get_y(), window.get_gc());
			}
		}
		deaths += run.get_player()->is_dead();
		quits += run.is_quit();
	}
	std::printf("soak: %d seeds x %d keys; %d kills, %d deaths, %d buildings entered, %d floors climbed, %d quit flags\n",
		seeds, keys, kills, deaths, buildings_entered, floors_climbed, quits);
}

#ifndef __SANITIZE_ADDRESS__
// A player who fights on for 100,000 turns: the heap in use, less what the
// enemies still standing hold, stays steady, so killed enemies are freed.
// (Under AddressSanitizer the heap is its own and mallinfo2 can't see it.)
TEST(LongPlay, HundredThousandTurnsKeepASteadyFootprint)
{
	const int turns = env_number("OSTRIVALE_LONG_PLAY_TURNS", 100000);
	const int checkpoints = 10;

	// What one enemy holds on the heap (with its weapon).
	srand(1);
	std::vector<Enemy *> sample;
	size_t before = mallinfo2().uordblks;
	for (int i = 0; i < 1000; i++)
		sample.push_back(new Enemy(i % 6, 1, 0, 0));
	const double enemy_bytes = (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before)) / 1000.0;
	for (Enemy *enemy : sample)
		delete enemy;
	sample.clear();
	sample.shrink_to_fit();
	ASSERT_GT(enemy_bytes, 0.0);

	InDataDirectory in_data;
	CL_ResourceManager resources;
	resources.load("ostrivale.xml");
	CL_DisplayWindow no_window;
	srand(2024);
	::Run run(no_window, resources);
	run.place_player();
	run.on_key_down(key_event(KEY_ENTER, "\r"), CL_InputState());
	run.on_key_down(key_event(' ', " "), CL_InputState());
	ASSERT_TRUE(run.is_name_done());
	World *world = run.get_world();
	Player *player = run.get_player();

	struct Step
	{
		int dx, dy, key;
	};
	const Step steps[] = {{-1, 0, KEY_LEFT}, {1, 0, KEY_RIGHT}, {0, -1, KEY_UP}, {0, 1, KEY_DOWN},
		{-1, -1, KEY_UP_LEFT}, {1, -1, KEY_UP_RIGHT}, {-1, 1, KEY_DOWN_LEFT}, {1, 1, KEY_DOWN_RIGHT}};
	std::mt19937 random(7);
	int kills = 0;
	std::vector<double> adjusted;
	std::vector<int> standing;
	for (int turn = 1; turn <= turns; turn++)
	{
		// The player fights on: whoever stands next to it is struck, else it
		// walks at random, round the buildings.
		if (player->get_hit_points() < 100)
			player->set_hit_points(1000);
		const int px = player->get_x(), py = player->get_y();
		int key = 0;
		for (const Step &s : steps)
			if (world->get_tile(px + s.dx, py + s.dy)->get_enemy())
				key = s.key;
		while (key == 0)
		{
			const Step &s = steps[random() % 8];
			if (world->get_tile(px + s.dx, py + s.dy)->get_type() != WORLD_ENTRANCE)
				key = s.key;
		}
		int experience = player->get_experience();
		run.on_key_down(key_event(key), CL_InputState());
		kills += player->get_experience() > experience;
		ASSERT_FALSE(player->is_dead());
		ASSERT_EQ(NO_BUILDING, world->get_current_building());

		if (turn % (turns / checkpoints) == 0)
		{
			int enemies = 0;
			for (int i = 0; i < world->get_width() * world->get_height(); i++)
				enemies += world->get_tiles()[i].get_enemy() != nullptr;
			standing.push_back(enemies);
			adjusted.push_back(static_cast<double>(mallinfo2().uordblks) - enemies * enemy_bytes);
		}
	}

	std::printf("long play: %d turns, %d kills, %.0f bytes an enemy\n", turns, kills, enemy_bytes);
	for (size_t i = 0; i < adjusted.size(); i++)
		std::printf("  checkpoint %zu: %d enemies standing, heap in use less theirs %.0f bytes\n", i + 1, standing[i],
			adjusted[i]);
	// The first checkpoint is the baseline, after the game has warmed up;
	// what a leak of the killed enemies would add must show well above the
	// allowed drift.
	const double allowed_drift = 16 * 1024;
	ASSERT_GT(kills * enemy_bytes, 4 * allowed_drift) << "too few kills for the measure to mean anything";
	for (size_t i = 1; i < adjusted.size(); i++)
		EXPECT_LT(adjusted[i] - adjusted[0], allowed_drift) << "checkpoint " << i + 1;
}
#endif
