// Helpers for the platform layer's tests: a scratch directory, PNG and WAV
// fixtures written on the fly, and a window nobody sees.
#pragma once

#include "sdk/sdk.h"

#include <cstdint>
#include <functional>
#include <string>

class TempDir
{
public:
	TempDir();
	~TempDir();
	TempDir(const TempDir &) = delete;
	TempDir &operator=(const TempDir &) = delete;

	const std::string &path() const { return dir; }
	std::string file(const std::string &name) const { return dir + "/" + name; }
	void write(const std::string &name, const std::string &contents) const;

private:
	std::string dir;
};

// Writes a PNG whose pixel (x, y) is pixel(x, y) as 0xAARRGGBB.
void write_png(const std::string &path, int width, int height, const std::function<uint32_t(int, int)> &pixel);

// Writes a 16-bit mono WAV of the given length holding a square wave.
void write_wav(const std::string &path, int milliseconds, int frequency = 22050);

// An 800 x 600 window on SDL's offscreen driver.
CL_DisplayWindow make_headless_window(int width = 800, int height = 600);

// The message of the CL_Exception the action raises, or "(no exception)".
std::string error_of(const std::function<void()> &action);
