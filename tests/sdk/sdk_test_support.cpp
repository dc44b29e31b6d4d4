/*
 * Helpers for tests: a TempDir makes a unique scratch directory with mkdtemp and removes it, with
 * all it holds, when destroyed; write puts files under it, creating any subdirectories. write_png
 * fills an ARGB8888 SDL surface from a callback and saves it with SDL_image, write_wav builds a
 * PCM file byte by byte, and error_of turns a thrown CL_Exception into its message.
 */
#include "sdk_test_support.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>


TempDir::TempDir()
{
	std::string pattern = (std::filesystem::temp_directory_path() / "sdk_test_XXXXXX").string();
	// mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated buffer rather
	// than the string's own data.
	std::vector<char> buffer(pattern.begin(), pattern.end());
	buffer.push_back('\0');
	if (!mkdtemp(buffer.data()))
		throw std::runtime_error("mkdtemp failed");
	dir = buffer.data();
}

TempDir::~TempDir()
{
	// The error_code overload keeps the destructor from throwing when removal fails.
	std::error_code ignored;
	std::filesystem::remove_all(dir, ignored);
}

void TempDir::write(const std::string &name, const std::string &contents) const
{
	// Names such as "sub/p.png" get their directories made first.
	std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
	std::ofstream out(file(name), std::ios::binary);
	out << contents;
}

void write_png(const std::string &path, int width, int height, const std::function<uint32_t(int, int)> &pixel)
{
	std::filesystem::create_directories(std::filesystem::path(path).parent_path());
	SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
	if (!surface)
		throw std::runtime_error(SDL_GetError());
	for (int y = 0; y < height; ++y)
	{
		// Rows are stepped by pitch, not width * 4, because surface rows may be padded.
		uint32_t *row = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(surface->pixels) + y * surface->pitch);
		for (int x = 0; x < width; ++x)
			row[x] = pixel(x, y);
	}
	int result = IMG_SavePNG(surface, path.c_str());
	SDL_FreeSurface(surface);
	if (result != 0)
		throw std::runtime_error(IMG_GetError());
}

void write_wav(const std::string &path, int milliseconds, int frequency)
{
	// For example, 100 ms at 22050 Hz gives 22050 * 100 / 1000 = 2205 samples.
	uint32_t samples = static_cast<uint32_t>(frequency) * milliseconds / 1000;
	std::vector<int16_t> data(samples);
	for (uint32_t i = 0; i < samples; ++i)
		data[i] = (i / 50) % 2 ? 8000 : -8000;
	auto u32 = [](std::ofstream &out, uint32_t v) { out.write(reinterpret_cast<const char *>(&v), 4); };
	auto u16 = [](std::ofstream &out, uint16_t v) { out.write(reinterpret_cast<const char *>(&v), 2); };
	std::ofstream out(path, std::ios::binary);
	out.write("RIFF", 4);
	// The RIFF size counts everything after this field: 36 header bytes plus the data, so 4446 for
	// 2205 samples.
	u32(out, 36 + samples * 2);
	out.write("WAVEfmt ", 8);
	u32(out, 16);
	u16(out, 1);  // PCM
	u16(out, 1);  // mono
	u32(out, frequency);
	// The byte rate is two bytes per second per sample for 16-bit mono; the next field is the
	// two-byte block size.
	u32(out, frequency * 2);
	u16(out, 2);
	u16(out, 16);
	out.write("data", 4);
	u32(out, samples * 2);
	out.write(reinterpret_cast<const char *>(data.data()), samples * 2);
}

CL_DisplayWindow make_headless_window(int width, int height)
{
	CL_DisplayWindowDescription desc;
	desc.set_title("test");
	desc.set_size(CL_Size(width, height), false);
	return CL_DisplayWindow(desc);
}

std::string error_of(const std::function<void()> &action)
{
	try
	{
		action();
	}
	catch (const CL_Exception &e)
	{
		return e.message;
	}
	// Reached only when the action returns normally; other exception types pass through.
	return "(no exception)";
}
