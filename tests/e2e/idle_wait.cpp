// Tells from a thread's system call (a line of /proc/PID/task/TID/syscall)
// whether the game is in its frame loop's idle wait: a poll of its X
// connection with a timeout. SDL blocks there only with its own queue and
// Xlib's empty and the frame presented, and an event that reaches the
// connection wakes it at once; so a main thread seen there has handled every
// event it was sent and drawn what they changed. Xlib's waits for a reply
// poll with no timeout and are no idle wait; nor is "running".
// Usage: e2e_idle_wait "LINE"; exit code 0 idle wait, 1 anything else.
#include <sys/syscall.h>

#include <cstdio>
#include <sstream>
#include <string>

int main(int argc, char **argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: e2e_idle_wait \"SYSCALL LINE\"\n");
		return 2;
	}
	// The call's number, then its arguments in hexadecimal.
	std::istringstream fields(argv[1]);
	long number = -1;
	unsigned long long fds = 0, count = 0, timeout = 0;
	if (!(fields >> number >> std::hex >> fds >> count >> timeout) || count != 1)
		return 1;
#ifdef SYS_poll
	// poll(fds, 1, milliseconds): a negative timeout waits for ever.
	if (number == SYS_poll)
		return static_cast<int>(timeout & 0xffffffffu) >= 0 ? 0 : 1;
#endif
	// ppoll(fds, 1, timespec, ...): no timespec waits for ever.
	if (number == SYS_ppoll)
		return timeout != 0 ? 0 : 1;
	return 1;
}
