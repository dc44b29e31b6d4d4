// The process entry point: hands the command-line words to the program's
// registered main function and returns its result as the exit code.
#include "sdk/sdk.h"

#include <cstdio>

int main(int argc, char **argv)
{
	if (!CL_ClanApplication::main_function)
	{
		std::fprintf(stderr, "No program main function is registered.\n");
		return -1;
	}
	std::vector<CL_String8> args(argv, argv + argc);
	return CL_ClanApplication::main_function(args);
}
