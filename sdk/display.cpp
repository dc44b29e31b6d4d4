// The game window, its drawing context and the message pump.
#include "sdk/sdk_impl.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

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

} // namespace

// ---------------------------------------------------------------- CL_DisplayWindow_Impl

CL_DisplayWindow_Impl::CL_DisplayWindow_Impl(const CL_DisplayWindowDescription &description)
{
	if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
		throw CL_Exception(std::string("No display available: ") + SDL_GetError());
	video_started = true;

	// SDL quietly falls back to a window nobody sees when there is no display;
	// that is only wanted when someone asked for it (tests).
	const char *driver = SDL_GetCurrentVideoDriver();
	if (is_invisible_driver(driver) && !driver_was_asked_for(driver))
	{
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		video_started = false;
		const char *display = SDL_getenv("DISPLAY");
		throw CL_Exception(std::string("No display available: can't open a window (DISPLAY is ") +
			(display && *display ? std::string("'") + display + "'" : std::string("not set")) +
			"; set SDL_VIDEODRIVER=offscreen to run without one)");
	}

	CL_Size size = description.get_size();
	if (size.width <= 0 || size.height <= 0)
		size = CL_Size(640, 480);
	window = SDL_CreateWindow(description.get_title().c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.width,
		size.height, SDL_WINDOW_SHOWN);
	if (!window)
	{
		std::string error = SDL_GetError();
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		video_started = false;
		throw CL_Exception("Can't open the window: " + error);
	}

	if (!description.get_size_is_client_area())
	{
		// The size includes the frame: shrink the client area by what the
		// window manager puts around it. Without one there is no frame.
		SDL_PumpEvents();
		int top = 0, left = 0, bottom = 0, right = 0;
		if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0)
			SDL_SetWindowSize(window, std::max(1, size.width - left - right), std::max(1, size.height - top - bottom));
	}

	if (is_invisible_driver(driver))
	{
		// Plain memory: SDL would otherwise back the window with a
		// software-emulated OpenGL context, slow and thread-hungry.
		SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	}
	else
		renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
	if (!renderer)
		renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
	if (!renderer)
	{
		std::string error = SDL_GetError();
		SDL_DestroyWindow(window);
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		video_started = false;
		throw CL_Exception("Can't draw in the window: " + error);
	}
	SDL_RendererInfo info;
	if (SDL_GetRendererInfo(renderer, &info) == 0)
		vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
	SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
	SDL_StartTextInput();
	last_flip = SDL_GetPerformanceCounter();
}

CL_DisplayWindow_Impl::~CL_DisplayWindow_Impl()
{
	clear_caches();
	if (renderer)
		SDL_DestroyRenderer(renderer);
	if (window)
		SDL_DestroyWindow(window);
	if (video_started)
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void CL_DisplayWindow_Impl::clear_caches()
{
	for (auto &t : textures)
		SDL_DestroyTexture(t.second);
	textures.clear();
	for (auto &cache : text_caches)
		for (auto &e : cache.second.entries)
			if (e.second.texture)
				SDL_DestroyTexture(e.second.texture);
	text_caches.clear();
}

SDL_Texture *CL_DisplayWindow_Impl::texture_for(const SdkImage &image)
{
	auto found = textures.find(image.serial);
	if (found != textures.end())
		return found->second;
	SDL_Texture *texture = SDL_CreateTextureFromSurface(renderer, image.surface);
	if (texture)
		SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
	textures[image.serial] = texture;
	return texture;
}

SDL_Texture *CL_DisplayWindow_Impl::text_texture(CL_FontData &font, const std::string &text, SDL_Color color, int &w, int &h)
{
	w = h = 0;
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
		found->second.last_used = cache.clock;
		w = found->second.w;
		h = found->second.h;
		return found->second.texture;
	}

	if (cache.entries.size() >= kTextCacheSize)
	{
		// Drop the older half: texts drawn every frame stay.
		std::vector<uint64_t> ages;
		for (auto &e : cache.entries)
			ages.push_back(e.second.last_used);
		std::nth_element(ages.begin(), ages.begin() + ages.size() / 2, ages.end());
		uint64_t cut = ages[ages.size() / 2];
		for (auto it = cache.entries.begin(); it != cache.entries.end();)
		{
			if (it->second.last_used < cut)
			{
				if (it->second.texture)
					SDL_DestroyTexture(it->second.texture);
				it = cache.entries.erase(it);
			}
			else
				++it;
		}
	}

	TextEntry entry{nullptr, 0, 0, cache.clock};
	if (SDL_Surface *surface = TTF_RenderUTF8_Blended(font.font, text.c_str(), color))
	{
		entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
		entry.w = surface->w;
		entry.h = surface->h;
		SDL_FreeSurface(surface);
		if (entry.texture)
			SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
	}
	cache.entries[key] = entry;
	w = entry.w;
	h = entry.h;
	return entry.texture;
}

void CL_DisplayWindow_Impl::flip(int interval)
{
	SDL_RenderPresent(renderer);
	if (interval == 0)
	{
		last_flip = SDL_GetPerformanceCounter();
		return;
	}
	// Where vsync has already held us for a frame there is nothing to add;
	// otherwise wait out the rest of a sixtieth of a second.
	const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
	const double frame_ms = 1000.0 / 60.0 * (interval > 0 ? interval : 1);
	uint64_t now = SDL_GetPerformanceCounter();
	double elapsed_ms = (now - last_flip) * 1000.0 / frequency;
	if ((!vsync || elapsed_ms < frame_ms - 1.0) && elapsed_ms < frame_ms)
	{
		SDL_Delay(static_cast<Uint32>(frame_ms - elapsed_ms));
		now = SDL_GetPerformanceCounter();
	}
	last_flip = now;
}

// ---------------------------------------------------------------- CL_GraphicContext

CL_GraphicContext::CL_GraphicContext() {}

CL_GraphicContext::CL_GraphicContext(std::shared_ptr<CL_DisplayWindow_Impl> window) : window(window) {}

void CL_GraphicContext::clear(const CL_Colorf &color)
{
	if (!window)
		return;
	SDL_SetRenderDrawColor(window->renderer, to_byte(color.r), to_byte(color.g), to_byte(color.b), to_byte(color.a));
	SDL_BlendMode mode;
	SDL_GetRenderDrawBlendMode(window->renderer, &mode);
	SDL_SetRenderDrawBlendMode(window->renderer, SDL_BLENDMODE_NONE);
	SDL_RenderClear(window->renderer);
	SDL_SetRenderDrawBlendMode(window->renderer, mode);
}

int CL_GraphicContext::get_width() const
{
	int w = 0, h = 0;
	if (window)
		SDL_GetRendererOutputSize(window->renderer, &w, &h);
	return w;
}

int CL_GraphicContext::get_height() const
{
	int w = 0, h = 0;
	if (window)
		SDL_GetRendererOutputSize(window->renderer, &w, &h);
	return h;
}

std::vector<uint32_t> CL_GraphicContext::read_pixels() const
{
	int w = get_width(), h = get_height();
	std::vector<uint32_t> pixels;
	if (!window || w <= 0 || h <= 0)
		return pixels;
	pixels.resize(static_cast<size_t>(w) * h);
	if (SDL_RenderReadPixels(window->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
		pixels.clear();
	return pixels;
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
