// The process entry point: hands the command-line words to the program's
// registered main function and returns its result as the exit code.
#include "sdk/sdk_impl.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// Descriptors 0, 1 and 2 open, on /dev/null where they are not: a closed one
// would be taken by the next file or socket opened (the X connection, say),
// and the game's console lines would go into it.
bool open_standard_descriptors()
{
	for (int fd = 0; fd <= 2; ++fd)
	{
		if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
			continue;
		// The lowest free descriptor is fd: those below it are open by now.
		int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
		if (opened < 0)
			return false;
		if (opened != fd)
		{
			if (dup2(opened, fd) < 0)
				return false;
			close(opened);
		}
	}
	return true;
}
} // namespace

int main(int argc, char **argv)
{
	if (!open_standard_descriptors())
		return -1;
	sdk_install_stop_signals();
	if (!CL_ClanApplication::main_function)
	{
		std::fprintf(stderr, "No program main function is registered.\n");
		return -1;
	}
	std::vector<CL_String8> args(argv, argv + argc);
	return CL_ClanApplication::main_function(args);
}
