// The game object's key handling: the name screens' phases, the key table of
// a turn, and the player's action with its log lines.
#include "app/run.h"

#include "actors/enemy.h"
#include "actors/names.h"
#include "actors/player.h"
#include "actors/weapon.h"
#include "app/text_services.h"
#include "building/building.h"
#include "support/scripted_rand.h"
#include "support/working_directory.h"
#include "world/move_code.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
const int KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40;
const int KEY_SPACE = 32, KEY_S = 83, KEY_KEYPAD_5 = 101;

// Each test gets a fresh Run whose player is placed on the start cell, with the log padded with
// empty lines so that logged() shows only what the test itself produced.
class RunTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The attack sound is read relative to the working directory.
		ASSERT_TRUE(WorkingDirectory::enter(OSTRIVALE_DATA_DIR));
		// srand comes before the Run is built, so every SetUp starts from the same draws and the
		// same world.
		resources.load("ostrivale.xml");
		srand(4321);
		run = std::make_unique<::Run>(window, resources);
		// place_player must run before the player's position is read; px and py keep the start
		// cell for the whole test, even after the player moves.
		run->place_player();
		world = run->get_world();
		player = run->get_player();
		px = player->get_x();
		py = player->get_y();
		for (int i = 0; i < MESSAGE_LOG_LINES; i++)
			MessageLog::get_instance()->add("");
	}

	void TearDown() override { run.reset(); }

	void key(int code, const std::string &text = "") { run->on_key_down(event(code, text), CL_InputState()); }

	static CL_InputEvent event(int code, const std::string &text = "")
	{
		CL_InputEvent e;
		e.id = code;
		e.str = text;
		return e;
	}

	// Enter with nothing typed ends name entry, and the next key, whatever it is, ends the screen
	// that follows. Only after both do keys make turns.
	void finish_name_screens()
	{
		key(KEY_ENTER, "\r");
		key(KEY_SPACE, " ");
		ASSERT_TRUE(run->is_name_done());
	}

	// Plain ground all round the player, with no enemy, so that every step is free.
	void clear_around(int radius)
	{
		// The player's own cell is skipped, so the start cell under it survives. Each other cell
		// has its enemy killed before the tile is replaced.
		for (int y = py - radius; y <= py + radius; y++)
			for (int x = px - radius; x <= px + radius; x++)
				if (x != px || y != py)
				{
					world->get_tile(x, y)->kill_enemy();
					*world->get_tile(x, y) = WorldTile(WORLD_GROUND, 0, nullptr);
				}
	}

	// The enemy is built at level 1 with the given coordinates, gets its hit points set, and is
	// then put on that cell by the world.
	Enemy *put_enemy(int x, int y, int hit_points, int type = 0)
	{
		Enemy *enemy = new Enemy(type, 1, x, y);
		enemy->set_hit_points(hit_points);
		world->set_enemy(enemy, x, y);
		return enemy;
	}

	// The lines logged since SetUp, oldest first.
	static std::vector<std::string> logged()
	{
		// Empty lines are skipped. This drops the padding from SetUp, but it would also drop an
		// empty line logged by the game.
		std::vector<std::string> lines;
		for (int i = 0; i < MESSAGE_LOG_LINES; i++)
		{
			std::string line = MessageLog::get_instance()->get_line(i);
			if (!line.empty())
				lines.push_back(line);
		}
		return lines;
	}

	static std::string enemy_name(int type) { return NameList::get_instance()->get_name(type + ENEMY_NAME_OFFSET); }

	WorkingDirectory directory;
	CL_DisplayWindow window;
	CL_ResourceManager resources;
	std::unique_ptr<::Run> run;
	World *world = nullptr;
	Player *player = nullptr;
	int px = 0, py = 0;
};

// ---------------------------------------------------------------- name screens

struct NameCase
{
	const char *what;
	std::vector<CL_InputEvent> keys;
	std::string name;
	bool still_entering;
};

