// One changed frame of the map as the game draws it: clear, the 21 x 15 map
// cells with twenty enemies among them, the player, the border, the side
// panel and the six log lines; then flip without pacing (no vsync wait).
// Each frame differs from the last (a log line changes), so each is drawn
// and presented for real. Prints the median and 90th percentile, and which
// way frames reach the screen. Needs a display (DISPLAY, e.g. Xvfb);
// SDL_RENDER_DRIVER picks another renderer as usual.
//   build/bench/bench_frame [FRAMES]     (default 600)
#include "actors/enemy.h"
#include "actors/names.h"
#include "actors/player.h"
#include "actors/stats.h"
#include "app/run.h"
#include "app/text_services.h"
#include "sdk/sdk_impl.h"
#include "world/move_code.h"
#include "world/world.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

int main(int argc, char **argv)
{
	int frames = argc > 1 ? std::atoi(argv[1]) : 600;
	if (chdir(OSTRIVALE_DATA_DIR) != 0)
	{
		std::perror(OSTRIVALE_DATA_DIR);
		return 1;
	}
	try
	{
		CL_SetupCore setup_core;
		CL_SetupDisplay setup_display;
		init_weapon_power();
		init_weapon_durability();
		init_enemy_hit_points();
		init_enemy_experience();
		CL_DisplayWindowDescription desc;
		desc.set_title("Ostrivale frame benchmark");
		desc.set_size(CL_Size(800, 600), false);
		CL_DisplayWindow window(desc);
		CL_ResourceManager resources;
		resources.load("ostrivale.xml");
		srand(12345);
		Run run(window, resources);
		run.place_player();
		World *world = run.get_world();
		Player *player = run.get_player();
		int px = player->get_x(), py = player->get_y();

		// Twenty enemies in the view, on cells where they may stand.
		int placed = 0;
		for (int y = py - VIEW_ROWS / 2; y <= py + VIEW_ROWS / 2 && placed < 20; y += 2)
			for (int x = px - VIEW_COLUMNS / 2; x <= px + VIEW_COLUMNS / 2 && placed < 20; x += 3)
				if (x >= 0 && y >= 0 && x < world->get_width() && y < world->get_height() &&
					world->check_enemy_move(x, y, px, py) == MOVE_FREE)
				{
					world->set_enemy(new Enemy(placed % 5, 1, x, y), x, y);
					++placed;
				}

		CL_GraphicContext gc = window.get_gc();
		CL_Sprite player_sprite(gc, "Game/spr_player", &resources);
		player_sprite.set_linear_filter(false);
		MessageLog *log = MessageLog::get_instance();
		for (int i = 0; i < 6; ++i)
			log->add("The log holds six lines of what happened, line " + int_to_string(i));

		std::vector<double> times;
		for (int f = 0; f < frames + 10; ++f)
		{
			log->add("You strike the enemy for " + int_to_string(f % 50) + " points");
			auto start = std::chrono::steady_clock::now();
			gc.clear(CL_Colorf::black);
			world->draw(px, py, gc);
			player_sprite.set_frame(0);
			player_sprite.draw(gc, VIEW_WIDTH / 2 - 16, VIEW_HEIGHT / 2 - 16);
			CL_Sprite border(gc, "Game/spr_border", &resources);
			border.set_linear_filter(false);
			border.draw(gc, 0, 0);
			CL_Font_System font = Fonts::get_instance(gc)->get_small();
			const std::string panel[] = {NameList::get_instance()->name_at(0), int_to_string(player->get_hit_points()),
				int_to_string(player->get_secondary_points()), int_to_string(player->get_experience())};
			for (int i = 0; i < 4; ++i)
				font.draw_text(gc, PANEL_CENTER_X - font.get_text_size(gc, panel[i]).width / 2, 45 + 55 * i, panel[i],
					CL_Colorf::lightgreen);
			for (int i = 5; i >= 0; i--)
				font.draw_text(gc, 5, 495 + 15 * (5 - i), log->get_line(i), CL_Colorf::white);
			window.flip(0);
			auto end = std::chrono::steady_clock::now();
			CL_KeepAlive::process(0);
			if (f >= 10)  // the first frames make textures and caches
				times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
		}
		std::sort(times.begin(), times.end());
		std::printf("changed frame (%s, %d enemies): median %.2f ms, 90th percentile %.2f ms over %d frames\n",
			sdk_window_impl(window)->backend_name().c_str(), placed, times[times.size() / 2], times[times.size() * 9 / 10], frames);
	}
	catch (const CL_Exception &e)
	{
		std::fprintf(stderr, "%s\n", e.message.c_str());
		return 1;
	}
	return 0;
}
