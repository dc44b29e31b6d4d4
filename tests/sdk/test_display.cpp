// Colours, the headless window and its drawing, and signals and slots.
#include "sdk_test_support.h"

#include "sdk/sdk_impl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <cmath>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

TEST(Colours, PredefinedColoursHaveTheirValues)
{
	struct Case
	{
		const char *name;
		const CL_Colorf &colour;
		float r, g, b;
	};
	const Case cases[] = {
		{"black", CL_Colorf::black, 0, 0, 0},
		{"white", CL_Colorf::white, 1, 1, 1},
		{"lightgreen", CL_Colorf::lightgreen, 144 / 255.0f, 238 / 255.0f, 144 / 255.0f},
		{"yellow", CL_Colorf::yellow, 1, 1, 0},
		{"green", CL_Colorf::green, 0, 128 / 255.0f, 0},
		{"red", CL_Colorf::red, 1, 0, 0},
	};
	for (const Case &c : cases)
	{
		EXPECT_FLOAT_EQ(c.r, c.colour.r) << c.name;
		EXPECT_FLOAT_EQ(c.g, c.colour.g) << c.name;
		EXPECT_FLOAT_EQ(c.b, c.colour.b) << c.name;
		EXPECT_FLOAT_EQ(1.0f, c.colour.a) << c.name;
	}
}

TEST(HeadlessWindow, OuterSizeWithoutAFrameIsTheDrawingArea)
{
	CL_DisplayWindow window = make_headless_window(800, 600);
	EXPECT_EQ(800, window.get_gc().get_width());
	EXPECT_EQ(600, window.get_gc().get_height());
	EXPECT_EQ(800u * 600u, window.get_gc().read_pixels().size());
}

TEST(HeadlessWindow, ClearFillsWithTheColour)
{
	CL_DisplayWindow window = make_headless_window(40, 30);
	CL_GraphicContext gc = window.get_gc();  // a copy is the same context
	struct Case
	{
		const CL_Colorf &colour;
		uint32_t expected;
	};
	const Case cases[] = {
		{CL_Colorf::black, 0xFF000000u},
		{CL_Colorf::lightgreen, 0xFF90EE90u},
		{CL_Colorf::green, 0xFF008000u},
		{CL_Colorf::yellow, 0xFFFFFF00u},
	};
	for (const Case &c : cases)
	{
		gc.clear(c.colour);
		std::vector<uint32_t> pixels = window.get_gc().read_pixels();
		ASSERT_EQ(40u * 30u, pixels.size());
		EXPECT_EQ(c.expected, pixels.front());
		EXPECT_EQ(c.expected, pixels.back());
	}
}

TEST(HeadlessWindow, SpriteIsDrawnPixelExactly)
{
	TempDir dir;
	// Opaque pixels in a pattern, and a transparent hole that shows the
	// background through.
	auto pattern = [](int x, int y) -> uint32_t {
		if (x >= 2 && x < 4 && y >= 2 && y < 5)
			return 0x00000000u;
		return 0xFF000000u | static_cast<uint32_t>((x * 20) << 16 | (y * 30) << 8 | ((x + y) * 7));
	};
	write_png(dir.file("p.png"), 6, 7, pattern);
	dir.write("r.xml", "<resources><section name=\"S\"><sprite name=\"p\"><image file=\"p.png\"/></sprite></section></resources>");
	CL_ResourceManager resources;
	resources.load(dir.file("r.xml"));

	CL_DisplayWindow window = make_headless_window(32, 24);
	CL_GraphicContext &gc = window.get_gc();
	CL_Sprite sprite(gc, "S/p", &resources);
	sprite.set_linear_filter(false);
	gc.clear(CL_Colorf::white);
	sprite.draw(gc, 10, 9);
	std::vector<uint32_t> pixels = gc.read_pixels();
	for (int y = 0; y < 24; ++y)
		for (int x = 0; x < 32; ++x)
		{
			uint32_t expected = 0xFFFFFFFFu;
			if (x >= 10 && x < 16 && y >= 9 && y < 16 && (pattern(x - 10, y - 9) >> 24) != 0)
				expected = pattern(x - 10, y - 9);
			ASSERT_EQ(expected, pixels[y * 32 + x]) << "at " << x << "," << y;
		}
}

