// Private parts of the platform layer shared by its source files. Only sdk/
// and the layer's own tests include this header.
#pragma once

#include "sdk/sdk.h"

#include <SDL2/SDL.h>

#include <csignal>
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

// Where a surface's pixels are opaque, translucent or clear, row by row: the
// software compositor copies opaque runs, blends translucent ones and skips
// the rest.
struct SdkSpans
{
	struct Run
	{
		uint32_t start, end;  // [start, end) within the row
		uint8_t opaque;       // 1: every pixel has alpha 255; 0: blend
	};
	std::vector<uint32_t> row_first;  // index of each row's first run; one past the end last
	std::vector<Run> runs;

	explicit SdkSpans(const SDL_Surface *surface);
};

// A decoded image in ARGB8888, shared by every sprite frame cut from it. The
// serial tells windows' texture caches apart from a later image that happens
// to reuse the same memory.
struct SdkImage
{
	SdkImage(SDL_Surface *surface, const std::string &name);
	~SdkImage();
	SdkImage(const SdkImage &) = delete;
	SdkImage &operator=(const SdkImage &) = delete;

	// The runs of the image, found at the first software draw.
	const SdkSpans &spans() const;

	SDL_Surface *surface;
	uint64_t serial;
	std::string name;  // the path it was read from, for messages

private:
	mutable std::unique_ptr<SdkSpans> span_cache;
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

// A rendered text: kept by the window's cache and by the frames that show it.
struct SdkText
{
	SdkText() {}
	~SdkText();
	SdkText(const SdkText &) = delete;
	SdkText &operator=(const SdkText &) = delete;

	SDL_Surface *surface = nullptr;  // ARGB8888, for the software compositor
	SDL_Texture *texture = nullptr;  // for an SDL renderer
	std::unique_ptr<SdkSpans> spans;
	int w = 0, h = 0;
	uint64_t serial = 0;
	uint64_t last_used = 0;
};

// One drawing operation of a frame. Frames are lists of these: a frame that
// is the same list as the one on screen need not be drawn again.
struct SdkDrawOp
{
	enum Kind : uint8_t
	{
		CLEAR,
		IMAGE,
		TEXT
	};
	Kind kind = CLEAR;
	bool linear = false;
	uint32_t color = 0;  // CLEAR: 0xAARRGGBB
	SDL_Rect src{0, 0, 0, 0};
	SDL_FRect dest{0, 0, 0, 0};
	std::shared_ptr<const SdkImage> image;  // IMAGE
	std::shared_ptr<SdkText> text;          // TEXT

	bool operator==(const SdkDrawOp &o) const
	{
		return kind == o.kind && linear == o.linear && color == o.color && src.x == o.src.x && src.y == o.src.y &&
			src.w == o.src.w && src.h == o.src.h && dest.x == o.dest.x && dest.y == o.dest.y && dest.w == o.dest.w &&
			dest.h == o.dest.h && image == o.image && text == o.text;
	}
	bool operator!=(const SdkDrawOp &o) const { return !(*this == o); }
};

// Draws ops into an ARGB8888 (or XRGB8888) surface with the arithmetic of
// an OpenGL blend (source alpha, one minus source alpha, each product rounded
// to the nearest of 255 steps), so its pictures match those of an OpenGL
// renderer pixel for pixel.
void sdk_composite(SDL_Surface *canvas, const SdkDrawOp &op);

// The 60-frames-a-second pacing of presented frames, on a clock that tests
// may replace.
struct SdkPacer
{
	uint64_t (*now_us)() = nullptr;          // microseconds, monotonic
	void (*sleep_ms)(uint32_t ms) = nullptr;
	uint64_t last_flip_us = 0;
	bool vsync = false;

	SdkPacer();
	// Called right after a frame was presented.
	void presented(int interval);
	// Called when a pass presented nothing: the next frame's time starts now.
	void skipped();
};

// How long flip waits for an event when the frame has not changed; any event
// ends the wait at once.
const int kSdkIdleWaitMs = 500;

class CL_DisplayWindow_Impl
{
public:
	// Raises CL_Exception when there is no display to open a window on, or
	// the window or its drawing cannot be made.
	explicit CL_DisplayWindow_Impl(const CL_DisplayWindowDescription &description);
	~CL_DisplayWindow_Impl();
	CL_DisplayWindow_Impl(const CL_DisplayWindow_Impl &) = delete;
	CL_DisplayWindow_Impl &operator=(const CL_DisplayWindow_Impl &) = delete;

