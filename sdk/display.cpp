// The game window, its drawing context and the message pump.
#include "sdk/sdk_impl.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// Every open window, so the static message pump can reach them.
std::vector<std::weak_ptr<CL_DisplayWindow_Impl>> &open_windows()
{
	static std::vector<std::weak_ptr<CL_DisplayWindow_Impl>> windows;
	return windows;
}

const uint64_t kTextCacheSize = 256;  // rendered texts kept per font per window

bool is_invisible_driver(const char *driver)
{
	return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// True when SDL_VIDEODRIVER (as environment or hint) names the driver.
bool driver_was_asked_for(const char *driver)
{
	const char *asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
	if (!asked || !driver)
		return false;
	std::string list = asked;
	std::string::size_type start = 0;
	while (start <= list.size())
	{
		std::string::size_type end = list.find(',', start);
		if (end == std::string::npos)
			end = list.size();
		if (SDL_strcasecmp(list.substr(start, end - start).c_str(), driver) == 0)
			return true;
		start = end + 1;
	}
	return false;
}

// True when the process may use a GPU: some DRM render node opens. Without
// one, OpenGL could only be a software rasteriser.
bool render_node_usable()
{
	for (int i = 128; i < 192; ++i)
	{
		std::string path = "/dev/dri/renderD" + std::to_string(i);
		int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
		if (fd >= 0)
		{
			close(fd);
			return true;
		}
	}
	return false;
}

// True when the renderer draws through OpenGL that is a software rasteriser
// (Mesa's llvmpipe or softpipe, or its classic swrast).
bool renderer_is_software_gl(SDL_Renderer *renderer)
{
	SDL_RendererInfo info;
	if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
		return false;
	typedef const unsigned char *(*GetString)(unsigned int);
	auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
	if (!get_string)
		return false;
	const unsigned int GL_RENDERER_NAME = 0x1F01;
	const char *name = reinterpret_cast<const char *>(get_string(GL_RENDERER_NAME));
	if (!name)
		return false;
	std::string lower = name;
	for (char &c : lower)
		c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	return lower.find("llvmpipe") != std::string::npos || lower.find("softpipe") != std::string::npos ||
		lower.find("software rasterizer") != std::string::npos;
}

// True when the user chose a renderer through SDL_RENDER_DRIVER (environment
// or hint): then SDL picks it, as it always does.
bool renderer_was_asked_for()
{
	const char *asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
	return asked && *asked;
}

uint64_t steady_now_us()
{
	timespec ts;
	clock_gettime(CLOCK_MONOTONIC, &ts);
	return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

void sdl_sleep_ms(uint32_t ms)
{
	SDL_Delay(ms);
}

// Expose, resize, restore and lost render targets: the next flip draws and
// presents even an unchanged frame.
int watch_window_events(void *userdata, SDL_Event *event)
{
	auto *impl = static_cast<CL_DisplayWindow_Impl *>(userdata);
	if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
		impl->force_redraw = true;
	else if (event->type == SDL_WINDOWEVENT && impl->window && event->window.windowID == SDL_GetWindowID(impl->window))
	{
		switch (event->window.event)
		{
		case SDL_WINDOWEVENT_EXPOSED:
		case SDL_WINDOWEVENT_RESIZED:
		case SDL_WINDOWEVENT_SIZE_CHANGED:
		case SDL_WINDOWEVENT_RESTORED:
		case SDL_WINDOWEVENT_SHOWN:
		case SDL_WINDOWEVENT_MAXIMIZED:
			impl->force_redraw = true;
			break;
		default:
			break;
		}
	}
	return 1;
}

// A graphics driver may crash outright where it can't get memory (Mesa does
// under a tight address-space limit). While the renderer is being made, such
// a crash ends the game with a message naming the environment, and the
// game's error code, rather than a bare segmentation fault.
SDL_Renderer *create_renderer(SDL_Window *window, Uint32 flags)
{
	const char *asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
	std::string note = std::string("renderer ") + (asked && *asked ? asked : "chosen by SDL");
	std::string limit = sdk_address_space_note();
	if (!limit.empty())
		note += ", " + limit;
	SdkCrashGuard guard("Can't make the window's renderer: the graphics driver crashed (" + note + ")");
	return SDL_CreateRenderer(window, -1, flags);
}

std::string display_name()
{
	const char *display = SDL_getenv("DISPLAY");
	return display && *display ? std::string("'") + display + "'" : std::string("not set");
}

// The largest texture the layer's own compositor takes: what common GPUs
// allow, so that a game that runs here runs on them too.
const int kMaxSoftwareTexture = 16384;

std::string image_size(const SdkImage &image)
{
	return std::to_string(image.surface->w) + " x " + std::to_string(image.surface->h);
}

} // namespace

// ---------------------------------------------------------------- pacing

SdkPacer::SdkPacer() : now_us(steady_now_us), sleep_ms(sdl_sleep_ms)
{
	last_flip_us = now_us();
}

void SdkPacer::presented(int interval)
{
	if (interval == 0)
	{
		last_flip_us = now_us();
		return;
	}
	// Where vsync has already held us for a frame there is nothing to add;
	// otherwise wait out the rest of a sixtieth of a second.
	const double frame_ms = 1000.0 / 60.0 * (interval > 0 ? interval : 1);
	uint64_t now = now_us();
	double elapsed_ms = (now - last_flip_us) / 1000.0;
	if ((!vsync || elapsed_ms < frame_ms - 1.0) && elapsed_ms < frame_ms)
	{
		sleep_ms(static_cast<uint32_t>(frame_ms - elapsed_ms));
		now = now_us();
	}
	last_flip_us = now;
}

void SdkPacer::skipped()
{
	last_flip_us = now_us();
}

// ---------------------------------------------------------------- CL_DisplayWindow_Impl

CL_DisplayWindow_Impl::CL_DisplayWindow_Impl(const CL_DisplayWindowDescription &description)
{
	sdk_install_x_error_handlers();
	if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
		throw CL_Exception(std::string("No display available: ") + SDL_GetError() + " (DISPLAY is " + display_name() + ")");
	video_started = true;

	try
	{
		// SDL quietly falls back to a window nobody sees when there is no
		// display; that is only wanted when someone asked for it (tests).
		const char *driver = SDL_GetCurrentVideoDriver();
		if (is_invisible_driver(driver) && !driver_was_asked_for(driver))
			throw CL_Exception("No display available: can't open a window (DISPLAY is " + display_name() +
				"; set SDL_VIDEODRIVER=offscreen to run without one)");
		sdk_check_x_errors("opening the display");

		CL_Size size = description.get_size();
		if (size.width <= 0 || size.height <= 0)
			size = CL_Size(640, 480);
		auto make_window = [&]() {
			window = SDL_CreateWindow(description.get_title().c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
				size.width, size.height, SDL_WINDOW_SHOWN);
			if (!window)
				throw CL_Exception("Can't open the window on display " + display_name() + ": " + SDL_GetError());
			sdk_check_x_errors("opening the window");
			if (!description.get_size_is_client_area())
			{
				// The size includes the frame: shrink the client area by what
				// the window manager puts around it. Without one there is no frame.
				SDL_PumpEvents();
				int top = 0, left = 0, bottom = 0, right = 0;
				if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0)
					SDL_SetWindowSize(window, std::max(1, size.width - left - right), std::max(1, size.height - top - bottom));
			}
		};
		make_window();

		// The renderer: what the user named in SDL_RENDER_DRIVER; else the
		// accelerated one where there is a GPU; else (OpenGL would only be a
		// software rasteriser, or there is no display at all) the layer's own
		// compositor on the window's pixels, which loads no OpenGL.
		bool compositor = false;
		if (renderer_was_asked_for())
		{
			renderer = create_renderer(window, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
			if (!renderer)
				renderer = create_renderer(window, 0);
		}
		else if (!is_invisible_driver(driver) && render_node_usable())
		{
			renderer = create_renderer(window, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
			sdk_check_x_errors("making the window's renderer");
			if (renderer && renderer_is_software_gl(renderer))
			{
				// A window that had an OpenGL context: start again on a plain one.
				SDL_DestroyRenderer(renderer);
				renderer = nullptr;
				SDL_DestroyWindow(window);
				window = nullptr;
				make_window();
			}
			compositor = !renderer;
		}
		else
			compositor = true;
		sdk_check_x_errors("making the window's renderer");

		if (compositor)
		{
			// Plain memory for the window's pixels: SDL would otherwise back
			// them with a texture of an OpenGL renderer.
			SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
			if (!SDL_GetWindowSurface(window))
				throw CL_Exception("Can't draw in the window on display " + display_name() + ": " + SDL_GetError());
			sdk_check_x_errors("making the window's pixels");
		}
		else if (!renderer)
			throw CL_Exception("Can't draw in the window on display " + display_name() + ": " + SDL_GetError());
		else
		{
			SDL_RendererInfo info;
			if (SDL_GetRendererInfo(renderer, &info) == 0)
				pacer.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
			SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
		}
	}
	catch (...)
	{
		destroy();
		throw;
	}
	SDL_AddEventWatch(watch_window_events, this);
	SDL_StartTextInput();
	pacer.skipped();
}

CL_DisplayWindow_Impl::~CL_DisplayWindow_Impl()
{
	SDL_DelEventWatch(watch_window_events, this);
	destroy();
}

void CL_DisplayWindow_Impl::destroy()
{
	frame.clear();
	on_screen.clear();
	clear_caches();
	if (own_canvas)
		SDL_FreeSurface(own_canvas);
	own_canvas = nullptr;
	if (renderer)
		SDL_DestroyRenderer(renderer);
	renderer = nullptr;
	if (window)
		SDL_DestroyWindow(window);
	window = nullptr;
	if (video_started)
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	video_started = false;
}

std::string CL_DisplayWindow_Impl::backend_name() const
{
	SDL_RendererInfo info;
	if (!renderer)
		return "software";
	if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name)
		return info.name;
	return "unknown";
}

void CL_DisplayWindow_Impl::clear_caches()
{
	for (auto &t : textures)
		SDL_DestroyTexture(t.second);
	textures.clear();
	text_caches.clear();
}

SdkText::~SdkText()
{
	if (texture)
		SDL_DestroyTexture(texture);
	if (surface)
		SDL_FreeSurface(surface);
}

void CL_DisplayWindow_Impl::check_drawable(const SdkImage &image)
{
	if (renderer)
	{
		texture_for(image);
		return;
	}
	if (image.surface->w > kMaxSoftwareTexture || image.surface->h > kMaxSoftwareTexture)
		throw CL_Exception("Image '" + image.name + "' (" + image_size(image) + ") can't become a texture: it is larger than " +
			std::to_string(kMaxSoftwareTexture) + " x " + std::to_string(kMaxSoftwareTexture) + ", the largest texture a renderer is sure to take");
}

SDL_Texture *CL_DisplayWindow_Impl::texture_for(const SdkImage &image)
{
	auto found = textures.find(image.serial);
	if (found != textures.end())
		return found->second;
	SDL_RendererInfo info;
	if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0 &&
		(image.surface->w > info.max_texture_width || image.surface->h > info.max_texture_height))
		throw CL_Exception("Image '" + image.name + "' (" + image_size(image) + ") can't become a texture: it is larger than the renderer's largest texture (" +
			std::to_string(info.max_texture_width) + " x " + std::to_string(info.max_texture_height) + ")");
	SDL_Texture *texture = SDL_CreateTextureFromSurface(renderer, image.surface);
	if (!texture)
		throw CL_Exception("Image '" + image.name + "' (" + image_size(image) + ") can't become a texture: " + SDL_GetError());
	SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
	textures[image.serial] = texture;
	return texture;
}

