// Core of the platform layer: exceptions, module setup, the console.
#include "sdk/sdk_impl.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

CL_Exception::CL_Exception(const CL_String &message) : message(message) {}

const char *CL_Exception::what() const noexcept
{
	return message.c_str();
}

uint64_t sdk_next_serial()
{
	static std::atomic<uint64_t> next(1);
	return next++;
}

// ---------------------------------------------------------------- setup

CL_SetupCore::CL_SetupCore()
{
	// Without a session bus, D-Bus would try to start one for the X display
	// (a fork and a search of the path for dbus-launch) when SDL asks for it:
	// tens of milliseconds of start-up for nothing a game needs.
	const char *runtime = std::getenv("XDG_RUNTIME_DIR");
	std::string bus = runtime ? std::string(runtime) + "/bus" : std::string();
	if (!std::getenv("DBUS_SESSION_BUS_ADDRESS") && (bus.empty() || access(bus.c_str(), F_OK) != 0))
		setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
	// SDL would turn SIGINT and SIGTERM into a close request, which the name
	// screens rightly ignore; the layer's own handlers end the process.
	SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
	SDL_SetMainReady();
	SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

CL_SetupCore::~CL_SetupCore()
{
	SDL_Quit();
}

// A failure to start video is not raised here: the window reports it, so
// that the game's own error handling shows the message.
CL_SetupDisplay::CL_SetupDisplay()
{
	sdk_start_font_config();
	sdk_install_x_error_handlers();
	sdk_display_setup_changed(1);
	SDL_InitSubSystem(SDL_INIT_VIDEO);
	IMG_Init(IMG_INIT_PNG);
	TTF_Init();
}

CL_SetupDisplay::~CL_SetupDisplay()
{
	sdk_wait_font_config();
	sdk_display_setup_changed(-1);
	TTF_Quit();
	IMG_Quit();
	if (SDL_WasInit(SDL_INIT_VIDEO))
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The renderer is chosen when the window opens; nothing to start here.
CL_SetupGL::CL_SetupGL() {}
CL_SetupGL::~CL_SetupGL() {}

CL_SetupSound::CL_SetupSound(bool)
{
	sdk_sound_setup_start();
}

CL_SetupSound::~CL_SetupSound()
{
	sdk_sound_setup_stop();
}

CL_SetupVorbis::CL_SetupVorbis(bool)
{
	Mix_Init(MIX_INIT_OGG);
}

CL_SetupVorbis::~CL_SetupVorbis()
{
	Mix_Quit();
}

CL_ClanApplication::MainFunction CL_ClanApplication::main_function = nullptr;

CL_ClanApplication::CL_ClanApplication(MainFunction main)
{
	main_function = main;
}

// ---------------------------------------------------------------- signals

namespace
{
// The terminal's own settings while the close prompt has changed them, so
// that a stop signal can put them back before the process ends.
termios prompt_saved;
volatile sig_atomic_t prompt_fd = -1;

void stop_signal(int sig)
{
	int fd = prompt_fd;
	if (fd >= 0)
		tcsetattr(fd, TCSANOW, &prompt_saved);
	// Ends with the signal's own status once the handler returns.
	signal(sig, SIG_DFL);
	raise(sig);
}

void prompt_changed_terminal(int fd, const termios &saved)
{
	prompt_saved = saved;
	std::atomic_signal_fence(std::memory_order_seq_cst);
	prompt_fd = fd;
}

void prompt_restored_terminal()
{
	prompt_fd = -1;
	std::atomic_signal_fence(std::memory_order_seq_cst);
}

std::string crash_message;
void crashed(int)
{
	ssize_t ignored = write(STDOUT_FILENO, crash_message.data(), crash_message.size());
	(void)ignored;
	_exit(255);
}
} // namespace

void sdk_install_stop_signals()
{
	for (int sig : {SIGINT, SIGTERM, SIGHUP})
	{
		struct sigaction old;
		// A signal the process was started ignoring (nohup, a background
		// job) stays ignored.
		if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
			continue;
		struct sigaction action = {};
		action.sa_handler = stop_signal;
		sigemptyset(&action.sa_mask);
		sigaction(sig, &action, nullptr);
	}
}

std::string sdk_address_space_note()
{
	rlimit limit;
	if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
		return std::string();
	return "address space limited to " + std::to_string(limit.rlim_cur / (1024 * 1024)) + " MB";
}

SdkCrashGuard::SdkCrashGuard(const std::string &message)
{
	crash_message = message + ".\n";
	struct sigaction action = {};
	action.sa_handler = crashed;
	sigemptyset(&action.sa_mask);
	sigaction(SIGSEGV, &action, &old_segv);
	sigaction(SIGBUS, &action, &old_bus);
}

SdkCrashGuard::~SdkCrashGuard()
{
	sigaction(SIGSEGV, &old_segv, nullptr);
	sigaction(SIGBUS, &old_bus, nullptr);
}

// ---------------------------------------------------------------- console

CL_ConsoleWindow::CL_ConsoleWindow(const CL_String &, int, int) {}

CL_ConsoleWindow::~CL_ConsoleWindow()
{
	std::fflush(stdout);
}

void sdk_wait_for_close(FILE *in, FILE *out)
{
	std::fputs("Press any key to close this console window.\n", out);
	std::fflush(out);

	// On a terminal one key is enough; elsewhere read up to the end of a line.
	int fd = fileno(in);
	termios saved;
	bool raw = fd >= 0 && isatty(fd) && tcgetattr(fd, &saved) == 0;
	if (raw)
	{
		termios t = saved;
		t.c_lflag &= ~(ICANON | ECHO);
		t.c_cc[VMIN] = 1;
		t.c_cc[VTIME] = 0;
		prompt_changed_terminal(fd, saved);
		raw = tcsetattr(fd, TCSANOW, &t) == 0;
		if (!raw)
			prompt_restored_terminal();
	}
	if (raw)
	{
		unsigned char c;
		// Read the descriptor directly: stdio buffering would hold the key.
		while (read(fd, &c, 1) < 0 && errno == EINTR)
		{
		}
		tcsetattr(fd, TCSANOW, &saved);
		prompt_restored_terminal();
		return;
	}
	int c;
	while ((c = std::fgetc(in)) != EOF && c != '\n')
	{
	}
}

void CL_ConsoleWindow::display_close_message()
{
	std::fflush(stdout);
	sdk_wait_for_close(stdin, stdout);
}

void CL_Console::write(const CL_String &text)
{
	std::fwrite(text.data(), 1, text.size(), stdout);
	std::fflush(stdout);
}

void CL_Console::write_line(const CL_String &text)
{
	write(text + "\n");
}

// ---------------------------------------------------------------- colours

const CL_Colorf CL_Colorf::black(0.0f, 0.0f, 0.0f);
const CL_Colorf CL_Colorf::white(1.0f, 1.0f, 1.0f);
const CL_Colorf CL_Colorf::lightgreen(144 / 255.0f, 238 / 255.0f, 144 / 255.0f);
const CL_Colorf CL_Colorf::yellow(1.0f, 1.0f, 0.0f);
const CL_Colorf CL_Colorf::green(0.0f, 128 / 255.0f, 0.0f);
const CL_Colorf CL_Colorf::red(1.0f, 0.0f, 0.0f);