	// The image's texture on this window's renderer, made at first use;
	// raises CL_Exception naming the image when it cannot be made.
	SDL_Texture *texture_for(const SdkImage &image);
	// Raises CL_Exception naming the image when this window can't draw it.
	void check_drawable(const SdkImage &image);
	// A rendered text, cached per font; null for an empty text.
	std::shared_ptr<SdkText> text_for(CL_FontData &font, const std::string &text, SDL_Color color);

	void add(SdkDrawOp &&op);
	void flip(int interval);
	// Draws the current frame where it can be read, and reads it.
	std::vector<uint32_t> read_pixels();
	// The drawing area in pixels: the renderer's output, or the window's own.
	SDL_Point size() const;
	int width() const { return size().x; }
	int height() const { return size().y; }

	// Which way frames reach the screen: "software" (the layer's own
	// compositor on the window's pixels) or the SDL renderer's name.
	std::string backend_name() const;
	// Frames presented and passes that presented nothing, since the start.
	uint64_t presented_count = 0;
	uint64_t skipped_count = 0;
	// How long an unchanged frame's flip waits for an event at most.
	int idle_wait_ms = kSdkIdleWaitMs;

	SDL_Window *window = nullptr;
	SDL_Renderer *renderer = nullptr;  // null: the software compositor
	SdkPacer pacer;
	CL_InputContext ic;
	CL_Signal_v0 sig_close;
	bool force_redraw = false;  // set by expose, resize, restore, lost buffers

private:
	struct TextCache
	{
		std::map<std::string, std::shared_ptr<SdkText>> entries;
		uint64_t clock = 0;
	};
	void clear_caches();
	void destroy();
	// Brings the canvas (window pixels or renderer back buffer) up to the
	// whole frame; returns the surface drawn on for the compositor.
	SDL_Surface *render_frame();
	void present();

	std::vector<SdkDrawOp> frame;      // what is drawn since the last clear
	std::vector<SdkDrawOp> on_screen;  // the frame last presented
	bool has_on_screen = false;
	size_t canvas_count = 0;           // ops of frame the canvas holds
	SDL_Surface *canvas_surface = nullptr;
	SDL_Surface *own_canvas = nullptr;  // when the window's format is not ARGB/XRGB
	std::map<uint64_t, SDL_Texture *> textures;
	std::map<uint64_t, TextCache> text_caches;  // by font serial
	bool video_started = false;
};

// The window behind a handle (null for a null handle): for the layer's tests.
CL_DisplayWindow_Impl *sdk_window_impl(CL_DisplayWindow &window);

// Raises CL_Exception when an X protocol error arrived since the last call
// (the layer's Xlib error handler keeps it instead of ending the process).
void sdk_check_x_errors(const char *while_doing);
// Installs the layer's Xlib error handlers; idempotent.
void sdk_install_x_error_handlers();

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

// Loads fontconfig's configuration on a thread of its own, beside the rest
// of the start-up; sdk_find_font waits for it. Under an address-space limit,
// or with no thread to be had, it loads on the calling thread instead.
void sdk_start_font_config();
void sdk_wait_font_config();

// ---------------------------------------------------------------- signals

// SIGINT, SIGTERM and SIGHUP end the process at once, on every screen, with
// the signal's own status; a terminal the close prompt has changed is put
// back first. Signals the process was started ignoring stay ignored.
void sdk_install_stop_signals();

// "address space limited to N MB" under such a limit; empty otherwise.
std::string sdk_address_space_note();

// While it lives, a crash inside a library that can't cope with failed
// allocations (a graphics driver, fontconfig) ends the game with the message
// and exit code -1 instead of a bare signal. The handlers are the process's:
// main thread only, one at a time.
class SdkCrashGuard
{
public:
	explicit SdkCrashGuard(const std::string &message);
	~SdkCrashGuard();
	SdkCrashGuard(const SdkCrashGuard &) = delete;
	SdkCrashGuard &operator=(const SdkCrashGuard &) = delete;

private:
	struct sigaction old_segv, old_bus;
};

// ---------------------------------------------------------------- console and sound

// Prints the close prompt to out and waits for one key or line on in;
// returns at once at the end of in.
void sdk_wait_for_close(FILE *in, FILE *out);

// Releases sounds whose channels have finished; called on the main thread.
void sdk_sound_collect();

// Probing for a sound device can take a good part of a second where there is
// none. While the display is set up and the first frame is not on screen yet,
// the sound setup and output wait; the first presented frame, or the first
// sound loaded or played, starts them.
void sdk_sound_setup_start();
void sdk_sound_setup_stop();
void sdk_display_setup_changed(int delta);
void sdk_first_frame_presented();
void sdk_sound_start_deferred();
void sdk_sound_open(CL_SoundOutput &output, int mixing_frequency, int latency);