std::shared_ptr<SdkText> CL_DisplayWindow_Impl::text_for(CL_FontData &font, const std::string &text, SDL_Color color)
{
	if (text.empty() || !font.font)
		return nullptr;
	TextCache &cache = text_caches[font.serial];
	std::string key = text;
	key.push_back('\0');
	key.append(reinterpret_cast<const char *>(&color), sizeof(color));
	++cache.clock;
	auto found = cache.entries.find(key);
	if (found != cache.entries.end())
	{
		found->second->last_used = cache.clock;
		return found->second;
	}

	if (cache.entries.size() >= kTextCacheSize)
	{
		// Drop the older half: texts drawn every frame stay. A frame that
		// still shows a dropped text keeps it until it is replaced.
		std::vector<uint64_t> ages;
		for (auto &e : cache.entries)
			ages.push_back(e.second->last_used);
		std::nth_element(ages.begin(), ages.begin() + ages.size() / 2, ages.end());
		uint64_t cut = ages[ages.size() / 2];
		for (auto it = cache.entries.begin(); it != cache.entries.end();)
		{
			if (it->second->last_used < cut)
				it = cache.entries.erase(it);
			else
				++it;
		}
	}

	auto entry = std::make_shared<SdkText>();
	entry->serial = sdk_next_serial();
	entry->last_used = cache.clock;
	if (SDL_Surface *surface = TTF_RenderUTF8_Blended(font.font, text.c_str(), color))
	{
		entry->w = surface->w;
		entry->h = surface->h;
		if (renderer)
		{
			entry->texture = SDL_CreateTextureFromSurface(renderer, surface);
			if (entry->texture)
				SDL_SetTextureBlendMode(entry->texture, SDL_BLENDMODE_BLEND);
			SDL_FreeSurface(surface);
		}
		else
		{
			if (surface->format->format != SDL_PIXELFORMAT_ARGB8888)
			{
				SDL_Surface *converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
				SDL_FreeSurface(surface);
				surface = converted;
			}
			entry->surface = surface;
			if (surface)
				entry->spans = std::make_unique<SdkSpans>(surface);
		}
	}
	cache.entries[key] = entry;
	return entry;
}