// Id 65 carries text while a name is being typed, and the name grows by that text. A key with no
// text, as in the left-arrow case, adds nothing.
CL_InputEvent text_key(const std::string &text)
{
	CL_InputEvent e;
	e.id = 65;
	e.str = text;
	return e;
}

CL_InputEvent code_key(int code, const std::string &text = "")
{
	CL_InputEvent e;
	e.id = code;
	e.str = text;
	return e;
}

std::vector<CL_InputEvent> repeat(const std::string &text, int times)
{
	return std::vector<CL_InputEvent>(times, text_key(text));
}

std::vector<CL_InputEvent> operator+(std::vector<CL_InputEvent> a, const std::vector<CL_InputEvent> &b)
{
	a.insert(a.end(), b.begin(), b.end());
	return a;
}

// Turning the start cell under the player into ground leaves the map with no start, so
// place_player must raise an exception rather than return quietly.
TEST_F(RunTest, AMapWithoutAStartCellRaisesInsteadOfLeavingNoPlayer)
{
	ASSERT_EQ(WORLD_START, world->get_tile(px, py)->get_type());
	*world->get_tile(px, py) = WorldTile(WORLD_GROUND, 0, nullptr);
	try
	{
		run->place_player();
		ADD_FAILURE() << "no exception";
	}
	catch (const CL_Exception &e)
	{
		EXPECT_EQ("The map has no start cell: there is nowhere to put the player", e.message);
	}
}

TEST_F(RunTest, NameEntryFollowsItsRules)
{
	// The name holds at most sixteen characters, counted so that a multi-byte character counts
	// once, and Backspace removes a whole character. Control characters add nothing, while Enter
	// closes entry even when the name is empty.
	const NameCase cases[] = {
		{"typed letters, then Enter", {text_key("a"), text_key("b"), code_key(KEY_ENTER, "\r")}, "ab", false},
		{"Enter with nothing typed", {code_key(KEY_ENTER, "\r")}, "", false},
		{"a key that types nothing", {code_key(KEY_LEFT)}, "", true},
		{"control characters of Escape, Backspace on empty, Tab",
			{code_key(KEY_ESCAPE, "\x1b"), code_key(KEY_BACKSPACE, "\b"), code_key(9, "\t"), code_key(0, "\xC2\x85")}, "",
			true},
		{"Backspace removes the last character", {text_key("x"), text_key("y"), code_key(KEY_BACKSPACE, "\b")}, "x", true},
		{"sixteen characters take no more", repeat("k", 17), std::string(16, 'k'), true},
		{"Backspace and Enter still work at sixteen",
			repeat("k", 16) + std::vector<CL_InputEvent>{code_key(KEY_BACKSPACE, "\b"), code_key(KEY_ENTER, "\r")},
			std::string(15, 'k'), false},
		{"text of several characters is appended whole below sixteen", repeat("k", 15) + repeat("xyz", 2),
			std::string(15, 'k') + "xyz", true},
		{"a multi-byte character is removed whole",
			{text_key("\xC3\xA9"), text_key("\xE6\x97\xA5\xE6\x9C\xAC"), code_key(KEY_BACKSPACE, "\b")},
			"\xC3\xA9\xE6\x97\xA5", true},
		{"sixteen characters are counted as characters, not bytes", repeat("\xC3\xA9", 17), [] {
			 std::string s;
			 for (int i = 0; i < 16; i++)
				 s += "\xC3\xA9";
			 return s;
		 }(),
			true},
	};
	// TearDown followed by SetUp gives every case a fresh Run, so no typed name or phase carries
	// over between cases.
	for (const NameCase &c : cases)
	{
		SCOPED_TRACE(c.what);
		TearDown();
		SetUp();
		for (const CL_InputEvent &e : c.keys)
			run->on_key_down(e, CL_InputState());
		EXPECT_EQ(c.name, run->get_typed_name());
		EXPECT_EQ(c.still_entering, run->is_entering_name());
		EXPECT_FALSE(run->is_name_done());
		EXPECT_FALSE(run->is_quit());
	}
}