TEST(HeadlessWindow, NullContextDrawsNothingAndReadsNothing)
{
	CL_GraphicContext none;
	EXPECT_TRUE(none.is_null());
	none.clear(CL_Colorf::red);
	EXPECT_TRUE(none.read_pixels().empty());
	EXPECT_EQ(0, none.get_width());
	CL_Sprite empty;
	empty.draw(none, 0, 0);
}

TEST(HeadlessWindow, CopiesAreHandlesToOneWindow)
{
	CL_DisplayWindow copy;
	EXPECT_TRUE(copy.is_null());
	{
		CL_DisplayWindow window = make_headless_window(16, 16);
		copy = window;
	}
	copy.get_gc().clear(CL_Colorf::red);
	EXPECT_EQ(0xFFFF0000u, copy.get_gc().read_pixels()[0]);
}

// The pacing arithmetic on a clock the test drives: no wall clock, so a busy
// machine can't make it fail.
namespace
{
uint64_t fake_now = 0;
std::vector<uint32_t> fake_sleeps;
uint64_t fake_clock()
{
	return fake_now;
}
void fake_sleep(uint32_t ms)
{
	fake_sleeps.push_back(ms);
	fake_now += ms * 1000u;
}
SdkPacer fake_pacer(bool vsync)
{
	fake_now = 1000000;
	fake_sleeps.clear();
	SdkPacer pacer;
	pacer.now_us = fake_clock;
	pacer.sleep_ms = fake_sleep;
	pacer.vsync = vsync;
	pacer.last_flip_us = fake_now;
	return pacer;
}
} // namespace

TEST(Pacing, ChangedFramesAreHeldToSixtyASecond)
{
	SdkPacer pacer = fake_pacer(false);
	fake_now += 5000;  // the frame took 5 ms
	pacer.presented(-1);
	ASSERT_EQ(1u, fake_sleeps.size());
	EXPECT_EQ(11u, fake_sleeps[0]);  // the rest of 16.7 ms, in whole ms
	fake_now += 20000;  // a slow frame: no wait
	pacer.presented(-1);
	EXPECT_EQ(1u, fake_sleeps.size());
	fake_now += 1000;
	pacer.presented(2);  // every second refresh: 33.3 ms
	ASSERT_EQ(2u, fake_sleeps.size());
	EXPECT_EQ(32u, fake_sleeps[1]);
	pacer.presented(0);  // no pacing asked
	EXPECT_EQ(2u, fake_sleeps.size());
}

TEST(Pacing, VsyncThatHeldAFrameAddsNothing)
{
	SdkPacer pacer = fake_pacer(true);
	fake_now += 16000;  // vsync held us most of a frame
	pacer.presented(-1);
	EXPECT_TRUE(fake_sleeps.empty());
	fake_now += 2000;  // vsync did not hold us: pace as without it
	pacer.presented(-1);
	ASSERT_EQ(1u, fake_sleeps.size());
	EXPECT_EQ(14u, fake_sleeps[0]);
}

TEST(Pacing, AFrameAfterAWaitStartsItsOwnSixtieth)
{
	SdkPacer pacer = fake_pacer(false);
	fake_now += 500000;  // half a second of presenting nothing
	pacer.skipped();
	fake_now += 3000;
	pacer.presented(-1);
	ASSERT_EQ(1u, fake_sleeps.size());
	EXPECT_EQ(13u, fake_sleeps[0]);
}

namespace
{
void draw_scene(CL_GraphicContext &gc, CL_Sprite &sprite, CL_Font_System *font, float x)
{
	gc.clear(CL_Colorf::black);
	sprite.draw(gc, x, 4);
	if (font)
		font->draw_text(gc, 2, 20, "Hi", CL_Colorf::lightgreen);
}
} // namespace

