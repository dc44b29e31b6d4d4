// One turn as the game plays it: the player's action (a step, or a blow where
// an enemy stands) and the enemy phase with twenty enemies in the acting
// window around the player. Prints the median and 90th percentile of a turn.
// Headless: no window, no sound device.
//   build/bench/bench_turn [TURNS]     (default 20000; 10000 for the memory check)
#include "actors/enemy.h"
#include "actors/player.h"
#include "actors/stats.h"
#include "app/run.h"
#include "world/move_code.h"
#include "world/world.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace
{
const int ENEMIES = 20;
const int KEYS[] = {37, 39, 38, 40, 37, 37, 39, 39};  // left, right, up, down...

// Tops the acting window up to twenty enemies, on cells where they may stand.
void top_up_enemies(World *world, Player *player)
{
	int px = player->get_x(), py = player->get_y();
	int count = 0;
	std::vector<std::pair<int, int>> free_cells;
	for (int y = py - ACTIVE_ROWS / 2; y < py - ACTIVE_ROWS / 2 + ACTIVE_ROWS; ++y)
		for (int x = px - ACTIVE_COLUMNS / 2; x < px - ACTIVE_COLUMNS / 2 + ACTIVE_COLUMNS; ++x)
		{
			if (x < 0 || y < 0 || x >= world->get_width() || y >= world->get_height())
				continue;
			if (world->get_tile(x, y)->get_enemy())
				++count;
			else if (world->check_enemy_move(x, y, px, py) == MOVE_FREE)
				free_cells.push_back({x, y});
		}
	for (size_t i = 0; count < ENEMIES && i < free_cells.size(); i += 7, ++count)
	{
		int x = free_cells[i].first, y = free_cells[i].second;
		world->set_enemy(new Enemy(static_cast<int>(i) % 5, 1, x, y), x, y);
	}
}
} // namespace

int main(int argc, char **argv)
{
	int turns = argc > 1 ? std::atoi(argv[1]) : 20000;
	if (chdir(OSTRIVALE_DATA_DIR) != 0)
	{
		std::perror(OSTRIVALE_DATA_DIR);
		return 1;
	}
	CL_SetupCore setup_core;
	init_weapon_power();
	init_weapon_durability();
	init_enemy_hit_points();
	init_enemy_experience();
	CL_ResourceManager resources;
	resources.load("ostrivale.xml");
	srand(12345);
	CL_DisplayWindow no_window;
	Run run(no_window, resources);
	run.place_player();
	World *world = run.get_world();
	Player *player = run.get_player();

	std::vector<double> times;
	times.reserve(turns);
	CL_InputEvent key;
	for (int t = 0; t < turns; ++t)
	{
		top_up_enemies(world, player);
		player->set_hit_points(5000);
		key.id = KEYS[t % (sizeof(KEYS) / sizeof(KEYS[0]))];
		auto start = std::chrono::steady_clock::now();
		run.do_turn(key);
		auto end = std::chrono::steady_clock::now();
		times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
	}
	std::sort(times.begin(), times.end());
	std::printf("turn with %d enemies in the acting window: median %.1f us, 90th percentile %.1f us over %d turns\n", ENEMIES,
		times[times.size() / 2], times[times.size() * 9 / 10], turns);
	return 0;
}