void CL_DisplayWindow_Impl::add(SdkDrawOp &&op)
{
	if (op.kind == SdkDrawOp::CLEAR)
	{
		// A clear covers everything before it.
		frame.clear();
		canvas_count = 0;
	}
	frame.push_back(std::move(op));
}

SDL_Point CL_DisplayWindow_Impl::size() const
{
	SDL_Point size{0, 0};
	if (renderer)
		SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
	else if (window)
		SDL_GetWindowSizeInPixels(window, &size.x, &size.y);
	return size;
}

SDL_Surface *CL_DisplayWindow_Impl::render_frame()
{
	if (renderer)
	{
		for (size_t i = canvas_count; i < frame.size(); ++i)
		{
			const SdkDrawOp &op = frame[i];
			switch (op.kind)
			{
			case SdkDrawOp::CLEAR:
			{
				SDL_SetRenderDrawColor(renderer, (op.color >> 16) & 0xFF, (op.color >> 8) & 0xFF, op.color & 0xFF, op.color >> 24);
				SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
				SDL_RenderClear(renderer);
				SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
				break;
			}
			case SdkDrawOp::IMAGE:
			{
				SDL_Texture *texture = texture_for(*op.image);
				SDL_SetTextureScaleMode(texture, op.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
				SDL_RenderCopyF(renderer, texture, &op.src, &op.dest);
				break;
			}
			case SdkDrawOp::TEXT:
				if (op.text->texture)
				{
					SDL_Rect dest{static_cast<int>(op.dest.x), static_cast<int>(op.dest.y), op.text->w, op.text->h};
					SDL_RenderCopy(renderer, op.text->texture, nullptr, &dest);
				}
				break;
			}
		}
		canvas_count = frame.size();
		return nullptr;
	}

	SDL_Surface *surface = SDL_GetWindowSurface(window);
	if (!surface)
		throw CL_Exception(std::string("Lost the window's pixels: ") + SDL_GetError());
	bool direct = surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0x00FF0000u &&
		surface->format->Gmask == 0x0000FF00u && surface->format->Bmask == 0x000000FFu;
	SDL_Surface *canvas = surface;
	if (!direct)
	{
		if (!own_canvas || own_canvas->w != surface->w || own_canvas->h != surface->h)
		{
			if (own_canvas)
				SDL_FreeSurface(own_canvas);
			own_canvas = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
			if (!own_canvas)
				throw CL_Exception(std::string("Can't make the window's canvas: ") + SDL_GetError());
		}
		canvas = own_canvas;
	}
	if (canvas != canvas_surface)
	{
		// A new surface (the window was resized): its pixels are unknown.
		canvas_surface = canvas;
		canvas_count = 0;
	}
	if (SDL_MUSTLOCK(canvas))
		SDL_LockSurface(canvas);
	for (size_t i = canvas_count; i < frame.size(); ++i)
		sdk_composite(canvas, frame[i]);
	if (SDL_MUSTLOCK(canvas))
		SDL_UnlockSurface(canvas);
	canvas_count = frame.size();
	if (!direct)
		SDL_BlitSurface(own_canvas, nullptr, surface, nullptr);
	return canvas;
}

void CL_DisplayWindow_Impl::present()
{
	if (renderer)
	{
		SDL_RenderPresent(renderer);
		// The back buffer's content is unknown after a present.
		canvas_count = 0;
	}
	else if (SDL_UpdateWindowSurface(window) != 0)
		throw CL_Exception(std::string("Can't show the frame: ") + SDL_GetError());
}

void CL_DisplayWindow_Impl::flip(int interval)
{
	sdk_check_x_errors("drawing");
	bool same = has_on_screen && frame == on_screen;
	if (same && !force_redraw)
	{
		// Nothing to show that is not on screen already: render nothing,
		// present nothing, and sleep until an event comes (it stays queued
		// for the message pump) or the wait runs out.
		if (!renderer)
			canvas_count = frame.size();
		++skipped_count;
		SDL_WaitEventTimeout(nullptr, idle_wait_ms);
		pacer.skipped();
		return;
	}
	force_redraw = false;
	if (same)
		canvas_count = 0;  // a forced redraw draws everything
	render_frame();
	present();
	sdk_check_x_errors("presenting a frame");
	if (!same)
		on_screen = frame;
	has_on_screen = true;
	++presented_count;
	pacer.presented(interval);
	sdk_first_frame_presented();
}

std::vector<uint32_t> CL_DisplayWindow_Impl::read_pixels()
{
	const SDL_Point area = size();
	const int w = area.x, h = area.y;
	std::vector<uint32_t> pixels;
	if (w <= 0 || h <= 0)
		return pixels;
	SDL_Surface *canvas = render_frame();
	pixels.resize(static_cast<size_t>(w) * h);
	if (renderer)
	{
		if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
			pixels.clear();
		return pixels;
	}
	int cw = std::min(w, canvas->w), ch = std::min(h, canvas->h);
	for (int y = 0; y < ch; ++y)
		std::memcpy(&pixels[static_cast<size_t>(y) * w], static_cast<uint8_t *>(canvas->pixels) + y * canvas->pitch,
			static_cast<size_t>(cw) * 4);
	return pixels;
}

// ---------------------------------------------------------------- CL_GraphicContext

CL_GraphicContext::CL_GraphicContext() {}

CL_GraphicContext::CL_GraphicContext(std::shared_ptr<CL_DisplayWindow_Impl> window) : window(window) {}

void CL_GraphicContext::clear(const CL_Colorf &color)
{
	if (!window)
		return;
	SdkDrawOp op;
	op.kind = SdkDrawOp::CLEAR;
	op.color = static_cast<uint32_t>(to_byte(color.a)) << 24 | static_cast<uint32_t>(to_byte(color.r)) << 16 |
		static_cast<uint32_t>(to_byte(color.g)) << 8 | to_byte(color.b);
	window->add(std::move(op));
}

int CL_GraphicContext::get_width() const
{
	return window ? window->width() : 0;
}

int CL_GraphicContext::get_height() const
{
	return window ? window->height() : 0;
}

std::vector<uint32_t> CL_GraphicContext::read_pixels() const
{
	if (!window)
		return std::vector<uint32_t>();
	return window->read_pixels();
}

// ---------------------------------------------------------------- CL_DisplayWindow

CL_DisplayWindowDescription::CL_DisplayWindowDescription() : size(640, 480), client_area(false) {}

void CL_DisplayWindowDescription::set_title(const CL_String &value)
{
	title = value;
}

void CL_DisplayWindowDescription::set_size(const CL_Size &value, bool is_client_area)
{
	size = value;
	client_area = is_client_area;
}

CL_DisplayWindow::CL_DisplayWindow() {}

CL_DisplayWindow_Impl *sdk_window_impl(CL_DisplayWindow &window)
{
	return window.impl.get();
}

CL_DisplayWindow::CL_DisplayWindow(const CL_DisplayWindowDescription &description, const CL_DisplayTarget &)
	: impl(std::make_shared<CL_DisplayWindow_Impl>(description)), gc(impl)
{
	auto &windows = open_windows();
	windows.erase(std::remove_if(windows.begin(), windows.end(), [](const std::weak_ptr<CL_DisplayWindow_Impl> &w) { return w.expired(); }),
		windows.end());
	windows.push_back(impl);
}

CL_GraphicContext &CL_DisplayWindow::get_gc()
{
	return gc;
}

CL_InputContext &CL_DisplayWindow::get_ic()
{
	static CL_InputContext no_window;
	return impl ? impl->ic : no_window;
}

CL_Signal_v0 &CL_DisplayWindow::sig_window_close()
{
	static CL_Signal_v0 no_window;
	return impl ? impl->sig_close : no_window;
}

void CL_DisplayWindow::flip(int interval)
{
	if (impl)
		impl->flip(interval);
}

// ---------------------------------------------------------------- CL_KeepAlive

namespace
{
std::shared_ptr<CL_DisplayWindow_Impl> window_of(Uint32 window_id)
{
	std::shared_ptr<CL_DisplayWindow_Impl> first;
	for (auto &weak : open_windows())
	{
		auto w = weak.lock();
		if (!w)
			continue;
		if (SDL_GetWindowID(w->window) == window_id)
			return w;
		if (!first)
			first = w;
	}
	// Keys without a focused window go to the game's (first) window.
	return first;
}

void raise_keys(SdkKeyMerger &merger, Uint32 window_id, bool finish)
{
	std::vector<CL_InputEvent> events = finish ? merger.take() : merger.take_ready();
	if (events.empty())
		return;
	auto target = window_of(window_id);
	if (!target)
		return;
	// A copy of the device: a handler may close the window.
	CL_InputContext ic = target->ic;
	CL_InputState state;
	for (const CL_InputEvent &e : events)
		ic.get_keyboard(0).sig_key_down().invoke(e, state);
}
} // namespace

void CL_KeepAlive::process(int timeout)
{
	sdk_sound_collect();
	if (!SDL_WasInit(SDL_INIT_VIDEO) && !SDL_WasInit(SDL_INIT_EVENTS))
		return;

	SdkKeyMerger merger;
	Uint32 key_window = 0;
	std::vector<CL_DisplayWindow_Impl *> closed;
	SDL_Event event;
	bool have = timeout > 0 ? SDL_WaitEventTimeout(&event, timeout) != 0 : SDL_PollEvent(&event) != 0;
	while (have)
	{
		if (event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT)
		{
			Uint32 id = event.type == SDL_KEYDOWN ? event.key.windowID : event.text.windowID;
			if (id != key_window)
				raise_keys(merger, key_window, true);
			key_window = id;
			merger.feed(event);
			raise_keys(merger, key_window, false);
		}
		else if (event.type == SDL_QUIT ||
			(event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
		{
			raise_keys(merger, key_window, true);
			// Closing the last window brings both events: raise the signal once.
			std::vector<std::shared_ptr<CL_DisplayWindow_Impl>> targets;
			if (event.type == SDL_QUIT)
			{
				for (auto &weak : open_windows())
					if (auto w = weak.lock())
						targets.push_back(w);
			}
			else if (auto w = window_of(event.window.windowID))
				targets.push_back(w);
			for (auto &w : targets)
			{
				if (std::find(closed.begin(), closed.end(), w.get()) != closed.end())
					continue;
				closed.push_back(w.get());
				w->sig_close.invoke();
			}
		}
		have = SDL_PollEvent(&event) != 0;
	}
	raise_keys(merger, key_window, true);
}