// A frame the same as the one on screen is neither drawn nor presented; a
// changed one is presented on the same flip; an expose or lost render
// targets force a real redraw.
TEST(FrameSkipping, OnlyChangedFramesArePresented)
{
	TempDir dir;
	write_png(dir.file("p.png"), 4, 4, [](int, int) { return 0xFFFF0000u; });
	dir.write("r.xml", "<resources><sprite name=\"p\"><image file=\"p.png\"/></sprite></resources>");
	CL_ResourceManager resources;
	resources.load(dir.file("r.xml"));
	CL_DisplayWindow window = make_headless_window(32, 32);
	CL_DisplayWindow_Impl *impl = sdk_window_impl(window);
	ASSERT_NE(nullptr, impl);
	CL_GraphicContext &gc = window.get_gc();
	CL_Sprite sprite(gc, "p", &resources);

	draw_scene(gc, sprite, nullptr, 1);
	window.flip(0);
	EXPECT_EQ(1u, impl->presented_count);
	for (int i = 0; i < 3; ++i)
	{
		draw_scene(gc, sprite, nullptr, 1);
		window.flip(0);
	}
	EXPECT_EQ(1u, impl->presented_count);
	EXPECT_EQ(3u, impl->skipped_count);

	draw_scene(gc, sprite, nullptr, 2);  // moved one pixel
	window.flip(0);
	EXPECT_EQ(2u, impl->presented_count);
	std::vector<uint32_t> pixels = gc.read_pixels();
	EXPECT_EQ(0xFF000000u, pixels[4 * 32 + 1]);
	EXPECT_EQ(0xFFFF0000u, pixels[4 * 32 + 2]);

	SDL_Event expose{};
	expose.type = SDL_WINDOWEVENT;
	expose.window.event = SDL_WINDOWEVENT_EXPOSED;
	expose.window.windowID = SDL_GetWindowID(impl->window);
	SDL_PushEvent(&expose);
	CL_KeepAlive::process(0);
	draw_scene(gc, sprite, nullptr, 2);
	window.flip(0);
	EXPECT_EQ(3u, impl->presented_count);

	SDL_Event reset{};
	reset.type = SDL_RENDER_TARGETS_RESET;
	SDL_PushEvent(&reset);
	CL_KeepAlive::process(0);
	draw_scene(gc, sprite, nullptr, 2);
	window.flip(0);
	EXPECT_EQ(4u, impl->presented_count);
	draw_scene(gc, sprite, nullptr, 2);
	window.flip(0);
	EXPECT_EQ(4u, impl->presented_count);
}

TEST(FrameSkipping, ReadPixelsSeesTheFrameBeforeItsFlip)
{
	CL_DisplayWindow window = make_headless_window(8, 8);
	CL_GraphicContext &gc = window.get_gc();
	gc.clear(CL_Colorf::red);
	window.flip(0);
	gc.clear(CL_Colorf::red);
	EXPECT_EQ(0xFFFF0000u, gc.read_pixels()[0]);
	gc.clear(CL_Colorf::green);
	EXPECT_EQ(0xFF008000u, gc.read_pixels()[0]);
	window.flip(0);
	EXPECT_EQ(0xFF008000u, gc.read_pixels()[0]);
}

// A key that arrives while flip waits on an unchanged frame ends the wait at
// once and is still there for the message pump.
TEST(FrameSkipping, AKeyEndsTheWaitAndReachesTheGame)
{
	CL_DisplayWindow window = make_headless_window(8, 8);
	CL_GraphicContext &gc = window.get_gc();
	int keys = 0;
	CL_Slot slot = window.get_ic().get_keyboard().sig_key_down().connect(
		[&](const CL_InputEvent &, const CL_InputState &) { ++keys; });
	// Settle: the window's own first events (shown, exposed) force redraws.
	sdk_window_impl(window)->idle_wait_ms = 1;
	for (int i = 0; i < 3; ++i)
	{
		gc.clear(CL_Colorf::black);
		window.flip(0);
		CL_KeepAlive::process(0);
	}
	uint64_t skipped = sdk_window_impl(window)->skipped_count;
	gc.clear(CL_Colorf::black);
	SDL_Event key{};
	key.type = SDL_KEYDOWN;
	key.key.windowID = SDL_GetWindowID(sdk_window_impl(window)->window);
	key.key.keysym.sym = SDLK_ESCAPE;
	key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
	// The key comes from another thread while flip waits; a wait of a day:
	// only the key can end it (else the test times out).
	sdk_window_impl(window)->idle_wait_ms = 24 * 3600 * 1000;
	std::thread typist([key]() mutable {
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
		SDL_PushEvent(&key);
	});
	window.flip(0);
	typist.join();
	EXPECT_EQ(skipped + 1, sdk_window_impl(window)->skipped_count);
	CL_KeepAlive::process(0);
	EXPECT_EQ(1, keys);
}

