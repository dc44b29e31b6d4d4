// Plays the game's logic without a window, as the real game plays it when it
// starts in the same clock second, and prints (as shell assignments) the keys
// of an end-to-end journey and what the screen must show along it.
//
//   plan_journey DATA_DIR SEED walk|building|fight|blow|tour
//
// The game seeds rand with the clock's second, builds its world, then takes
// its keys; doing the same here gives the same world, the same spawns and the
// same blows, so a journey planned here is the journey the real game makes.
#include "actors/enemy.h"
#include "actors/player.h"
#include "actors/stats.h"
#include "app/run.h"
#include "app/text_services.h"
#include "building/building.h"
#include "world/move_code.h"
#include "world/world.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
struct Key
{
	int code;
	const char *name;  // for xdotool
	int dx, dy;
};

// The letter keys: one for each of the eight steps.
const Key STEP_KEYS[] = {
	{87, "w", 0, -1}, {69, "e", 1, -1}, {68, "d", 1, 0}, {67, "c", 1, 1},
	{88, "x", 0, 1},  {90, "z", -1, 1}, {65, "a", -1, 0}, {81, "q", -1, -1},
};

const Key &key_for(int dx, int dy)
{
	for (const Key &key : STEP_KEYS)
		if (key.dx == dx && key.dy == dy)
			return key;
	std::cerr << "no key for a step of " << dx << "," << dy << "\n";
	exit(2);
}

class Game
{
public:
	explicit Game(unsigned seed)
	{
		srand(seed);
		resources.load("ostrivale.xml");
		run = std::make_unique<Run>(window, resources);
		run->place_player();
		send(13, "Return");
		send(32, "space");
		keys.clear();
	}

	World *world() const { return run->get_world(); }
	Player *player() const { return run->get_player(); }
	bool indoors() const { return world()->get_current_building() != NO_BUILDING; }
	int map_width() const { return indoors() ? BUILDING_WIDTH : world()->get_width(); }
	int map_height() const { return indoors() ? BUILDING_HEIGHT : world()->get_height(); }

	void send(int code, const std::string &name)
	{
		CL_InputEvent event;
		event.id = code;
		run->on_key_down(event, CL_InputState());
		keys.push_back(name);
	}

	void step(int dx, int dy)
	{
		const Key &key = key_for(dx, dy);
		send(key.code, key.name);
	}

	int move_code(int x, int y) const
	{
		if (x < 0 || y < 0 || x >= map_width() || y >= map_height())
			return MOVE_BLOCKED;
		return world()->check_player_move(x, y);
	}

	// The first step of a shortest walk to a cell whose move code satisfies
	// the goal; false when none can be reached. Enemies in the way count as
	// passable: walking into one strikes it.
	bool first_step_to(const std::function<bool(int, int, int)> &goal, int &dx, int &dy) const
	{
		int w = map_width(), h = map_height();
		int px = player()->get_x(), py = player()->get_y();
		std::vector<int> first(w * h, -1);
		std::deque<int> todo{py * w + px};
		first[py * w + px] = 8;
		while (!todo.empty())
		{
			int i = todo.front();
			todo.pop_front();
			int x = i % w, y = i / w;
			for (int k = 0; k < 8; k++)
			{
				int nx = x + STEP_KEYS[k].dx, ny = y + STEP_KEYS[k].dy;
				if (nx < 0 || ny < 0 || nx >= w || ny >= h || first[ny * w + nx] != -1)
					continue;
				int code = move_code(nx, ny);
				int via = first[i] == 8 ? k : first[i];
				if (goal(nx, ny, code))
				{
					dx = STEP_KEYS[via].dx;
					dy = STEP_KEYS[via].dy;
					return true;
				}
				if (code == MOVE_FREE || code == MOVE_ATTACK)
				{
					first[ny * w + nx] = via;
					todo.push_back(ny * w + nx);
				}
			}
		}
		return false;
	}

	// Walks (one key a step, the enemies acting after each) until the goal
	// cell has been stepped onto; false if it can't be reached in `limit` keys.
	bool walk_onto(const std::function<bool(int, int, int)> &goal, int limit = 400)
	{
		for (int i = 0; i < limit; i++)
		{
			int dx, dy;
			if (!first_step_to(goal, dx, dy))
				return false;
			int code = move_code(player()->get_x() + dx, player()->get_y() + dy);
			step(dx, dy);
			if (goal(player()->get_x(), player()->get_y(), code) && code != MOVE_ATTACK)
				return true;
		}
		return false;
	}

