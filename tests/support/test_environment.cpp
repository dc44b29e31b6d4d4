// Every test program runs headless: SDL's dummy video and audio drivers
// unless the caller chose others. The dummy video driver draws in memory
// without loading any GL library.
#include <cstdlib>

namespace
{
struct HeadlessDrivers
{
	HeadlessDrivers()
	{
		setenv("SDL_VIDEODRIVER", "dummy", 0);
		setenv("SDL_AUDIODRIVER", "dummy", 0);
	}
} headless_drivers;
} // namespace

// Under LeakSanitizer: memory that SDL, its drivers and fontconfig keep for
// the life of the process is theirs, not the game's.
extern "C" const char *__lsan_default_suppressions()
{
	return "leak:libSDL2\n"
		   "leak:libfontconfig\n"
		   "leak:libdbus\n"
		   "leak:libX11\n"
		   "leak:libasound\n";
}
