// Start-up time of a windowed program as a player sees it: from the moment
// the process is started to the first picture drawn in its window, seen by
// the X server (XDamage), under the display in DISPLAY. Runs the command
// RUNS times and prints each time and the median; it also prints the peak
// resident memory of each run, up to WAIT_MS after its first frame.
// Usage: first_frame RUNS WAIT_MS command [args...]
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
double now_ms()
{
	timespec ts;
	clock_gettime(CLOCK_MONOTONIC, &ts);
	return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// Waits for X events up to the deadline; false when it passed.
bool wait_event(Display *display, XEvent &event, double deadline)
{
	while (!XPending(display))
	{
		double left = deadline - now_ms();
		if (left <= 0)
			return false;
		pollfd p{ConnectionNumber(display), POLLIN, 0};
		poll(&p, 1, static_cast<int>(left) + 1);
	}
	XNextEvent(display, &event);
	return true;
}

// A window may be gone before its damage is asked for: not an error here.
int ignore_x_error(Display *, XErrorEvent *)
{
	return 0;
}

long peak_rss_kb_of_children()
{
	rusage usage;
	getrusage(RUSAGE_CHILDREN, &usage);
	return usage.ru_maxrss;
}
} // namespace

int main(int argc, char **argv)
{
	if (argc < 4)
	{
		std::fprintf(stderr, "usage: first_frame RUNS WAIT_MS command [args...]\n");
		return 2;
	}
	int runs = std::atoi(argv[1]);
	int wait_ms = std::atoi(argv[2]);
	Display *display = XOpenDisplay(nullptr);
	if (!display)
	{
		std::fprintf(stderr, "first_frame: can't open the display\n");
		return 1;
	}
	XSetErrorHandler(ignore_x_error);
	int damage_event = 0, damage_error = 0;
	if (!XDamageQueryExtension(display, &damage_event, &damage_error))
	{
		std::fprintf(stderr, "first_frame: the X server has no DAMAGE extension\n");
		return 1;
	}
	Window root = DefaultRootWindow(display);
	XSelectInput(display, root, SubstructureNotifyMask);

	std::vector<double> times;
	long peak_kb = 0;
	for (int run = 0; run < runs; ++run)
	{
		XSync(display, True);
		double start = now_ms();
		pid_t pid = fork();
		if (pid == 0)
		{
			execvp(argv[3], argv + 3);
			std::perror("exec");
			_exit(127);
		}
		double first = -1;
		double deadline = start + 30000;
		XEvent event;
		while (first < 0 && wait_event(display, event, deadline))
		{
			if (event.type == MapNotify)
			{
				XWindowAttributes attributes;
				if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width > 1)
					XDamageCreate(display, event.xmap.window, XDamageReportNonEmpty);
			}
			else if (event.type == damage_event + XDamageNotify)
				first = now_ms() - start;
		}
		if (first < 0)
			std::fprintf(stderr, "run %d: no frame within 30 s\n", run + 1);
		else
			times.push_back(first);
		// Let it settle into waiting, then end it.
		double settle = now_ms() + wait_ms;
		while (wait_event(display, event, settle))
		{
		}
		kill(pid, SIGTERM);
		int status;
		for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i)
			usleep(20000);
		if (waitpid(pid, &status, WNOHANG) == 0)
		{
			kill(pid, SIGKILL);
			waitpid(pid, &status, 0);
		}
		peak_kb = peak_rss_kb_of_children();
		std::printf("run %d: first frame %.1f ms\n", run + 1, first);
		std::fflush(stdout);
	}
	if (times.empty())
		return 1;
	std::sort(times.begin(), times.end());
	std::printf("first frame median: %.1f ms over %zu runs\n", times[times.size() / 2], times.size());
	std::printf("largest peak resident set of a run: %.1f MB\n", peak_kb / 1024.0);
	return 0;
}
