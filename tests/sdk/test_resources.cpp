// Resource documents: ids, grids, the errors raised, and the image cache.
#include "sdk_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace
{
// Frame i of a grid sheet is filled with colour 0xFF000000 | (i + 1), so the
// frame order can be read back from the pixels.
uint32_t sheet_pixel(int x, int y, int frame_w, int frame_h, int across)
{
	// Cells are numbered across, then down. With 8 x 8 cells and 3 across, pixel (9, 8) falls in
	// row 1, column 1: frame 1 * 3 + 1 = 4, colour 0xFF000005.
	int frame = (y / frame_h) * across + x / frame_w;
	return 0xFF000000u | static_cast<uint32_t>(frame + 1);
}

// Each test gets a sheet of 3 x 2 cells of 8 x 8, a red 5 x 7 image in a subdirectory, and a
// document already loaded. The broken sprites in it only fail when constructed.
class ResourceFiles : public ::testing::Test
{
protected:
	void SetUp() override
	{
		write_png(dir.file("sheet.png"), 24, 16, [](int x, int y) { return sheet_pixel(x, y, 8, 8, 3); });
		write_png(dir.file("img/one.png"), 5, 7, [](int, int) { return 0xFFFF0000u; });
		dir.write("res.xml", R"(<?xml version="1.0"?>
<resources>
  <section name="Game">
    <sprite name="spr_sheet">
      <image file="sheet.png"><grid pos="0,0" size="8,8" array="3,2"/></image>
    </sprite>
    <sprite name="spr_two_images">
      <image file="img/one.png"/>
      <image file="sheet.png"><grid pos="8,8" size="8,8" array="2,1"/></image>
    </sprite>
    <sprite name="spr_sheet_row"><image file="sheet.png"><grid pos="0,8" size="8,8" array="3,1"/></image></sprite>
    <sprite name="spr_missing_image"><image file="nothing_here.png"/></sprite>
    <sprite name="spr_grid_too_big"><image file="sheet.png"><grid pos="0,0" size="8,8" array="4,1"/></image></sprite>
    <sprite name="spr_bad_grid"><image file="sheet.png"><grid pos="0,0" size="eight,8" array="1,1"/></image></sprite>
    <sprite name="spr_empty"/>
    <surface name="not_a_sprite" file="sheet.png"/>
    <section name="Inner">
      <sprite name="spr_nested"><image file="img/one.png"/></sprite>
    </section>
  </section>
</resources>
)");
		// Loaded in SetUp, so every test starts with all nine ids defined.
		resources.load(dir.file("res.xml"));
	}

	TempDir dir;
	CL_ResourceManager resources;
	// A default graphic context serves where sprites are built but not drawn.
	CL_GraphicContext no_window;
};

} // namespace

// Ids join section names with '/'; a section is not itself a resource, and a bare name without its
// sections is not found. The nine names are seven sprites and a surface in Game, plus spr_nested.
TEST_F(ResourceFiles, IdsJoinSectionsWithSlashes)
{
	EXPECT_TRUE(resources.resource_exists("Game/spr_sheet"));
	EXPECT_TRUE(resources.resource_exists("Game/Inner/spr_nested"));
	EXPECT_TRUE(resources.resource_exists("Game/not_a_sprite"));
	EXPECT_FALSE(resources.resource_exists("spr_sheet"));
	EXPECT_FALSE(resources.resource_exists("Game/Inner"));
	const std::vector<CL_String> names = resources.get_resource_names();
	EXPECT_EQ(9u, names.size());
	EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "Game/Inner/spr_nested"));
}

TEST_F(ResourceFiles, GridFramesRunAcrossThenDown)
{
	CL_Sprite sprite(no_window, "Game/spr_sheet", &resources);
	ASSERT_EQ(6, sprite.get_frame_count());
	EXPECT_EQ(8, sprite.get_width());
	EXPECT_EQ(8, sprite.get_height());

	CL_DisplayWindow window = make_headless_window(64, 64);
	CL_GraphicContext gc = window.get_gc();
	// sheet_pixel fills cell f with f + 1, so frame f must show f + 1 at (0,0) and (7,7), while
	// (8,0) keeps the white of the clear.
	for (int frame = 0; frame < 6; ++frame)
	{
		gc.clear(CL_Colorf::white);
		sprite.set_frame(frame);
		sprite.draw(gc, 0, 0);
		std::vector<uint32_t> pixels = gc.read_pixels();
		EXPECT_EQ(0xFF000000u | static_cast<uint32_t>(frame + 1), pixels[0]) << "frame " << frame;
		EXPECT_EQ(0xFF000000u | static_cast<uint32_t>(frame + 1), pixels[7 * 64 + 7]) << "frame " << frame;
		EXPECT_EQ(0xFFFFFFFFu, pixels[8]) << "frame " << frame << " is wider than its cell";
	}
}

// The images' frames follow one another: img/one.png gives frame 0 (5 x 7), and the grid at (8,8)
// gives frames 1 and 2. Width and height follow the current frame, so the width is 5 at frame 0
// and 8 at frame 2.
TEST_F(ResourceFiles, SeveralImagesConcatenateTheirFrames)
{
	CL_Sprite sprite(no_window, "Game/spr_two_images", &resources);
	ASSERT_EQ(3, sprite.get_frame_count());
	EXPECT_EQ(5, sprite.get_width());
	EXPECT_EQ(7, sprite.get_height());
	sprite.set_frame(2);
	EXPECT_EQ(8, sprite.get_width());

	CL_DisplayWindow window = make_headless_window(32, 32);
	CL_GraphicContext gc = window.get_gc();
	gc.clear(CL_Colorf::black);
	sprite.draw(gc, 0, 0);
	// Frame 2 is the second cell of the grid's row at (8, 8): sheet frame 5.
	EXPECT_EQ(0xFF000006u, gc.read_pixels()[0]);
}

