// Stop signals end the process on every screen, the close prompt's terminal
// given back; a library crash inside a crash guard ends with its message.
#include "sdk/sdk_impl.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <pty.h>
#include <sys/resource.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace
{
bool line_mode(int fd)
{
	termios t;
	return tcgetattr(fd, &t) == 0 && (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
}

// Waits for the child to end; false while it runs on.
bool ended(pid_t pid, int *status)
{
	return waitpid(pid, status, WNOHANG) == pid;
}
} // namespace

// The close prompt waits for one key in the terminal's raw mode. A stop
// signal there ends the process with that signal, and the terminal is back
// in line mode with echo; a signal the process was started ignoring (nohup,
// a background job) stays ignored.
TEST(StopSignals, EndTheClosePromptWithTheSignalAndGiveTheTerminalBack)
{
	const struct
	{
		int sig;
		bool typed;            // Ctrl+C on the terminal rather than kill()
		bool started_ignored;
	} cases[] = {
		{SIGINT, true, false},
		{SIGTERM, false, false},
		{SIGHUP, false, false},
		{SIGHUP, false, true},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(std::string(strsignal(c.sig)) + (c.started_ignored ? ", started ignored" : ""));
		int master = -1, slave = -1;
		ASSERT_EQ(0, openpty(&master, &slave, nullptr, nullptr, nullptr));
		ASSERT_TRUE(line_mode(slave));
		pid_t pid = fork();
		ASSERT_GE(pid, 0);
		if (pid == 0)
		{
			// The terminal's foreground job, as when started from a shell.
			setsid();
			ioctl(slave, TIOCSCTTY, 0);
			dup2(slave, 0);
			close(master);
			for (int sig : {SIGINT, SIGTERM, SIGHUP})
				signal(sig, sig == c.sig && c.started_ignored ? SIG_IGN : SIG_DFL);
			sdk_install_stop_signals();
			// Only a guard against a prompt that waits for ever.
			alarm(120);
			FILE *out = std::fopen("/dev/null", "w");
			sdk_wait_for_close(stdin, out);
			_exit(7);
		}
		int status = 0;
		bool done = false;
		while (line_mode(slave) && !(done = ended(pid, &status)))
			usleep(10000);
		ASSERT_FALSE(done) << "the prompt ended before its key, status " << status;
		if (c.typed)
			ASSERT_EQ(1, write(master, "\x03", 1));
		else
			kill(pid, c.sig);
		if (c.started_ignored)
		{
			// Still at its prompt: a key ends it as usual.
			ASSERT_EQ(1, write(master, "k", 1));
			ASSERT_EQ(pid, waitpid(pid, &status, 0));
			EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << "status " << status;
		}
		else
		{
			ASSERT_EQ(pid, waitpid(pid, &status, 0));
			ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
			EXPECT_EQ(c.sig, WTERMSIG(status));
		}
		EXPECT_TRUE(line_mode(slave)) << "the terminal was left without line mode or echo";
		close(master);
		close(slave);
	}
}

// Inside a guard a crash prints the guard's message and ends with -1; once
// the guard is gone the crash is the process's own again.
TEST(CrashGuard, TurnsACrashIntoItsMessageWhileItLives)
{
	for (bool guarded : {true, false})
	{
		SCOPED_TRACE(guarded ? "inside the guard" : "after the guard");
		int pipe_fds[2];
		ASSERT_EQ(0, pipe(pipe_fds));
		pid_t pid = fork();
		ASSERT_GE(pid, 0);
		if (pid == 0)
		{
			dup2(pipe_fds[1], STDOUT_FILENO);
			close(pipe_fds[0]);
			rlimit no_core = {0, 0};
			setrlimit(RLIMIT_CORE, &no_core);
			{
				SdkCrashGuard guard("The library crashed (while testing)");
				if (guarded)
					raise(SIGSEGV);
			}
			raise(SIGSEGV);
			_exit(7);
		}
		close(pipe_fds[1]);
		std::string out;
		char buffer[256];
		for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
			out.append(buffer, static_cast<size_t>(n));
		close(pipe_fds[0]);
		int status = 0;
		ASSERT_EQ(pid, waitpid(pid, &status, 0));
		if (guarded)
		{
			EXPECT_EQ("The library crashed (while testing).\n", out);
			EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 255) << "status " << status;
		}
		else
		{
			EXPECT_EQ("", out);
			EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 255) << "status " << status;
		}
	}
}
