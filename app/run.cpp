#include "app/run.h"

#include "actors/names.h"
#include "actors/player.h"
#include "app/text_services.h"
#include "world/world.h"
#include "world/world_generator.h"

namespace
{
struct PanelLine
{
	int y;
	std::string text;
};

// The empty wait of every pass; volatile keeps the compiler from deleting it.
void frame_delay()
{
	for (volatile int i = 0; i < FRAME_DELAY_COUNT; i = i + 1)
	{
	}
}
} // namespace

Run::Run(CL_DisplayWindow &window, CL_ResourceManager &resources) : resources(&resources)
{
	this->window = window;
	world = create_world(this->window.get_gc(), this->resources, WORLD_WIDTH, WORLD_HEIGHT);
}

Run::~Run()
{
	delete player;
	delete world;
}

void Run::on_quit()
{
	quit = true;
}

void Run::main_loop()
{
	quit = false;

	for (int y = 0; y < world->get_height(); y++)
	{
		for (int x = 0; x < world->get_width(); x++)
		{
			if (world->get_tile(x, y)->get_type() == WORLD_START)
			{
				// The generator makes exactly one start; should there be more,
				// the last one wins and the earlier player is not leaked.
				delete player;
				player = new Player(x, y);
			}
		}
	}

	CL_Sprite plr_image(window.get_gc(), "Game/spr_player", resources);
	plr_image.set_linear_filter(false);

	while (!quit)
	{
		int px = player->get_x();
		int py = player->get_y();

		CL_GraphicContext gc = window.get_gc();
		gc.clear(CL_Colorf::black);

		world->draw(px, py, window.get_gc());

		plr_image.set_frame(0);
		plr_image.draw(gc, VIEW_WIDTH / 2 - 16, VIEW_HEIGHT / 2 - 16);

		// Made afresh every pass; the resource manager keeps the decoded image.
		CL_Sprite border(gc, "Game/spr_border", resources);
		border.set_frame(0);
		border.set_linear_filter(false);
		border.draw(gc, 0, 0);

		CL_Font_System font = Fonts::get_instance(gc)->get_small();

		const PanelLine panel[] = {
			{45, NameList::get_instance()->name_at(0)},
			{100, int_to_string(player->get_hit_points())},
			{155, int_to_string(player->get_secondary_points())},
			{210, int_to_string(player->get_experience())},
		};
		for (const PanelLine &line : panel)
		{
			int w = font.get_text_size(gc, line.text).width;
			font.draw_text(gc, PANEL_CENTER_X - w / 2, line.y, line.text, CL_Colorf::lightgreen);
		}

		MessageLog *log = MessageLog::get_instance();
		for (int i = 5; i >= 0; i--)
			font.draw_text(gc, 5, 495 + 15 * (5 - i), log->get_line(i), CL_Colorf::white);

		frame_delay();
		window.flip(-1);
		CL_KeepAlive::process(0);
	}
}
