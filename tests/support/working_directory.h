// Test support: the game reads its attack sound relative to the working
// directory; this moves there for a test and back when it ends.
#pragma once

#include <stdexcept>
#include <string>
#include <unistd.h>

class WorkingDirectory
{
public:
	WorkingDirectory()
	{
		char here[4096];
		if (getcwd(here, sizeof here) == nullptr)
			throw std::runtime_error("no working directory");
		original = here;
	}
	~WorkingDirectory() { (void)chdir(original.c_str()); }
	WorkingDirectory(const WorkingDirectory &) = delete;
	WorkingDirectory &operator=(const WorkingDirectory &) = delete;

	static bool enter(const std::string &dir) { return chdir(dir.c_str()) == 0; }

private:
	std::string original;
};