TEST_F(RunTest, EnterAndFurtherKeysInOneBatchEndBothScreensThenPlay)
{
	clear_around(2);
	// Every draw returns 99 and used() counts them, so the count shows whether a turn ran.
	ScriptedRand no_spawn = ScriptedRand::always(99);
	key(KEY_ENTER, "\r");
	EXPECT_FALSE(run->is_entering_name());
	// The key that ends the rejection screen makes no move, Escape included.
	key(KEY_ESCAPE);
	EXPECT_TRUE(run->is_name_done());
	EXPECT_FALSE(run->is_quit());
	EXPECT_EQ(px, player->get_x());
	EXPECT_EQ(0, no_spawn.used());
	// The third key already makes a turn: a step and one spawn draw.
	key(KEY_LEFT);
	EXPECT_EQ(px - 1, player->get_x());
	EXPECT_EQ(1, no_spawn.used());
}

// ---------------------------------------------------------------- the key table

TEST_F(RunTest, EachMovementKeyStepsOnceAndRunsTheEnemyPhase)
{
	struct Step
	{
		int dx, dy;
		std::vector<int> keys;
	};
	// Each direction is listed with all the codes that step that way: three for a straight step,
	// two for a diagonal.
	const Step steps[] = {
		{-1, 0, {37, 65, 100}}, {0, -1, {38, 87, 104}}, {1, 0, {39, 68, 102}}, {0, 1, {40, 88, 98}},
		{-1, -1, {81, 103}}, {1, -1, {69, 105}}, {-1, 1, {90, 97}}, {1, 1, {67, 99}},
	};
	finish_name_screens();
	clear_around(2);
	ScriptedRand no_spawn = ScriptedRand::always(99);
	reset_rand_count();
	int draws = 0;
	for (const Step &step : steps)
	{
		for (int code : step.keys)
		{
			SCOPED_TRACE(code);
			player->set_x(px);
			player->set_y(py);
			key(code);
			EXPECT_EQ(px + step.dx, player->get_x());
			EXPECT_EQ(py + step.dy, player->get_y());
			EXPECT_EQ(++draws, rand_count()) << "one spawn draw per turn";
		}
	}
}

TEST_F(RunTest, KeysOutsideTheTableMakeNoTurnAndNoEnemyActs)
{
	finish_name_screens();
	clear_around(2);
	// If any of these keys ran the enemy phase, the adjacent enemy and draws of 0 would show at
	// once in the player's hit points and in the draw count.
	put_enemy(px + 1, py, 50);
	ScriptedRand draws = ScriptedRand::always(0);
	for (int code : {KEY_S, KEY_KEYPAD_5, KEY_SPACE, KEY_ENTER, 0, 200})
		key(code);
	EXPECT_EQ(0, draws.used());
	EXPECT_EQ(5000, player->get_hit_points());
	EXPECT_EQ(px, player->get_x());
	EXPECT_FALSE(run->is_quit());

	key(KEY_ESCAPE);
	EXPECT_TRUE(run->is_quit());
	EXPECT_EQ(0, draws.used());
	EXPECT_EQ(5000, player->get_hit_points());
}

TEST_F(RunTest, ABlockedStepStillRunsTheEnemyPhase)
{
	finish_name_screens();
	clear_around(2);
	*world->get_tile(px + 1, py) = WorldTile(WORLD_OBSTACLE, 0, nullptr);
	put_enemy(px - 1, py - 1, 50);
	// Draw 99 is the spawn draw, then 0 and 0 make the diagonal enemy's damage roll. The player
	// stays in place at the obstacle yet still loses hit points.
	ScriptedRand draws({99, 0, 0});
	key(KEY_RIGHT);
	EXPECT_EQ(px, player->get_x());
	EXPECT_EQ(3, draws.used()) << "the spawn draw and the enemy's damage roll";
	EXPECT_LT(player->get_hit_points(), 5000);
}

