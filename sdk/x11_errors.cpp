// Xlib's own handlers print a raw protocol error and end the process with
// exit code 1, behind the game's back. The layer's handlers keep the error
// instead; the display code raises it as a CL_Exception at its next step, so
// the game's own handler shows it and ends with its code.
#include "sdk/sdk_impl.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace
{
std::mutex x_error_lock;
std::string pending_x_error;
bool handlers_installed = false;

int keep_x_error(Display *display, XErrorEvent *event)
{
	char text[256] = "";
	XGetErrorText(display, event->error_code, text, sizeof(text));
	char line[512];
	std::snprintf(line, sizeof(line), "%s (error %d, request %d.%d)", text, event->error_code, event->request_code,
		event->minor_code);
	std::lock_guard<std::mutex> guard(x_error_lock);
	if (pending_x_error.empty())
		pending_x_error = line;
	return 0;
}

// A lost connection to the X server can't be carried on from: Xlib ends the
// process when this returns. Say what happened, plainly, and end with the
// game's error code rather than Xlib's.
int lost_x_connection(Display *display)
{
	const char *name = display ? DisplayString(display) : nullptr;
	std::fprintf(stdout, "Lost the connection to the X display '%s': the game can't go on.\n", name ? name : "?");
	std::fflush(stdout);
	std::_Exit(255);
}
} // namespace

void sdk_install_x_error_handlers()
{
	if (handlers_installed)
		return;
	handlers_installed = true;
	// Before SDL opens the display: SDL's own safety net chains to these.
	XSetErrorHandler(keep_x_error);
	XSetIOErrorHandler(lost_x_connection);
}

void sdk_check_x_errors(const char *while_doing)
{
	std::string error;
	{
		std::lock_guard<std::mutex> guard(x_error_lock);
		error.swap(pending_x_error);
	}
	if (error.empty())
		return;
	const char *display = std::getenv("DISPLAY");
	throw CL_Exception(std::string("The X display '") + (display ? display : "") + "' refused a request while " +
		while_doing + ": " + error);
}
