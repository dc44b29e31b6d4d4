// Colours, the headless window and its drawing, and signals and slots.
#include "sdk_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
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

TEST(HeadlessWindow, FlipPacesToSixtyFramesASecond)
{
	CL_DisplayWindow window = make_headless_window(16, 16);
	window.flip(-1);
	auto start = std::chrono::steady_clock::now();
	for (int i = 0; i < 12; ++i)
		window.flip(-1);
	double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
	EXPECT_GE(ms, 12 * 1000.0 / 60.0 - 10.0);
	EXPECT_LT(ms, 12 * 1000.0 / 60.0 * 3);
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

	auto start = std::chrono::steady_clock::now();
	pid_t pid;
	ASSERT_EQ(0, posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, env.data()));
	int status = 0;
	ASSERT_EQ(pid, waitpid(pid, &status, 0));
	double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(0, WEXITSTATUS(status));
	EXPECT_LT(seconds, 10.0);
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
