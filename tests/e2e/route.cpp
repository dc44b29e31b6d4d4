// Finds keys through a game seeded as the real game seeds itself (the clock
// in seconds: run this under the same fixed clock as the game). It plays the
// game's own logic headless, through both name screens, and prints the
// xdotool key names of the turns, one a line:
//   e2e_route DATA_DIR blow   to the player's first blow at an enemy (last key)
//   e2e_route DATA_DIR tour   a blow, then into a building with stairs, up a
//                             floor, down again and out, then Escape
// Exit code 1 when the player dies or the route takes too many turns.
#include "actors/player.h"
#include "app/run.h"
#include "building/building.h"
#include "world/move_code.h"
#include "world/world.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
struct Step
{
	int dx, dy, key;
	const char *xdotool;
};
const Step STEPS[] = {
	{-1, 0, 37, "Left"}, {1, 0, 39, "Right"}, {0, -1, 38, "Up"}, {0, 1, 40, "Down"},
	{-1, -1, 81, "q"}, {1, -1, 69, "e"}, {-1, 1, 90, "z"}, {1, 1, 67, "c"},
};

CL_InputEvent key_event(int id, const std::string &text)
{
	CL_InputEvent event;
	event.id = id;
	event.str = text;
	return event;
}

class Route
{
public:
	Route(::Run &run) : run(run), world(run.get_world()), player(run.get_player()) {}

	bool indoors() const { return world->get_current_building() != NO_BUILDING; }

	void press(const Step &step)
	{
		keys.push_back(step.xdotool);
		run.on_key_down(key_event(step.key, ""), CL_InputState());
	}

	// The first step of a shortest way to a cell whose move code is goal,
	// over free cells and enemies (struck on the way); null when none.
	const Step *towards(int goal)
	{
		int width = world->get_width(), height = world->get_height();
		if (indoors())
		{
			Building *b = world->get_buildings()[world->get_current_building()];
			width = b->get_width();
			height = b->get_height();
		}
		const int px = player->get_x(), py = player->get_y();
		std::vector<int> first(width * height, -1);
		std::deque<int> queue;
		for (int i = 0; i < 8; i++)
		{
			int x = px + STEPS[i].dx, y = py + STEPS[i].dy;
			if (!inside(x, y, width, height) || first[y * width + x] != -1)
				continue;
			int code = world->check_player_move(x, y);
			if (code == goal && wanted(x, y))
				return &STEPS[i];
			if (code == MOVE_FREE || code == MOVE_ATTACK)
			{
				first[y * width + x] = i;
				queue.push_back(y * width + x);
			}
		}
		while (!queue.empty())
		{
			int cell = queue.front();
			queue.pop_front();
			for (const Step &s : STEPS)
			{
				int x = cell % width + s.dx, y = cell / width + s.dy;
				if (!inside(x, y, width, height) || first[y * width + x] != -1 || (x == px && y == py))
					continue;
				int code = world->check_player_move(x, y);
				if (code == goal && wanted(x, y))
					return &STEPS[first[cell]];
				if (code == MOVE_FREE || code == MOVE_ATTACK)
				{
					first[y * width + x] = first[cell];
					queue.push_back(y * width + x);
				}
			}
		}
		return nullptr;
	}

	// Next to an enemy: the step that strikes it.
	const Step *blow()
	{
		for (const Step &s : STEPS)
			if (!indoors() && world->check_player_move(player->get_x() + s.dx, player->get_y() + s.dy) == MOVE_ATTACK)
				return &s;
		return nullptr;
	}

	// A step that stays put (into an obstacle) or else walks on.
	const Step &wait(int turn)
	{
		for (const Step &s : STEPS)
			if (world->check_player_move(player->get_x() + s.dx, player->get_y() + s.dy) == MOVE_BLOCKED)
				return s;
		for (int i = 0; i < 8; i++)
		{
			const Step &s = STEPS[(turn / 8 + i) % 8];
			if (world->check_player_move(player->get_x() + s.dx, player->get_y() + s.dy) == MOVE_FREE)
				return s;
		}
		return STEPS[0];
	}

	::Run &run;
	World *world;
	Player *player;
	std::vector<std::string> keys;

private:
	static bool inside(int x, int y, int width, int height) { return x >= 0 && y >= 0 && x < width && y < height; }

	// Outdoors only entrances of buildings with a second floor will do.
	bool wanted(int x, int y)
	{
		if (indoors())
			return true;
		int index = world->get_tile(x, y)->get_building_index();
		return index >= 0 && index < static_cast<int>(world->get_buildings().size()) &&
			world->get_buildings()[index]->get_floor(2) != nullptr;
	}
};
} // namespace

int main(int argc, char **argv)
{
	if (argc != 3 || chdir(argv[1]) != 0 || (std::string(argv[2]) != "blow" && std::string(argv[2]) != "tour"))
	{
		std::fprintf(stderr, "usage: e2e_route DATA_DIR blow|tour\n");
		return 2;
	}
	const bool tour = std::string(argv[2]) == "tour";
	try
	{
		// As the game: the seed first, then the world, then the name screens.
		srand(static_cast<unsigned int>(time(nullptr)));
		CL_ResourceManager resources;
		resources.load("ostrivale.xml");
		CL_DisplayWindow no_window;
		::Run run(no_window, resources);
		run.place_player();
		run.on_key_down(key_event(KEY_ENTER, "\r"), CL_InputState());
		run.on_key_down(key_event(32, " "), CL_InputState());

		Route route(run);
		// Phases: 0 wait for a blow, 1 to a building, 2 to the stairs up,
		// 3 off the stairs, 4 to the stairs down, 5 out, 6 done.
		int phase = 0;
		for (int turn = 0; turn < 3000 && !route.player->is_dead(); turn++)
		{
			if (phase == 0)
			{
				if (const Step *s = route.blow())
				{
					route.press(*s);
					std::fprintf(stderr, "the first blow at key %zu\n", route.keys.size());
					phase = tour ? 1 : 6;
				}
				else
					route.press(route.wait(turn));
			}
			else if (phase == 3)
			{
				route.press(route.wait(turn));
				phase = route.world->check_player_move(route.player->get_x(), route.player->get_y()) == MOVE_FREE ? 4 : 3;
			}
			else
			{
				const int goals[] = {0, MOVE_ENTER_BUILDING, MOVE_STAIRS_UP, 0, MOVE_STAIRS_DOWN, MOVE_LEAVE_BUILDING};
				const Step *s = route.towards(goals[phase]);
				if (!s)
					break;
				int floor = route.world->get_current_floor();
				route.press(*s);
				int now = route.world->get_current_floor();
				if ((phase == 1 && route.indoors()) || (phase == 2 && now == 2) || (phase == 4 && now == 1 && floor == 2) ||
					(phase == 5 && !route.indoors()))
				{
					static const char *const REACHED[] = {"", "in a building", "on floor 2", "", "back on floor 1", "out"};
					std::fprintf(stderr, "%s after key %zu\n", REACHED[phase], route.keys.size());
					phase++;
				}
			}
			if (phase == 6)
			{
				if (tour)
					route.keys.push_back("Escape");
				for (const std::string &k : route.keys)
					std::printf("%s\n", k.c_str());
				return 0;
			}
		}
	}
	catch (const CL_Exception &e)
	{
		std::fprintf(stderr, "%s\n", e.message.c_str());
		return 2;
	}
	return 1;
}
