// libFuzzer target for the resource document loader: every input either
// loads, with each of its sprites made, stepped through its frames and drawn
// on a window of SDL's dummy driver, or raises CL_Exception. Anything else
// (a crash, a hang, runaway memory, a sanitizer report) is a fault.
//
// The input is written as a resource file into a scratch directory that
// links the game's images and sounds, so the shipped ostrivale.xml (the seed)
// loads as it does in the game.
#include "sdk/sdk.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
std::string scratch;
CL_DisplayWindow *window = nullptr;
int inputs_on_window = 0;

// A window keeps a texture for every image drawn on it, and each input
// decodes its images anew: a fresh window now and then keeps that bounded.
CL_DisplayWindow &drawing_window()
{
	if (window && ++inputs_on_window < 100)
		return *window;
	delete window;
	CL_DisplayWindowDescription desc;
	desc.set_title("fuzz");
	desc.set_size(CL_Size(64, 64), true);
	window = new CL_DisplayWindow(desc);
	inputs_on_window = 0;
	return *window;
}

void link_data(const char *name)
{
	std::string from = std::string(OSTRIVALE_DATA_DIR) + "/" + name;
	std::string to = scratch + "/" + name;
	if (symlink(from.c_str(), to.c_str()) != 0)
	{
		std::perror(to.c_str());
		std::abort();
	}
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	setenv("SDL_VIDEODRIVER", "dummy", 1);
	setenv("SDL_AUDIODRIVER", "dummy", 1);
	char dir[] = "/tmp/ostrivale-fuzz.XXXXXX";
	if (!mkdtemp(dir))
	{
		std::perror("mkdtemp");
		std::abort();
	}
	scratch = dir;
	link_data("images");
	link_data("resources");

	// Kept for the life of the process, as the game keeps its own.
	static CL_SetupCore setup_core;
	static CL_SetupDisplay setup_display;
	drawing_window();
	std::atexit([] {
		delete window;
		window = nullptr;
		std::string command = "rm -rf '" + scratch + "'";
		if (std::system(command.c_str()) != 0)
			std::fprintf(stderr, "could not remove %s\n", scratch.c_str());
	});
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	const std::string file = scratch + "/ostrivale.xml";
	FILE *out = std::fopen(file.c_str(), "wb");
	if (!out || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0)
	{
		std::perror(file.c_str());
		std::abort();
	}

	CL_ResourceManager resources;
	try
	{
		resources.load(file);
	}
	catch (const CL_Exception &)
	{
		return 0;
	}

	CL_GraphicContext no_window;
	CL_GraphicContext &gc = drawing_window().get_gc();
	for (const CL_String &id : resources.get_resource_names())
	{
		try
		{
			CL_Sprite sprite(no_window, id, &resources);
			int count = sprite.get_frame_count();
			if (count <= 0 || sprite.get_width() <= 0 || sprite.get_height() <= 0)
				std::abort();
			// Every frame draws; the one past the end is refused.
			for (int frame = 0; frame < count && frame < 64; ++frame)
			{
				sprite.set_frame(frame);
				sprite.draw(gc, 0, 0);
			}
			sprite.set_frame(count - 1);
			sprite.draw(gc, 0, 0);
			bool refused = false;
			try
			{
				sprite.set_frame(count);
			}
			catch (const CL_Exception &)
			{
				refused = true;
			}
			if (!refused)
				std::abort();
		}
		catch (const CL_Exception &)
		{
		}
	}
	return 0;
}
