/*
 * Starts the program. program_main sets up the platform's core, display, GL and sound modules,
 * fills the per-type stat tables and hands over to Application::main. Application::main opens the
 * window, loads the resources and runs the game until its loop ends. Platform exceptions are
 * written to the debug console and end the program with -1. test_world_sizes is a separate timing
 * aid.
 */
#include "app/application.h"

#include "actors/stats.h"
#include "app/run.h"
#include "world/world_debug.h"

#include <cstdlib>
#include <ctime>
#include <iostream>

int program_main(const std::vector<CL_String8> &args)
{
	CL_SetupCore setup_core;
	CL_SetupDisplay setup_display;
	CL_SetupGL setup_gl;
	CL_SetupSound setup_sound(false);
	CL_SetupVorbis setup_vorbis(false);

	// These must be filled before any Enemy or Weapon is built, because both constructors read
	// these tables.
	init_weapon_power();
	init_weapon_durability();
	init_enemy_hit_points();
	init_enemy_experience();

	Application app;
	return app.main(args);
}

int Application::main(const std::vector<CL_String8> &)
{
	// The only seeding of rand: two starts in the same second play the same game.
	srand(static_cast<unsigned int>(time(nullptr)));

	CL_ConsoleWindow console("Debug console window", 80, 25);

	try
	{
		CL_SoundOutput output(44100, 50);

		CL_DisplayWindowDescription desc;
		desc.set_title("Ostrivale");
		desc.set_size(CL_Size(800, 600), false);

		CL_DisplayWindow window(desc, CL_DisplayTarget());

		CL_ResourceManager resources;
		resources.load("ostrivale.xml");

		Run run(window, resources);
		// The slot lives until the try block ends, so closing the window sets Run's quit flag
		// while main_loop is running.
		CL_Slot slot_quit = window.sig_window_close().connect(&run, &Run::on_quit);

		run.main_loop();
	}
	catch (CL_Exception &exception)
	{
		CL_Console::write_line(exception.message);
		console.display_close_message();
		return -1;
	}

	return 0;
}

void test_world_sizes(CL_GraphicContext gc, CL_ResourceManager *resources)
{
	struct SizeTest
	{
		const char *heading;
		int size;
		int runs;
	};
	// Each entry is a square world side length and a run count, both passed to
	// test_world_generation.
	const SizeTest tests[] = {
		{"Testing small world size:", 60, 6},
		{"Testing medium world size:", 70, 9},
		{"Testing large world size:", 80, 12},
		{"Testing massive world size:", 100, 25},
	};
	for (const SizeTest &test : tests)
	{
		std::cout << test.heading << std::endl;
		test_world_generation(gc, resources, test.size, test.size, test.runs);
		std::cout << std::endl;
	}
}

void test_world_sizes(CL_GraphicContext gc)
{
	CL_ResourceManager resources;
	resources.load("ostrivale.xml");
	test_world_sizes(gc, &resources);
}