	// Free cells that can be walked to, nearest first.
	std::vector<std::pair<int, int>> reachable() const
	{
		int w = map_width(), h = map_height();
		std::vector<char> seen(w * h, 0);
		std::vector<std::pair<int, int>> cells;
		std::deque<std::pair<int, int>> todo{{player()->get_x(), player()->get_y()}};
		seen[player()->get_y() * w + player()->get_x()] = 1;
		while (!todo.empty())
		{
			auto [x, y] = todo.front();
			todo.pop_front();
			cells.push_back({x, y});
			for (const Key &k : STEP_KEYS)
			{
				int nx = x + k.dx, ny = y + k.dy;
				if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny * w + nx] || move_code(nx, ny) != MOVE_FREE)
					continue;
				seen[ny * w + nx] = 1;
				todo.push_back({nx, ny});
			}
		}
		return cells;
	}

	bool walk_to(int tx, int ty)
	{
		return walk_onto([&](int x, int y, int) { return x == tx && y == ty; });
	}

	// Off the cell the player stands on and back onto it: how to take the
	// stairs it arrived by. False when no neighbour is free.
	bool off_and_back()
	{
		int x = player()->get_x(), y = player()->get_y();
		for (const Key &d : STEP_KEYS)
			if (move_code(x + d.dx, y + d.dy) == MOVE_FREE)
			{
				step(d.dx, d.dy);
				step(-d.dx, -d.dy);
				return true;
			}
		return false;
	}

	// The outdoor enemies in the acting window around the player.
	int enemies_near() const
	{
		int count = 0;
		int px = player()->get_x(), py = player()->get_y();
		for (int y = py - ACTIVE_ROWS / 2 - 1; y <= py + ACTIVE_ROWS / 2 + 1; y++)
			for (int x = px - ACTIVE_COLUMNS / 2 - 1; x <= px + ACTIVE_COLUMNS / 2 + 1; x++)
				if (x >= 0 && y >= 0 && x < world()->get_width() && y < world()->get_height() &&
					world()->get_tile(x, y)->get_enemy())
					count++;
		return count;
	}

	std::string take_keys()
	{
		std::string out;
		for (const std::string &key : keys)
			out += (out.empty() ? "" : " ") + key;
		keys.clear();
		return out;
	}

	CL_DisplayWindow window;
	CL_ResourceManager resources;
	std::unique_ptr<Run> run;
	std::vector<std::string> keys;
};

void print(const std::string &name, const std::string &value)
{
	std::cout << name << "='" << value << "'\n";
}

void print(const std::string &name, int value)
{
	std::cout << name << "=" << value << "\n";
}

int text_width(const std::string &text)
{
	CL_GraphicContext gc;
	CL_Font_System font = Fonts::get_instance(gc)->get_small();
	return font.get_text_size(gc, text).width;
}

bool has_neighbour(Game &game, int x, int y, int type)
{
	for (const Key &d : STEP_KEYS)
	{
		int nx = x + d.dx, ny = y + d.dy;
		if (nx >= 0 && ny >= 0 && nx < game.world()->get_width() && ny < game.world()->get_height() &&
			game.world()->get_tile(nx, ny)->get_type() == type)
			return true;
	}
	return false;
}

