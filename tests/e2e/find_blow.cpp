// Finds keys that bring the player's first blow in a game seeded as the real
// game seeds itself (the clock in seconds, so run this under the same fixed
// clock as the game): plays the game's own logic headless, through both name
// screens, then waits for an enemy to come next to the player and strikes it.
// Prints the xdotool key names of the turns, the blow last; exit code 1 when
// the player dies or no enemy comes within the turns allowed.
//   e2e_find_blow DATA_DIR
#include "actors/names.h"
#include "actors/player.h"
#include "app/run.h"
#include "world/move_code.h"
#include "world/world.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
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
} // namespace

int main(int argc, char **argv)
{
	if (argc != 2 || chdir(argv[1]) != 0)
	{
		std::fprintf(stderr, "usage: e2e_find_blow DATA_DIR\n");
		return 2;
	}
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
		NameList::get_instance();
		run.on_key_down(key_event(32, " "), CL_InputState());

		World *world = run.get_world();
		Player *player = run.get_player();
		std::vector<std::string> keys;
		for (int turn = 0; turn < 2000 && !player->is_dead(); turn++)
		{
			const int px = player->get_x(), py = player->get_y();
			const Step *chosen = nullptr;
			for (const Step &s : STEPS)
				if (world->check_player_move(px + s.dx, py + s.dy) == MOVE_ATTACK)
				{
					keys.push_back(s.xdotool);
					for (const std::string &k : keys)
						std::printf("%s\n", k.c_str());
					return 0;
				}
			// Wait where an obstacle lets a step fail, else walk on the free
			// cells, never into a building.
			for (const Step &s : STEPS)
				if (!chosen && world->check_player_move(px + s.dx, py + s.dy) == MOVE_BLOCKED)
					chosen = &s;
			for (int i = 0; !chosen && i < 8; i++)
			{
				const Step &s = STEPS[(turn / 8 + i) % 8];
				if (world->check_player_move(px + s.dx, py + s.dy) == MOVE_FREE)
					chosen = &s;
			}
			if (!chosen)
				break;
			keys.push_back(chosen->xdotool);
			run.on_key_down(key_event(chosen->key, ""), CL_InputState());
		}
	}
	catch (const CL_Exception &e)
	{
		std::fprintf(stderr, "%s\n", e.message.c_str());
		return 2;
	}
	return 1;
}
