// The game's platform layer: a small SDK with a ClanLib-2-shaped API, built on
// SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, pugixml and fontconfig.
// Nothing in this header includes SDL: game code includes only this file.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

typedef std::string CL_String8;
typedef std::string CL_String;

// ---------------------------------------------------------------- core

class CL_Exception : public std::exception
{
public:
	explicit CL_Exception(const CL_String &message);
	const char *what() const noexcept override;

	CL_String message;
};

struct CL_Size
{
	CL_Size() : width(0), height(0) {}
	CL_Size(int w, int h) : width(w), height(h) {}
	bool operator==(const CL_Size &o) const { return width == o.width && height == o.height; }

	int width;
	int height;
};

// Module setup objects: each starts its part of the layer and stops it when
// destroyed. Create them in the order core, display, GL, sound, vorbis.
class CL_SetupCore
{
public:
	CL_SetupCore();
	~CL_SetupCore();
	CL_SetupCore(const CL_SetupCore &) = delete;
	CL_SetupCore &operator=(const CL_SetupCore &) = delete;
};

class CL_SetupDisplay
{
public:
	CL_SetupDisplay();
	~CL_SetupDisplay();
	CL_SetupDisplay(const CL_SetupDisplay &) = delete;
	CL_SetupDisplay &operator=(const CL_SetupDisplay &) = delete;
};

class CL_SetupGL
{
public:
	CL_SetupGL();
	~CL_SetupGL();
	CL_SetupGL(const CL_SetupGL &) = delete;
	CL_SetupGL &operator=(const CL_SetupGL &) = delete;
};

class CL_SetupSound
{
public:
	explicit CL_SetupSound(bool register_providers = true);
	~CL_SetupSound();
	CL_SetupSound(const CL_SetupSound &) = delete;
	CL_SetupSound &operator=(const CL_SetupSound &) = delete;
};

class CL_SetupVorbis
{
public:
	explicit CL_SetupVorbis(bool register_providers = true);
	~CL_SetupVorbis();
	CL_SetupVorbis(const CL_SetupVorbis &) = delete;
	CL_SetupVorbis &operator=(const CL_SetupVorbis &) = delete;
};

// Registers the program's main function; the layer's process entry point
// calls it with the command-line words and returns its result.
class CL_ClanApplication
{
public:
	typedef int (*MainFunction)(const std::vector<CL_String8> &args);
	explicit CL_ClanApplication(MainFunction main);

	static MainFunction main_function;
};

// On this platform the console is the process's own terminal.
class CL_ConsoleWindow
{
public:
	CL_ConsoleWindow(const CL_String &title, int width = 80, int height = 25);
	~CL_ConsoleWindow();
	CL_ConsoleWindow(const CL_ConsoleWindow &) = delete;
	CL_ConsoleWindow &operator=(const CL_ConsoleWindow &) = delete;

	// Prints a close prompt and waits for one key or line on standard input;
	// returns at once when standard input is at its end.
	void display_close_message();
};

class CL_Console
{
public:
	static void write(const CL_String &text);
	static void write_line(const CL_String &text);
};

// ---------------------------------------------------------------- signals

class CL_SlotConnection
{
public:
	virtual ~CL_SlotConnection() {}
	virtual void disconnect() = 0;
};

// Holds one connection; destroying the last copy disconnects it.
class CL_Slot
{
public:
	CL_Slot() {}
	explicit CL_Slot(std::shared_ptr<CL_SlotConnection> connection) : connection(connection) {}
	void disconnect()
	{
		if (connection)
			connection->disconnect();
		connection.reset();
	}
	bool is_connected() const { return static_cast<bool>(connection); }

private:
	std::shared_ptr<CL_SlotConnection> connection;
};

namespace cl_detail
{
template <typename Callback>
class SignalCore : public std::enable_shared_from_this<SignalCore<Callback>>
{
public:
	struct Entry
	{
		int id;
		Callback callback;
	};

	class Connection : public CL_SlotConnection
	{
	public:
		Connection(std::weak_ptr<SignalCore> core, int id) : core(core), id(id) {}
		~Connection() override { disconnect(); }
		void disconnect() override
		{
			if (auto c = core.lock())
				c->remove(id);
			core.reset();
		}

	private:
		std::weak_ptr<SignalCore> core;
		int id;
	};

	CL_Slot add(Callback callback)
	{
		int id = next_id++;
		entries.push_back(Entry{id, std::move(callback)});
		return CL_Slot(std::make_shared<Connection>(this->shared_from_this(), id));
	}

	void remove(int id)
	{
		for (auto it = entries.begin(); it != entries.end(); ++it)
		{
			if (it->id == id)
			{
				entries.erase(it);
				return;
			}
		}
	}

