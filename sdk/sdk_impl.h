// Private parts of the platform layer shared by its source files. Only sdk/
// and the layer's own tests include this header.
#pragma once

#include "sdk/sdk.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A colour component from 0..1 to the 0..255 that SDL takes, clamped.
inline Uint8 to_byte(float c)
{
	if (c <= 0.0f)
		return 0;
	if (c >= 1.0f)
		return 255;
	return static_cast<Uint8>(c * 255.0f + 0.5f);
}

// A decoded image in ARGB8888, shared by every sprite frame cut from it. The
// serial tells windows' texture caches apart from a later image that happens
// to reuse the same memory.
struct SdkImage
{
	explicit SdkImage(SDL_Surface *surface);
	~SdkImage();
	SdkImage(const SdkImage &) = delete;
	SdkImage &operator=(const SdkImage &) = delete;

	SDL_Surface *surface;
	uint64_t serial;
};

struct SdkSpriteFrame
{
	std::shared_ptr<SdkImage> image;
	SDL_Rect rect;
};

class CL_SpriteFrames
{
public:
	std::vector<SdkSpriteFrame> frames;
	std::string id;    // the resource id, for messages
	std::string file;  // the resource document it comes from
};

// Limits of the resource loader: a document that passes them never makes the
// loader run away in time or memory.
const int SDK_MAX_SECTION_DEPTH = 64;
const size_t SDK_MAX_ID_LENGTH = 1024;
const size_t SDK_MAX_SPRITE_FRAMES = 65536;
const size_t SDK_MAX_DOCUMENT_SIZE = size_t(64) << 20;

// Opens a regular file for reading without ever blocking on a FIFO or a
// device: the descriptor, or -1 with the reason in why.
int sdk_open_regular_file(const std::string &path, std::string &why);
// The same as an SDL stream that closes the file when it is closed; null with
// the reason in why.
SDL_RWops *sdk_read_regular_file(const std::string &path, std::string &why);

// Reads "a,b" (spaces allowed round either number) into two ints: false for
// anything else, trailing junk and numbers out of int's range included.
bool sdk_parse_int_pair(const char *text, int &a, int &b);

class CL_FontData;

class CL_DisplayWindow_Impl
{
public:
	// Raises CL_Exception when there is no display to open a window on.
	explicit CL_DisplayWindow_Impl(const CL_DisplayWindowDescription &description);
	~CL_DisplayWindow_Impl();
	CL_DisplayWindow_Impl(const CL_DisplayWindow_Impl &) = delete;
	CL_DisplayWindow_Impl &operator=(const CL_DisplayWindow_Impl &) = delete;

	// The image's texture on this window's renderer, made at first use.
	SDL_Texture *texture_for(const SdkImage &image);
	// A rendered text, cached per font; null for an empty text.
	SDL_Texture *text_texture(CL_FontData &font, const std::string &text, SDL_Color color, int &w, int &h);

	void flip(int interval);

	SDL_Window *window = nullptr;
	SDL_Renderer *renderer = nullptr;
	bool vsync = false;
	uint64_t last_flip = 0;  // performance counter at the last flip
	CL_InputContext ic;
	CL_Signal_v0 sig_close;

private:
	struct TextEntry
	{
		SDL_Texture *texture;
		int w, h;
		uint64_t last_used;
	};
	struct TextCache
	{
		std::map<std::string, TextEntry> entries;
		uint64_t clock = 0;
	};
	void clear_caches();

	std::map<uint64_t, SDL_Texture *> textures;
	std::map<uint64_t, TextCache> text_caches;  // by font serial
	bool video_started = false;
};

class CL_FontData
{
public:
	CL_FontData() {}
	~CL_FontData();
	CL_FontData(const CL_FontData &) = delete;
	CL_FontData &operator=(const CL_FontData &) = delete;

	struct _TTF_Font *font = nullptr;
	std::string family;
	std::string file;
	int height = 0;
	uint64_t serial = 0;
};

// The next serial number for images and fonts; never 0.
uint64_t sdk_next_serial();

// ---------------------------------------------------------------- keyboard

// The Windows virtual-key code of an SDL key; 0 for a key it has none for.
int sdk_virtual_key(SDL_Keycode key, SDL_Scancode scancode);

// SDL reports a key and the text it types as two events (SDL_KEYDOWN, then
// SDL_TEXTINPUT). This merges them into one key-down event: feed it the
// events of one pump in order, then take the merged events.
class SdkKeyMerger
{
public:
	// Returns false for events it does not handle.
	bool feed(const SDL_Event &event);
	// Finishes the pump: a key still waiting for its text gets none.
	std::vector<CL_InputEvent> take();
	// Moves the merged events so far out without finishing the pump.
	std::vector<CL_InputEvent> take_ready();

private:
	std::vector<CL_InputEvent> ready;
	CL_InputEvent pending;
	bool has_pending = false;
};

// ---------------------------------------------------------------- fonts

struct SdkFontMatch
{
	std::string family;  // the family fontconfig found
	std::string file;
	int index = 0;
};

// Finds the installed font of a family; raises CL_Exception when fontconfig
// offers only some other family.
SdkFontMatch sdk_find_font(const std::string &family);

// ---------------------------------------------------------------- console and sound

// Prints the close prompt to out and waits for one key or line on in;
// returns at once at the end of in.
void sdk_wait_for_close(FILE *in, FILE *out);

// Releases sounds whose channels have finished; called on the main thread.
void sdk_sound_collect();
