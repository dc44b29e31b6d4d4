// Debug tool for the outdoor world.
//   world_debug print [WIDTH HEIGHT [SEED]]   print a generated map (60 x 60 by default)
//   world_debug time [DATA_DIR]               time whole-world generation at four sizes,
//                                             sprites loaded from DATA_DIR/ostrivale.xml
//                                             (the working directory by default)
#include "sdk/sdk.h"
#include "app/application.h"
#include "world/world_debug.h"

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

namespace
{
int usage()
{
	std::cerr << "usage: world_debug print [WIDTH HEIGHT [SEED]]\n"
	             "       world_debug time [DATA_DIR]\n";
	return 2;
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
			int width = argc >= 4 ? std::atoi(argv[2]) : 60;
			int height = argc >= 4 ? std::atoi(argv[3]) : 60;
			srand(argc == 5 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10))
			                : static_cast<unsigned>(time(nullptr)));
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
	return usage();
}