// Without a display and without anyone asking for the offscreen driver, a
// window is an error, not an invisible game. Run in a child process whose
// environment has no display at all.
TEST(NoDisplay, OpeningAWindowRaises)
{
	if (std::getenv("SDK_TEST_NO_DISPLAY_CHILD"))
	{
		// The test programs' start-up chose a headless driver; not here.
		unsetenv("SDL_VIDEODRIVER");
		try
		{
			make_headless_window();
		}
		catch (const CL_Exception &e)
		{
			EXPECT_EQ(0u, std::string(e.message).find("No display available: ")) << e.message;
			return;
		}
		GTEST_SKIP() << "this machine has a display SDL can use without X";
	}

	std::vector<std::string> env_strings = {"SDK_TEST_NO_DISPLAY_CHILD=1", "SDL_AUDIODRIVER=dummy"};
	for (char **e = environ; *e; ++e)
	{
		std::string entry = *e;
		for (const char *drop : {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "GTEST_"})
			if (entry.rfind(drop, 0) == 0)
				entry.clear();
		if (!entry.empty())
			env_strings.push_back(entry);
	}
	std::vector<char *> env;
	for (std::string &s : env_strings)
		env.push_back(&s[0]);
	env.push_back(nullptr);
	std::string self = "/proc/self/exe", filter = "--gtest_filter=NoDisplay.OpeningAWindowRaises";
	char *argv[] = {&self[0], &filter[0], nullptr};

	pid_t pid;
	ASSERT_EQ(0, posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, env.data()));
	int status = 0;
	ASSERT_EQ(pid, waitpid(pid, &status, 0));
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(0, WEXITSTATUS(status));
}

// ---------------------------------------------------------------- signals

namespace
{
struct Counter
{
	void hit() { ++count; }
	void key(const CL_InputEvent &e, const CL_InputState &) { last = e.id; ++count; }
	int count = 0;
	int last = 0;
};
} // namespace

TEST(Signals, SlotDisconnectsWhenDestroyed)
{
	CL_Signal_v0 signal;
	Counter counter;
	{
		CL_Slot slot = signal.connect(&counter, &Counter::hit);
		signal.invoke();
		CL_Slot copy = slot;
		signal.invoke();
	}
	signal.invoke();
	EXPECT_EQ(2, counter.count);
}

TEST(Signals, TwoArgumentSignalPassesItsArguments)
{
	CL_Signal_v2<const CL_InputEvent &, const CL_InputState &> signal;
	Counter counter;
	CL_Slot slot = signal.connect(&counter, &Counter::key);
	CL_InputEvent e;
	e.id = 27;
	signal.invoke(e, CL_InputState());
	EXPECT_EQ(27, counter.last);
	slot.disconnect();
	EXPECT_FALSE(slot.is_connected());
	signal.invoke(e, CL_InputState());
	EXPECT_EQ(1, counter.count);
}

TEST(Signals, CallbackMayDisconnectItselfAndOthers)
{
	CL_Signal_v0 signal;
	int first = 0, second = 0;
	CL_Slot slot_a, slot_b;
	slot_a = signal.connect([&] {
		++first;
		slot_a.disconnect();
		slot_b.disconnect();  // not called any more, even within this invoke
	});
	slot_b = signal.connect([&] { ++second; });
	signal.invoke();
	signal.invoke();
	EXPECT_EQ(1, first);
	EXPECT_EQ(0, second);
}

TEST(Signals, SlotOutlivingItsSignalIsHarmless)
{
	CL_Slot slot;
	{
		CL_Signal_v0 signal;
		slot = signal.connect([] {});
	}
	slot.disconnect();
	EXPECT_FALSE(slot.is_connected());
}
