// The console's close prompt never waits past the end of its input.
#include "sdk/sdk_impl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
FILE *input_of(const std::string &text)
{
	FILE *f = std::tmpfile();
	std::fputs(text.c_str(), f);
	std::rewind(f);
	return f;
}
} // namespace

TEST(Console, ClosePromptReadsOneLineOrStopsAtTheEnd)
{
	struct Case
	{
		std::string input;
		std::string left_over;
	};
	const Case cases[] = {
		{"", ""},
		{"\n", ""},
		{"x\nmore\n", "more\n"},
		{"no line break", ""},
	};
	for (const Case &c : cases)
	{
		FILE *in = input_of(c.input);
		FILE *out = std::tmpfile();
		sdk_wait_for_close(in, out);
		std::string rest;
		for (int ch; (ch = std::fgetc(in)) != EOF;)
			rest.push_back(static_cast<char>(ch));
		EXPECT_EQ(c.left_over, rest) << "input \"" << c.input << "\"";
		std::rewind(out);
		char prompt[200] = {};
		ASSERT_NE(nullptr, std::fgets(prompt, sizeof prompt, out));
		EXPECT_NE(std::string::npos, std::string(prompt).find("Press any key")) << prompt;
		std::fclose(in);
		std::fclose(out);
	}
}

// The real thing in a child whose standard input is /dev/null, as under CI.
TEST(Console, CloseMessageReturnsWithoutATerminal)
{
	pid_t pid = fork();
	ASSERT_GE(pid, 0);
	if (pid == 0)
	{
		int null = open("/dev/null", O_RDWR);
		dup2(null, 0);
		dup2(null, 1);
		// Only a guard against a prompt that waits for ever: the child is
		// killed then, however busy the machine. No pace is checked.
		alarm(120);
		{
			CL_ConsoleWindow console("Debug console window", 80, 25);
			CL_Console::write_line("an error");
			console.display_close_message();
		}
		_exit(7);
	}
	int status = 0;
	ASSERT_EQ(pid, waitpid(pid, &status, 0));
	ASSERT_TRUE(WIFEXITED(status)) << "the prompt hung";
	EXPECT_EQ(7, WEXITSTATUS(status));
}
