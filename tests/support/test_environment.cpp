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
