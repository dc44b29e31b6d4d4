// Debug tool for the outdoor world.
//   world_debug print [WIDTH HEIGHT [SEED]]   print a generated map (60 x 60 by default)
//   world_debug time [DATA_DIR]               time whole-world generation at four sizes,
//                                             sprites loaded from DATA_DIR/ostrivale.xml
//                                             (the working directory by default)
#include "sdk/sdk.h"
#include "app/application.h"
#include "world/world_debug.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <new>
#include <string>

namespace
{
int usage()
{
	std::cerr << "usage: world_debug print [WIDTH HEIGHT [SEED]]\n"
	             "       world_debug time [DATA_DIR]\n";
	return 2;
}

// A whole decimal number from first to last character, or false.
bool parse_whole(const char *text, unsigned long long max, unsigned long long *value)
{
	if (*text < '0' || *text > '9')
		return false;
	errno = 0;
	char *end = nullptr;
	unsigned long long parsed = std::strtoull(text, &end, 10);
	if (errno == ERANGE || *end != '\0' || parsed > max)
		return false;
	*value = parsed;
	return true;
}

// The map size from the command line: two positive whole numbers whose cell
// count fits the int the generator counts cells in. False with a message on
// standard error otherwise.
bool parse_size(const char *width_text, const char *height_text, int *width, int *height)
{
	unsigned long long w = 0;
	unsigned long long h = 0;
	if (!parse_whole(width_text, INT_MAX, &w) || !parse_whole(height_text, INT_MAX, &h) || w == 0 || h == 0)
	{
		std::cerr << "world_debug: the map size must be two positive whole numbers (at most " << INT_MAX
		          << "), not '" << width_text << "' x '" << height_text << "'" << std::endl;
		return false;
	}
	if (w * h > static_cast<unsigned long long>(INT_MAX))
	{
		std::cerr << "world_debug: a map of " << w << " x " << h << " has " << w * h << " cells, more than "
		          << INT_MAX << std::endl;
		return false;
	}
	*width = static_cast<int>(w);
	*height = static_cast<int>(h);
	return true;
}
} // namespace

int main(int argc, char **argv)
{
	if (argc < 2)
		return usage();
	std::string command = argv[1];
	try
	{
		if (command == "print" && (argc == 2 || argc == 4 || argc == 5))
		{
			int width = 60;
			int height = 60;
			if (argc >= 4 && !parse_size(argv[2], argv[3], &width, &height))
				return 1;
			unsigned long long seed = static_cast<unsigned long long>(time(nullptr));
			if (argc == 5 && !parse_whole(argv[4], UINT_MAX, &seed))
			{
				std::cerr << "world_debug: the seed must be a whole number from 0 to " << UINT_MAX << ", not '"
				          << argv[4] << "'" << std::endl;
				return 1;
			}
			srand(static_cast<unsigned>(seed));
			print_world(width, height);
			return 0;
		}
		if (command == "time" && argc <= 3)
		{
			srand(static_cast<unsigned>(time(nullptr)));
			CL_SetupCore setup_core;
			CL_GraphicContext gc;
			if (argc == 2)
			{
				test_world_sizes(gc);
			}
			else
			{
				CL_ResourceManager resources;
				resources.load(std::string(argv[2]) + "/ostrivale.xml");
				test_world_sizes(gc, &resources);
			}
			return 0;
		}
	}
	catch (const CL_Exception &exception)
	{
		std::cerr << exception.message << std::endl;
		return 1;
	}
	catch (const std::bad_alloc &)
	{
		std::cerr << "world_debug: not enough memory for the map" << std::endl;
		return 1;
	}
	return usage();
}