	// A copy of the list, so a callback may disconnect itself safely.
	std::vector<Entry> snapshot() const { return std::vector<Entry>(entries.begin(), entries.end()); }

	bool has(int id) const
	{
		for (const Entry &e : entries)
			if (e.id == id)
				return true;
		return false;
	}

private:
	std::list<Entry> entries;
	int next_id = 1;
};
} // namespace cl_detail

class CL_Signal_v0
{
public:
	CL_Signal_v0() : core(std::make_shared<Core>()) {}

	template <class T>
	CL_Slot connect(T *instance, void (T::*function)())
	{
		return core->add([instance, function]() { (instance->*function)(); });
	}

	CL_Slot connect(std::function<void()> function) { return core->add(std::move(function)); }

	void invoke() const
	{
		for (const auto &entry : core->snapshot())
			if (core->has(entry.id))
				entry.callback();
	}

private:
	typedef cl_detail::SignalCore<std::function<void()>> Core;
	std::shared_ptr<Core> core;
};

template <typename P1, typename P2>
class CL_Signal_v2
{
public:
	CL_Signal_v2() : core(std::make_shared<Core>()) {}

	template <class T>
	CL_Slot connect(T *instance, void (T::*function)(P1, P2))
	{
		return core->add([instance, function](P1 a, P2 b) { (instance->*function)(a, b); });
	}

	CL_Slot connect(std::function<void(P1, P2)> function) { return core->add(std::move(function)); }

	void invoke(P1 a, P2 b) const
	{
		for (const auto &entry : core->snapshot())
			if (core->has(entry.id))
				entry.callback(a, b);
	}

private:
	typedef cl_detail::SignalCore<std::function<void(P1, P2)>> Core;
	std::shared_ptr<Core> core;
};

// ---------------------------------------------------------------- display

class CL_Colorf
{
public:
	CL_Colorf() : r(0), g(0), b(0), a(1) {}
	CL_Colorf(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

	float r, g, b, a;

	static const CL_Colorf black;
	static const CL_Colorf white;
	static const CL_Colorf lightgreen;
	static const CL_Colorf yellow;
	static const CL_Colorf green;
	static const CL_Colorf red;
};

class CL_DisplayWindowDescription
{
public:
	CL_DisplayWindowDescription();

	void set_title(const CL_String &title);
	// client_area false: the size is the outer size of the window, frame included.
	void set_size(const CL_Size &size, bool client_area);

	const CL_String &get_title() const { return title; }
	const CL_Size &get_size() const { return size; }
	bool get_size_is_client_area() const { return client_area; }

private:
	CL_String title;
	CL_Size size;
	bool client_area;
};

// Stands for the current display target; the layer has one.
class CL_DisplayTarget
{
public:
	CL_DisplayTarget() {}
};

class CL_DisplayWindow_Impl;
class CL_InputContext_Impl;
class CL_InputDevice_Impl;

// A drawing target. Copies are handles to one context. A default-constructed
// context has no window: sprites can be made on it (their images are decoded
// and kept), but drawing on it does nothing.
class CL_GraphicContext
{
public:
	CL_GraphicContext();

	void clear(const CL_Colorf &color = CL_Colorf::black);

	bool is_null() const { return !window; }
	int get_width() const;
	int get_height() const;

	// The drawing area as 0xAARRGGBB pixels, row by row; empty without a window.
	std::vector<uint32_t> read_pixels() const;

private:
	friend class CL_DisplayWindow;
	friend class CL_DisplayWindow_Impl;
	friend class CL_Sprite;
	friend class CL_Font;
	explicit CL_GraphicContext(std::shared_ptr<CL_DisplayWindow_Impl> window);
	std::shared_ptr<CL_DisplayWindow_Impl> window;
};

class CL_InputState
{
};

class CL_InputEvent
{
public:
	CL_InputEvent() : id(0), repeat_count(0) {}

	int id;         // Windows virtual-key code
	CL_String str;  // the text the key types, UTF-8; may be empty
	int repeat_count;
};

class CL_InputDevice
{
public:
	CL_InputDevice();
	CL_Signal_v2<const CL_InputEvent &, const CL_InputState &> &sig_key_down();

private:
	friend class CL_DisplayWindow_Impl;
	std::shared_ptr<CL_Signal_v2<const CL_InputEvent &, const CL_InputState &>> key_down;
};

class CL_InputContext
{
public:
	CL_InputContext();
	CL_InputDevice &get_keyboard(int keyboard = 0);

private:
	friend class CL_DisplayWindow_Impl;
	std::shared_ptr<CL_InputDevice> keyboard;
};

// The game window. Copies are handles to one window; the window closes when
// the last handle is gone.
class CL_DisplayWindow
{
public:
	CL_DisplayWindow();
	CL_DisplayWindow(const CL_DisplayWindowDescription &description, const CL_DisplayTarget &target = CL_DisplayTarget());