// ---------------------------------------------------------------- the player's action

TEST_F(RunTest, AttacksLogHitsDeathsKillsAndExperienceInOrder)
{
	struct Case
	{
		const char *what;
		int player_hit_points;
		int enemy_hit_points;
		std::vector<int> rolls;  // the player's damage roll: 10 + (r, sign)
		bool player_dies;
		bool enemy_dies;
	};
	// Against 10 hit points, a roll of 0 with sign 1 deals exactly 10 and leaves 0, which kills;
	// against 11 it leaves 1. A player starting at 0 or below is made dead by its own blow. With a
	// roll of 1 and sign 1 it still deals 11 to an enemy with 9 hit points and kills it.
	const Case cases[] = {
		{"a blow that leaves 1 hit point", 5000, 11, {0, 1}, false, false},
		{"a blow that leaves exactly 0 kills", 5000, 10, {0, 1}, false, true},
		{"a dying player's blow", 0, 50, {0, 1}, true, false},
		{"a dying player kills too, and gains the experience", -3, 9, {1, 1}, true, true},
	};
	finish_name_screens();
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		for (int i = 0; i < MESSAGE_LOG_LINES; i++)
			MessageLog::get_instance()->add("");
		// All cases reuse one player, so its hit points and dead flag are reset, and its
		// experience is read, before each blow.
		player->set_hit_points(c.player_hit_points);
		player->set_dead(false);
		int experience = player->get_experience();
		Enemy *enemy = put_enemy(px + 1, py, c.enemy_hit_points, 3);
		// The enemy's worth is read before the blow, because a kill removes the enemy from its
		// tile.
		int worth = enemy->get_experience();
		int damage = 10 + (c.rolls[1] % 2 == 0 ? -c.rolls[0] : c.rolls[0]);
		int plays = CL_SoundBuffer_Session::get_play_count();
		{
			// The script covers only the blow. Exactly two draws are used, both for the player's
			// damage roll, so player_action itself makes no spawn draw.
			ScriptedRand rolls(c.rolls);
			run->player_action(px + 1, py);
			EXPECT_EQ(2, rolls.used());
		}
		EXPECT_EQ(plays + 1, CL_SoundBuffer_Session::get_play_count()) << "each blow starts the attack sound";

		std::vector<std::string> expected = {"You have hit the " + enemy_name(3) + " for " + std::to_string(damage) +
											 " hit points with your " + player->get_current_weapon()->get_name()};
		// The log order is fixed: first the hit, then the player's death, then the kill and the
		// experience gained.
		if (c.player_dies)
			expected.push_back("You have died, dipshit");
		if (c.enemy_dies)
		{
			expected.push_back("You have killed the " + enemy_name(3));
			expected.push_back("You have gained " + std::to_string(worth) + " experience points");
		}
		EXPECT_EQ(expected, logged());
		EXPECT_EQ(c.player_dies, player->is_dead());
		EXPECT_EQ(c.enemy_dies ? experience + worth : experience, player->get_experience());
		EXPECT_EQ(c.enemy_dies, world->get_tile(px + 1, py)->get_enemy() == nullptr);
		EXPECT_EQ(px, player->get_x()) << "the player never moves into the cell it attacks";
		world->get_tile(px + 1, py)->kill_enemy();
	}
}