// A grid of 4 cells of 8 needs 32 pixels against 24, hence "reaches past" and "24 x 16". An empty
// sprite and an unreadable grid are refused only when constructed.
TEST_F(ResourceFiles, ErrorsNameTheFileAndTheId)
{
	struct Case
	{
		const char *id;
		std::vector<std::string> expected_parts;
	};
	const std::string xml = dir.file("res.xml");
	const Case cases[] = {
		{"Game/spr_nothing", {"'Game/spr_nothing'", "not found", xml}},
		{"Game/not_a_sprite", {"'Game/not_a_sprite'", "not a sprite", xml}},
		{"Game/spr_missing_image", {"nothing_here.png", "'Game/spr_missing_image'", xml}},
		{"Game/spr_grid_too_big", {"'Game/spr_grid_too_big'", "reaches past", "24 x 16"}},
		{"Game/spr_bad_grid", {"'Game/spr_bad_grid'", "grid"}},
		{"Game/spr_empty", {"'Game/spr_empty'", "no image"}},
	};
	for (const Case &c : cases)
	{
		std::string message = error_of([&] { CL_Sprite sprite(no_window, c.id, &resources); });
		for (const std::string &part : c.expected_parts)
			EXPECT_NE(std::string::npos, message.find(part)) << c.id << ": \"" << message << "\" lacks \"" << part << "\"";
	}
}

TEST(ResourceDocument, LoadErrorsNameTheFile)
{
	TempDir dir;
	dir.write("not_xml.xml", "this is <not xml");
	dir.write("other.xml", "<?xml version=\"1.0\"?><settings><x/></settings>");
	dir.write("empty.xml", "");
	struct Case
	{
		std::string file;
		std::string expected;
	};
	// The directory case expects only the quoted path, whatever the rest of its message is.
	const Case cases[] = {
		{dir.file("absent.xml"), "Can't open resource file '" + dir.file("absent.xml") + "'"},
		{dir.file("not_xml.xml"), "'" + dir.file("not_xml.xml") + "' is not a valid XML document"},
		{dir.file("empty.xml"), "'" + dir.file("empty.xml") + "' is not a"},
		{dir.file("other.xml"), "'" + dir.file("other.xml") + "' is not a resource document"},
		{dir.path(), "'" + dir.path() + "'"},
	};
	for (const Case &c : cases)
	{
		CL_ResourceManager resources;
		std::string message = error_of([&] { resources.load(c.file); });
		EXPECT_NE(std::string::npos, message.find(c.expected)) << "\"" << message << "\"";
	}
}

TEST(ResourceDocument, SpriteWithoutResourcesRaises)
{
	CL_GraphicContext no_window;
	EXPECT_THROW(CL_Sprite(no_window, "Game/spr_player", nullptr), CL_Exception);
}

// Both files are deleted after the first sprite, yet the same id, and another sprite on the same
// image, still build: the document and the decoded image are kept from the first use rather than
// read again.
TEST_F(ResourceFiles, SecondSpriteComesFromTheCache)
{
	CL_Sprite first(no_window, "Game/spr_sheet", &resources);
	ASSERT_EQ(0, std::remove(dir.file("sheet.png").c_str()));
	ASSERT_EQ(0, std::remove(dir.file("res.xml").c_str()));

	CL_Sprite again(no_window, "Game/spr_sheet", &resources);
	EXPECT_EQ(6, again.get_frame_count());
	// Another sprite on the same image needs no disk either.
	CL_Sprite row(no_window, "Game/spr_sheet_row", &resources);
	EXPECT_EQ(3, row.get_frame_count());
}

// The sprite is assigned from one built on a manager that then goes out of scope, and it still
// draws its red frame, so it holds its frames without the manager. A default sprite is null.
TEST_F(ResourceFiles, SpriteOutlivesItsResourceManager)
{
	CL_Sprite sprite;
	EXPECT_TRUE(sprite.is_null());
	{
		CL_ResourceManager local;
		local.load(dir.file("res.xml"));
		sprite = CL_Sprite(no_window, "Game/Inner/spr_nested", &local);
	}
	CL_DisplayWindow window = make_headless_window(16, 16);
	CL_GraphicContext gc = window.get_gc();
	gc.clear(CL_Colorf::black);
	sprite.draw(gc, 1, 1);
	EXPECT_EQ(0xFFFF0000u, gc.read_pixels()[1 * 16 + 1]);
}

TEST_F(ResourceFiles, FramePastTheEndIsRefused)
{
	CL_Sprite sprite(no_window, "Game/spr_sheet", &resources);
	sprite.set_frame(5);
	// Frame 6 is one past the last of 6. The message names the id, the document and the valid
	// range, and the failed call leaves the current frame at 5.
	std::string message = error_of([&] { sprite.set_frame(6); });
	for (const std::string &part : {std::string("'Game/spr_sheet'"), dir.file("res.xml"), std::string("no frame 6"),
			 std::string("6 frames (0 to 5)")})
		EXPECT_NE(std::string::npos, message.find(part)) << "\"" << message << "\" lacks \"" << part << "\"";
	EXPECT_EQ(5, sprite.get_current_frame());
	EXPECT_THROW(sprite.set_frame(99), CL_Exception);

	CL_Sprite null_sprite;
	// A null sprite has no frames, so even frame 0 is refused.
	EXPECT_THROW(null_sprite.set_frame(0), CL_Exception);
}