	CL_GraphicContext &get_gc();
	CL_InputContext &get_ic();
	CL_Signal_v0 &sig_window_close();

	// Presents the frame: with vsync where the display has it, otherwise
	// paced to 60 frames a second.
	void flip(int interval = -1);

	bool is_null() const { return !impl; }

private:
	friend CL_DisplayWindow_Impl *sdk_window_impl(CL_DisplayWindow &window);
	std::shared_ptr<CL_DisplayWindow_Impl> impl;
	CL_GraphicContext gc;
};

class CL_KeepAlive
{
public:
	// Handles pending window and input messages, raising the key-down and
	// window-close signals on the calling thread. timeout 0: no waiting.
	static void process(int timeout = -1);
};

// ---------------------------------------------------------------- resources

class CL_ResourceManager_Impl;

class CL_ResourceManager
{
public:
	CL_ResourceManager();
	explicit CL_ResourceManager(const CL_String &filename);

	// Loads a resource document; raises CL_Exception naming the file when it
	// can't be opened or is not a resource document.
	void load(const CL_String &filename);

	bool resource_exists(const CL_String &resource_id) const;
	// Every resource id of the loaded documents, in order of id.
	std::vector<CL_String> get_resource_names() const;

private:
	friend class CL_Sprite;
	std::shared_ptr<CL_ResourceManager_Impl> impl;
};

class CL_SpriteFrames;

class CL_Sprite
{
public:
	CL_Sprite();
	// Raises CL_Exception when the id is missing, is not a sprite, or an image
	// can't be read. Decoded images are cached by the resource manager.
	CL_Sprite(CL_GraphicContext &gc, const CL_String &resource_id, CL_ResourceManager *resources);

	void set_frame(unsigned int frame);
	void set_linear_filter(bool linear_filter = true);
	void draw(CL_GraphicContext &gc, float x, float y);

	int get_frame_count() const;
	int get_current_frame() const { return current_frame; }
	int get_width() const;
	int get_height() const;
	bool is_null() const { return !frames; }

private:
	std::shared_ptr<CL_SpriteFrames> frames;
	int current_frame = 0;
	bool linear_filter = true;
};

// ---------------------------------------------------------------- fonts

class CL_FontDescription
{
public:
	CL_FontDescription() : height(0) {}
	void set_typeface_name(const CL_String &name) { typeface_name = name; }
	void set_height(int value) { height = value; }
	const CL_String &get_typeface_name() const { return typeface_name; }
	int get_height() const { return height; }

private:
	CL_String typeface_name;
	int height;
};

class CL_FontData;

// Copies are handles to one font.
class CL_Font
{
public:
	CL_Font() {}

	// y is the text's baseline.
	void draw_text(CL_GraphicContext &gc, float x, float y, const CL_String &text, const CL_Colorf &color = CL_Colorf::white);
	CL_Size get_text_size(CL_GraphicContext &gc, const CL_String &text);

	bool is_null() const { return !data; }
	// The family fontconfig resolved the typeface name to, and the font file.
	CL_String get_family_name() const;
	CL_String get_file_name() const;

protected:
	std::shared_ptr<CL_FontData> data;
};

class CL_Font_System : public CL_Font
{
public:
	CL_Font_System() {}
	// Raises CL_Exception when no installed font matches the typeface.
	CL_Font_System(CL_GraphicContext &gc, const CL_FontDescription &desc);
};

// ---------------------------------------------------------------- sound

class CL_SoundOutput
{
public:
	CL_SoundOutput();
	CL_SoundOutput(int mixing_frequency, int latency = 50);
	~CL_SoundOutput();
	CL_SoundOutput(const CL_SoundOutput &) = delete;
	CL_SoundOutput &operator=(const CL_SoundOutput &) = delete;

	bool is_silent() const { return silent; }

private:
	friend void sdk_sound_open(CL_SoundOutput &output, int mixing_frequency, int latency);
	bool opened = false;
	bool silent = false;
};

class CL_SoundData;

class CL_SoundBuffer_Session
{
public:
	CL_SoundBuffer_Session() {}
	void play();

	// How many times play was called on a session of a loaded sound, since
	// the process started (played or not, with sound off): for tests.
	static int get_play_count();

private:
	friend class CL_SoundBuffer;
	std::shared_ptr<CL_SoundData> data;
	bool looping = false;
};

class CL_SoundBuffer
{
public:
	CL_SoundBuffer() {}
	// Raises CL_Exception naming the file when it can't be read as a sound.
	CL_SoundBuffer(const CL_String &fullname, bool streamed = false, const CL_String &format = "");

	CL_SoundBuffer_Session prepare(bool looping = false, CL_SoundOutput *output = nullptr);

private:
	std::shared_ptr<CL_SoundData> data;
};