// Two steps along a row or column of free cells, then a bump into an
// obstacle at a moment when no enemy is near and none appears: the screen
// must not change at all.
bool plan_walk(unsigned seed)
{
	std::vector<std::pair<int, int>> targets;
	for (size_t attempt = 0; attempt < 40; attempt++)
	{
		Game game(seed);
		Player *p = game.player();
		const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
		int wx = 0, wy = 0;
		for (auto &d : dirs)
			if (game.move_code(p->get_x() + d[0], p->get_y() + d[1]) == MOVE_FREE &&
				game.move_code(p->get_x() + 2 * d[0], p->get_y() + 2 * d[1]) == MOVE_FREE)
			{
				wx = d[0];
				wy = d[1];
				break;
			}
		if (wx == 0 && wy == 0)
			return false;
		int start_x = p->get_x(), start_y = p->get_y();
		game.step(wx, wy);
		game.step(wx, wy);
		if (p->get_x() != start_x + 2 * wx || p->get_y() != start_y + 2 * wy)
			return false;
		std::string walk = game.take_keys();

		if (targets.empty())
			for (auto cell : game.reachable())
				if (has_neighbour(game, cell.first, cell.second, WORLD_OBSTACLE))
					targets.push_back(cell);
		if (attempt >= targets.size())
			return false;
		if (!game.walk_to(targets[attempt].first, targets[attempt].second))
			continue;
		std::string approach = game.take_keys();
		for (const Key &d : STEP_KEYS)
		{
			int x = p->get_x() + d.dx, y = p->get_y() + d.dy;
			if (game.world()->get_tile(x, y)->get_type() != WORLD_OBSTACLE)
				continue;
			int hp = p->get_hit_points();
			if (game.enemies_near() > 0)
				break;
			game.step(d.dx, d.dy);
			if (game.enemies_near() > 0 || p->get_hit_points() != hp || p->get_x() != x - d.dx)
				break;
			print("WALK_KEYS", walk);
			print("WALK_DX", wx);
			print("WALK_DY", wy);
			print("APPROACH_KEYS", approach);
			print("BUMP_KEY", game.take_keys());
			return true;
		}
	}
	return false;
}

// To a building with stairs, in, up a floor, down again, and out, leaving
// at a moment when no enemy is near, so the outdoor view is as it was.
bool plan_building(unsigned seed)
{
	std::vector<std::pair<int, int>> targets;
	for (size_t attempt = 0; attempt < 60; attempt++)
	{
		Game game(seed);
		World *world = game.world();
		if (targets.empty())
			for (auto cell : game.reachable())
				if (has_neighbour(game, cell.first, cell.second, WORLD_ENTRANCE))
					targets.push_back(cell);
		if (attempt >= targets.size())
			return false;
		int return_x = targets[attempt].first, return_y = targets[attempt].second;
		if (!game.walk_to(return_x, return_y) || game.enemies_near() > 0)
			continue;
		std::string to_door = game.take_keys();

		int door_x = -1, door_y = -1;
		for (const Key &d : STEP_KEYS)
			if (world->get_tile(return_x + d.dx, return_y + d.dy)->get_type() == WORLD_ENTRANCE)
			{
				door_x = return_x + d.dx;
				door_y = return_y + d.dy;
				break;
			}
		Building *building = world->get_buildings()[world->get_tile(door_x, door_y)->get_building_index()];
		if (building->get_floor(2) == nullptr)
			continue;
		game.step(door_x - return_x, door_y - return_y);
		if (world->get_current_floor() != 1)
			continue;
		std::string enter = game.take_keys();

		if (!game.walk_onto([](int, int, int code) { return code == MOVE_STAIRS_UP; }) ||
			world->get_current_floor() != 2)
			continue;
		std::string up = game.take_keys();

		// Standing on the stairs down: off them and back on.
		if (!game.off_and_back() || world->get_current_floor() != 1)
			continue;
		std::string down = game.take_keys();

		if (!game.walk_onto([](int, int, int code) { return code == MOVE_LEAVE_BUILDING; }) || game.indoors())
			continue;
		if (game.player()->get_x() != return_x || game.player()->get_y() != return_y || game.enemies_near() > 0)
			continue;
		std::string out = game.take_keys();
		print("TO_DOOR_KEYS", to_door);
		print("ENTER_KEY", enter);
		print("UP_KEYS", up);
		print("DOWN_KEYS", down);
		print("OUT_KEYS", out);
		return true;
	}
	return false;
}

// Stand still (stepping into an obstacle) while no enemy is next to the
// player, then strike the first one that is: BLOW_KEYS ends with that blow.
bool first_blow(Game &game, int limit)
{
	Player *p = game.player();
	for (int turn = 0; turn < limit && !p->is_dead(); turn++)
	{
		const Key *wait = nullptr;
		const Key *free_step = nullptr;
		for (const Key &d : STEP_KEYS)
		{
			int code = game.move_code(p->get_x() + d.dx, p->get_y() + d.dy);
			if (code == MOVE_ATTACK)
			{
				game.step(d.dx, d.dy);
				return true;
			}
			if (code == MOVE_BLOCKED && !wait)
				wait = &d;
			if (code == MOVE_FREE && !free_step)
				free_step = &d;
		}
		const Key *step = wait ? wait : free_step;
		if (!step)
			return false;
		game.step(step->dx, step->dy);
	}
	return false;
}