TEST_F(RunTest, ADeadPlayerChangesNothingAndNoEnemyActs)
{
	finish_name_screens();
	clear_around(2);
	put_enemy(px + 1, py, 50);
	// With the dead flag set, movement keys change nothing: no step, no blow on the adjacent
	// enemy, no draw and no log line.
	player->set_dead(true);
	ScriptedRand draws = ScriptedRand::always(0);
	for (int code : {KEY_LEFT, KEY_RIGHT, KEY_UP})
		key(code);
	EXPECT_EQ(0, draws.used());
	EXPECT_EQ(px, player->get_x());
	EXPECT_EQ(50, world->get_tile(px + 1, py)->get_enemy()->get_hit_points());
	EXPECT_TRUE(logged().empty());
}

TEST_F(RunTest, APlayerAtZeroHitPointsWalksOn)
{
	finish_name_screens();
	clear_around(2);
	// Zero hit points do not set the dead flag on a step, unlike the attack cases above, where a
	// player at 0 dies with its own blow.
	player->set_hit_points(0);
	ScriptedRand no_spawn = ScriptedRand::always(99);
	key(KEY_DOWN);
	EXPECT_EQ(py + 1, player->get_y());
	EXPECT_FALSE(player->is_dead());
}

TEST_F(RunTest, IntoABuildingUpAndDownTheStairsAndOutAgain)
{
	finish_name_screens();
	// Find an entrance and stand next to it.
	int ex = -1, ey = -1;
	// The break leaves only the inner loop; the test on ex in the outer loop's condition stops the
	// search at the first entrance found.
	for (int y = 0; y < world->get_height() && ex < 0; y++)
		for (int x = 0; x < world->get_width(); x++)
			if (world->get_tile(x, y)->get_type() == WORLD_ENTRANCE)
			{
				ex = x;
				ey = y;
				break;
			}
	ASSERT_GE(ex, 0);
	player->set_x(ex - 1);
	player->set_y(ey);

	run->player_action(ex, ey);
	EXPECT_EQ(world->get_tile(ex, ey)->get_building_index(), world->get_current_building());
	EXPECT_EQ(1, world->get_current_floor());

	// Steps onto the first cell of the floor that answers the code, from a
	// free cell beside it.
	auto take = [&](int code) {
		// The floor is scanned with the building's size. The first free neighbour of the first
		// cell with the wanted code becomes the player's place, and then that cell is acted on.
		for (int y = 0; y < BUILDING_HEIGHT; y++)
			for (int x = 0; x < BUILDING_WIDTH; x++)
				if (world->check_player_move(x, y) == code)
					for (int dy = -1; dy <= 1; dy++)
						for (int dx = -1; dx <= 1; dx++)
							if ((dx || dy) && world->check_player_move(x + dx, y + dy) == MOVE_FREE)
							{
								player->set_x(x + dx);
								player->set_y(y + dy);
								run->player_action(x, y);
								return true;
							}
		return false;
	};
	// top tracks the floor reached. Climbing stops at the first floor with no stairs up, which
	// must be the building's last floor or MAX_FLOORS.
	int top = 1;
	while (take(MOVE_STAIRS_UP))
		EXPECT_EQ(++top, world->get_current_floor());
	EXPECT_GE(top, 2) << "this seed's first building has stairs";
	Building *building = world->get_buildings()[world->get_current_building()];
	EXPECT_NE(nullptr, building->get_floor(top));
	EXPECT_TRUE(top == MAX_FLOORS || building->get_floor(top + 1) == nullptr) << "every floor was reached";
	for (int floor = top; floor > 1; floor--)
	{
		ASSERT_TRUE(take(MOVE_STAIRS_DOWN)) << "stairs down on floor " << floor;
		EXPECT_EQ(floor - 1, world->get_current_floor());
	}
	// Leaving restores the outdoor state, with no building and floor -1, and puts the player back
	// on the cell it entered from.
	ASSERT_TRUE(take(MOVE_LEAVE_BUILDING));
	EXPECT_EQ(NO_BUILDING, world->get_current_building());
	EXPECT_EQ(-1, world->get_current_floor());
	EXPECT_EQ(ex - 1, player->get_x());
	EXPECT_EQ(ey, player->get_y());
}
} // namespace
