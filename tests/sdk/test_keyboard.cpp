// Key codes as Windows virtual-key codes, and SDL's key and text events
// merged into one key-down event.
#include "sdk/sdk_impl.h"
#include "sdk_test_support.h"

#include <gtest/gtest.h>

namespace
{
// Builds a zeroed key-down event; a scancode left as SDL_SCANCODE_UNKNOWN is replaced with the one
// SDL maps from the key, so callers pass a scancode only when it must differ from that mapping.
SDL_Event key_down(SDL_Keycode key, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN, bool repeat = false)
{
	SDL_Event e;
	// Zeroing the whole union leaves every field the helper doesn't set (timestamp, window id,
	// modifiers) at 0 rather than stack garbage.
	SDL_zero(e);
	e.type = SDL_KEYDOWN;
	e.key.state = SDL_PRESSED;
	// A non-zero repeat marks an auto-repeated press; the "held key repeats" case expects it
	// merged with its text like the first press.
	e.key.repeat = repeat ? 1 : 0;
	e.key.keysym.sym = key;
	e.key.keysym.scancode = scancode == SDL_SCANCODE_UNKNOWN ? SDL_GetScancodeFromKey(key) : scancode;
	return e;
}

SDL_Event text_input(const char *text)
{
	SDL_Event e;
	SDL_zero(e);
	e.type = SDL_TEXTINPUT;
	// SDL_strlcpy bounds the copy to the event's fixed text buffer and always terminates it, so an
	// over-long text is cut short instead of overrunning.
	SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
	return e;
}
} // namespace