bool plan_blow(unsigned seed)
{
	Game game(seed);
	if (!first_blow(game, 3000))
		return false;
	print("BLOW_KEYS", game.take_keys());
	return true;
}

// A blow, then into a building with a second floor, up, down again, out,
// and Escape: the whole game in one walk.
bool plan_tour(unsigned seed)
{
	Game game(seed);
	World *world = game.world();
	if (!first_blow(game, 3000))
		return false;
	bool inside = game.walk_onto([&](int x, int y, int code) {
		return code == MOVE_ENTER_BUILDING &&
			   world->get_buildings()[world->get_tile(x, y)->get_building_index()]->get_floor(2) != nullptr;
	});
	if (!inside || !game.indoors())
		return false;
	if (!game.walk_onto([](int, int, int code) { return code == MOVE_STAIRS_UP; }) || world->get_current_floor() != 2)
		return false;
	if (!game.off_and_back() || world->get_current_floor() != 1)
		return false;
	if (!game.walk_onto([](int, int, int code) { return code == MOVE_LEAVE_BUILDING; }) || game.indoors())
		return false;
	game.send(KEY_ESCAPE, "Escape");
	print("TOUR_KEYS", game.take_keys());
	return true;
}

// Walk about until an enemy comes near, then strike it until it dies.
bool plan_fight(unsigned seed)
{
	Game game(seed);
	Player *p = game.player();
	World *world = game.world();
	int sweep = 1;
	for (int turn = 0; turn < 3000 && p->get_experience() == 0; turn++)
	{
		// The nearest enemy: step towards it (a step into it strikes).
		int dx, dy;
		bool enemy_near = game.enemies_near() > 0 &&
						  game.first_step_to([&](int x, int y, int) { return world->get_tile(x, y)->get_enemy() != nullptr; },
							  dx, dy);
		if (!enemy_near)
		{
			// No enemy about: pace to and fro along the row.
			dx = sweep;
			dy = 0;
			if (game.move_code(p->get_x() + dx, p->get_y()) != MOVE_FREE)
			{
				sweep = -sweep;
				dx = sweep;
				if (game.move_code(p->get_x() + dx, p->get_y()) != MOVE_FREE)
				{
					dx = 0;
					dy = 1;
				}
			}
		}
		game.step(dx, dy);
	}
	if (p->get_experience() == 0 || p->is_dead())
	{
		std::cerr << "after " << game.keys.size() << " keys: player at " << p->get_x() << "," << p->get_y() << " hp "
				  << p->get_hit_points() << " enemies near " << game.enemies_near() << "\n";
		return false;
	}
	print("FIGHT_KEYS", game.take_keys());
	print("EXPERIENCE", int_to_string(p->get_experience()));
	print("EXPERIENCE_WIDTH", text_width(int_to_string(p->get_experience())));
	print("HIT_POINTS", int_to_string(p->get_hit_points()));
	MessageLog *log = MessageLog::get_instance();
	for (int i = 0; i < MESSAGE_LOG_LINES; i++)
	{
		std::string line = log->get_line(i);
		print("LOG_LINE_" + std::to_string(i), line);
		print("LOG_WIDTH_" + std::to_string(i), text_width(line));
	}
	return true;
}
} // namespace

int main(int argc, char **argv)
{
	if (argc != 4)
	{
		std::cerr << "usage: plan_journey DATA_DIR SEED walk|building|fight|blow|tour\n";
		return 2;
	}
	if (chdir(argv[1]) != 0)
	{
		perror(argv[1]);
		return 2;
	}
	unsigned seed = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
	// As the game does at start-up, before any world exists.
	init_weapon_power();
	init_weapon_durability();
	init_enemy_hit_points();
	init_enemy_experience();
	std::string journey = argv[3];
	try
	{
		bool planned = journey == "walk"       ? plan_walk(seed)
					   : journey == "building" ? plan_building(seed)
					   : journey == "fight"    ? plan_fight(seed)
					   : journey == "blow"     ? plan_blow(seed)
					   : journey == "tour"     ? plan_tour(seed)
											   : false;
		if (!planned)
		{
			std::cerr << "no " << journey << " journey found for seed " << seed << "\n";
			return 1;
		}
	}
	catch (const CL_Exception &e)
	{
		std::cerr << e.message << "\n";
		return 1;
	}
	return 0;
}
