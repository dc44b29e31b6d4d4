// System fonts: resolution by family, line height, text size and baseline.
#include "sdk/sdk_impl.h"
#include "sdk_test_support.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
CL_Font_System make_font(CL_GraphicContext &gc, const std::string &family, int height)
{
	CL_FontDescription desc;
	desc.set_typeface_name(family);
	desc.set_height(height);
	return CL_Font_System(gc, desc);
}
} // namespace

TEST(Fonts, FamiliesResolveToThemselvesOrMetricTwins)
{
	struct Case
	{
		const char *requested;
		const char *family;
	};
	const Case cases[] = {
		{"Courier New", "Liberation Mono"},
		{"courier new", "Liberation Mono"},
		{"Arial", "Liberation Sans"},
		{"Times New Roman", "Liberation Serif"},
		{"Liberation Mono", "Liberation Mono"},
	};
	CL_GraphicContext no_window;
	for (const Case &c : cases)
	{
		CL_Font_System font = make_font(no_window, c.requested, 16);
		EXPECT_EQ(c.family, font.get_family_name()) << c.requested;
		EXPECT_NE(std::string::npos, font.get_file_name().find(".ttf")) << c.requested;
	}
}

TEST(Fonts, UnknownFamilyRaisesInsteadOfFallingBack)
{
	CL_GraphicContext no_window;
	for (const char *family : {"No Such Typeface Qzx", "", "Courier"})
	{
		try
		{
			make_font(no_window, family, 16);
			ADD_FAILURE() << "'" << family << "' was accepted";
		}
		catch (const CL_Exception &e)
		{
			EXPECT_NE(std::string::npos, e.message.find(std::string("'") + family + "'")) << e.message;
		}
	}
}

TEST(Fonts, HeightIsTheLineHeight)
{
	CL_GraphicContext no_window;
	for (int height : {10, 16, 20, 32})
	{
		CL_Font_System font = make_font(no_window, "Courier New", height);
		CL_Size size = font.get_text_size(no_window, "Hello");
		EXPECT_EQ(height, size.height);
		// A monospaced font: the width grows by the same step per character.
		CL_Size one = font.get_text_size(no_window, "H");
		EXPECT_GT(one.width, 0);
		EXPECT_EQ(5 * one.width, size.width) << height;
	}
	EXPECT_EQ(0, make_font(no_window, "Courier New", 16).get_text_size(no_window, "").width);
}

TEST(Fonts, CopiesShareOneFont)
{
	CL_GraphicContext no_window;
	CL_Font_System font = make_font(no_window, "Courier New", 16);
	CL_Font copy = font;
	EXPECT_EQ(font.get_file_name(), copy.get_file_name());
	EXPECT_EQ(font.get_text_size(no_window, "abc").width, copy.get_text_size(no_window, "abc").width);
	CL_Font_System none;
	EXPECT_TRUE(none.is_null());
	none.draw_text(no_window, 0, 0, "nothing");
}

TEST(Fonts, TextStandsOnItsBaseline)
{
	CL_DisplayWindow window = make_headless_window(200, 80);
	CL_GraphicContext gc = window.get_gc();
	CL_Font_System font = make_font(gc, "Courier New", 20);
	const int baseline = 50, left = 20;
	struct Case
	{
		const char *text;
		bool descends;
	};
	for (const Case c : {Case{"HEL", false}, Case{"gjpy", true}})
	{
		gc.clear(CL_Colorf::black);
		font.draw_text(gc, left, baseline, c.text, CL_Colorf::yellow);
		std::vector<uint32_t> pixels = gc.read_pixels();
		int top = -1, bottom = -1, min_x = 1000, max_x = -1;
		for (int y = 0; y < 80; ++y)
			for (int x = 0; x < 200; ++x)
				if (pixels[y * 200 + x] != 0xFF000000u)
				{
					if (top < 0)
						top = y;
					bottom = y;
					min_x = std::min(min_x, x);
					max_x = std::max(max_x, x);
					// Yellow, blended onto black: no blue, red equals green.
					uint32_t p = pixels[y * 200 + x];
					EXPECT_EQ((p >> 16) & 0xFF, (p >> 8) & 0xFF);
					EXPECT_EQ(0u, p & 0xFF);
				}
		ASSERT_GE(top, 0) << c.text << " drew nothing";
		if (c.descends)
			EXPECT_GT(bottom, baseline) << c.text;
		else
			EXPECT_EQ(baseline - 1, bottom) << c.text;
		EXPECT_GE(top, baseline - 20) << c.text;
		EXPECT_GE(min_x, left);
		EXPECT_LT(max_x, left + font.get_text_size(gc, c.text).width);
	}
}

TEST(Fonts, Utf8TextIsDrawn)
{
	CL_DisplayWindow window = make_headless_window(100, 40);
	CL_GraphicContext gc = window.get_gc();
	CL_Font_System font = make_font(gc, "Courier New", 16);
	// Two characters, not four bytes' worth.
	EXPECT_EQ(font.get_text_size(gc, "ab").width, font.get_text_size(gc, "\xc3\xa9\xc3\xb1").width);
	gc.clear(CL_Colorf::black);
	font.draw_text(gc, 5, 20, "\xc3\xa9", CL_Colorf::white);
	std::vector<uint32_t> pixels = gc.read_pixels();
	EXPECT_NE(pixels.end(), std::find_if(pixels.begin(), pixels.end(), [](uint32_t p) { return p != 0xFF000000u; }));
}

// With no thread to be had (a process limit, a tight address space), the
// font configuration loads on the calling thread: the font is found and the
// process goes on rather than aborting.
TEST(Fonts, ConfigurationLoadsWhereNoLoaderThreadCanBeMade)
{
	pid_t pid = fork();
	ASSERT_GE(pid, 0);
	if (pid == 0)
	{
		// Root may make threads past any process limit: be somebody else.
		if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
			_exit(3);
		rlimit none = {0, 0};
		setrlimit(RLIMIT_NPROC, &none);
		alarm(120);  // only a guard against a hang
		int code = 0;
		try
		{
			sdk_start_font_config();
			code = sdk_find_font("Courier New").file.empty() ? 4 : 0;
		}
		catch (...)
		{
			code = 5;
		}
		// _exit: a leak checker at exit would want a thread of its own.
		_exit(code);
	}
	int status = 0;
	ASSERT_EQ(pid, waitpid(pid, &status, 0));
	ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
	EXPECT_EQ(0, WEXITSTATUS(status));
}