// Each case pairs an SDL key and scancode with the Windows virtual-key code expected from
// sdk_virtual_key. Letters give their capital's ASCII code (SDLK_a gives 65), keypad digits give
// 96 plus the digit, and both shift keys give 16. The SDLK_END and SDLK_UP rows on keypad
// scancodes expect the keypad codes 97 and 104, so a keypad scancode takes precedence over a
// navigation key code.
TEST(KeyCodes, SdlKeysGiveWindowsVirtualKeys)
{
	struct Case
	{
		SDL_Keycode key;
		SDL_Scancode scancode;
		int expected;
	};
	const Case cases[] = {
		{SDLK_a, SDL_SCANCODE_A, 65},
		{SDLK_q, SDL_SCANCODE_Q, 81},
		{SDLK_z, SDL_SCANCODE_Z, 90},
		{SDLK_0, SDL_SCANCODE_0, 48},
		{SDLK_9, SDL_SCANCODE_9, 57},
		{SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
		{SDLK_KP_1, SDL_SCANCODE_KP_1, 97},
		{SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
		// NumLock off: the keypad key may come as a navigation key.
		{SDLK_END, SDL_SCANCODE_KP_1, 97},
		{SDLK_UP, SDL_SCANCODE_KP_8, 104},
		{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
		{SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
		{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
		{SDLK_TAB, SDL_SCANCODE_TAB, 9},
		{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
		{SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
		{SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
		{SDLK_UP, SDL_SCANCODE_UP, 38},
		{SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
		{SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
		{SDLK_HOME, SDL_SCANCODE_HOME, 36},
		{SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
		{SDLK_F1, SDL_SCANCODE_F1, 112},
		{SDLK_F12, SDL_SCANCODE_F12, 123},
		{SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
		{SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
		{SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},
		{SDLK_RALT, SDL_SCANCODE_RALT, 18},
		{SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
		{SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
		{SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190},
		{SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
	};
	for (const Case &c : cases)
		EXPECT_EQ(c.expected, sdk_virtual_key(c.key, c.scancode)) << SDL_GetKeyName(c.key) << " / scancode " << c.scancode;
}

// A key-down takes the text event that follows it; a key with no text gets "", and text with no
// key before it gets id 0. Two keys pumped together give two events in order.
TEST(KeyMerger, KeyAndItsTextBecomeOneEvent)
{
	struct Case
	{
		const char *name;
		std::vector<SDL_Event> events;
		std::vector<std::pair<int, std::string>> expected;
	};
	const Case cases[] = {
		{"letter with its text", {key_down(SDLK_a), text_input("a")}, {{65, "a"}}},
		{"arrow without text", {key_down(SDLK_LEFT)}, {{37, ""}}},
		{"shift then capital", {key_down(SDLK_LSHIFT), key_down(SDLK_h), text_input("H")}, {{16, ""}, {72, "H"}}},
		{"two keys in one pump",
			{key_down(SDLK_h), text_input("h"), key_down(SDLK_i), text_input("i"), key_down(SDLK_RETURN)},
			{{72, "h"}, {73, "i"}, {13, ""}}},
		{"text of several characters", {key_down(SDLK_e), text_input("\xc3\xa9")}, {{69, "\xc3\xa9"}}},
		{"text with no key before it", {text_input("x")}, {{0, "x"}}},
		{"keypad digit", {key_down(SDLK_KP_4, SDL_SCANCODE_KP_4), text_input("4")}, {{100, "4"}}},
		{"held key repeats", {key_down(SDLK_w), text_input("w"), key_down(SDLK_w, SDL_SCANCODE_W, true), text_input("w")},
			{{87, "w"}, {87, "w"}}},
	};
	for (const Case &c : cases)
	{
		// A fresh merger per case, so nothing pending from one case reaches the next.
		SdkKeyMerger merger;
		for (const SDL_Event &e : c.events)
			EXPECT_TRUE(merger.feed(e)) << c.name;
		std::vector<CL_InputEvent> merged = merger.take();
		ASSERT_EQ(c.expected.size(), merged.size()) << c.name;
		for (size_t i = 0; i < merged.size(); ++i)
		{
			EXPECT_EQ(c.expected[i].first, merged[i].id) << c.name << " #" << i;
			EXPECT_EQ(c.expected[i].second, merged[i].str) << c.name << " #" << i;
		}
		// take drains the merger: a second call straight after must return nothing.
		EXPECT_TRUE(merger.take().empty()) << c.name;
	}
}

TEST(KeyMerger, OtherEventsAreNotItsBusiness)
{
	SDL_Event e;
	SDL_zero(e);
	e.type = SDL_KEYUP;
	SdkKeyMerger merger;
	// feed returns false for event types it doesn't handle and queues nothing for them.
	EXPECT_FALSE(merger.feed(e));
	EXPECT_TRUE(merger.take().empty());
}

// The whole way: SDL events in the queue come out of CL_KeepAlive::process
// as key-down signals, and the close request as the close signal.
class PumpedEvents : public ::testing::Test
{
public:
	// Records id and text of each key-down signal so the whole sequence can be compared at once.
	void on_key(const CL_InputEvent &e, const CL_InputState &) { keys.emplace_back(e.id, e.str); }
	void on_close() { ++closes; }

protected:
	PumpedEvents *self() { return this; }

	CL_DisplayWindow window = make_headless_window(64, 64);
	std::vector<std::pair<int, std::string>> keys;
	int closes = 0;
};

TEST_F(PumpedEvents, KeysAndCloseRequestsReachTheSignals)
{
	// Drains whatever opening the window queued before the slots are connected, so only the events
	// pushed below reach them.
	CL_KeepAlive::process(0);  // whatever opening the window queued
	CL_Slot key_slot = window.get_ic().get_keyboard(0).sig_key_down().connect(self(), &PumpedEvents::on_key);
	CL_Slot close_slot = window.sig_window_close().connect(self(), &PumpedEvents::on_close);

	// Expected results: n with its text gives {78, "n"}; keypad 2 with no text gives 96 + 2 = 98
	// and ""; Escape gives 27.
	SDL_Event events[] = {key_down(SDLK_n), text_input("n"), key_down(SDLK_KP_2, SDL_SCANCODE_KP_2), key_down(SDLK_ESCAPE)};
	for (SDL_Event &e : events)
		SDL_PushEvent(&e);
	CL_KeepAlive::process(0);
	std::vector<std::pair<int, std::string>> expected = {{78, "n"}, {98, ""}, {27, ""}};
	EXPECT_EQ(expected, keys);
	EXPECT_EQ(0, closes);

	// Closing the last window brings both a window close and a quit event.
	SDL_Event close;
	SDL_zero(close);
	close.type = SDL_WINDOWEVENT;
	close.window.event = SDL_WINDOWEVENT_CLOSE;
	SDL_PushEvent(&close);
	SDL_Event quit;
	SDL_zero(quit);
	quit.type = SDL_QUIT;
	SDL_PushEvent(&quit);
	// A window close and a quit pumped together raise the close signal only once.
	CL_KeepAlive::process(0);
	EXPECT_EQ(1, closes);

	// A quit event on its own is also turned into a close signal.
	SDL_PushEvent(&quit);
	CL_KeepAlive::process(0);
	EXPECT_EQ(2, closes);

	// After disconnecting, key events no longer reach on_key, so the list keeps its three entries.
	key_slot.disconnect();
	SDL_Event more = key_down(SDLK_a);
	SDL_PushEvent(&more);
	CL_KeepAlive::process(0);
	EXPECT_EQ(3u, keys.size());
}
