// The resource loader's rules for bad documents: numbers read strictly, grids
// that must fit their image, frame lists that can't run away, nesting without
// recursion, only regular files opened, every id defined once.
#include "sdk_test_support.h"

#include "sdk/sdk_impl.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

// Reports each fragment missing from the message, along with the context and the whole message; it
// checks only presence, not order.
void expect_parts(const std::string &message, const std::vector<std::string> &parts, const std::string &context)
{
	for (const std::string &part : parts)
		EXPECT_NE(std::string::npos, message.find(part)) << context << ": \"" << message << "\" lacks \"" << part << "\"";
}

// Every body sits in a section named Game, so a sprite named spr gets the id Game/spr.
std::string document(const std::string &body)
{
	return "<?xml version=\"1.0\"?>\n<resources>\n<section name=\"Game\">\n" + body + "\n</section>\n</resources>\n";
}

// Builds sprite spr on sheet.png, the 24 x 16 image written in SetUp, with the given grid
// attributes.
std::string grid_sprite(const std::string &grid_attributes)
{
	return "<sprite name=\"spr\"><image file=\"sheet.png\"><grid " + grid_attributes + "/></image></sprite>";
}
} // namespace

// sdk_parse_int_pair accepts exactly two decimal ints, separated by a comma, each optionally
// surrounded by spaces. It refuses a value outside int (2147483648 is INT_MAX + 1), trailing text,
// a third value, a missing half, a plus sign, hex or a fraction. 4294967304 is 2^32 + 8, so a
// reading that wrapped to 32 bits would give 8. INT_MIN is written as -2147483647 - 1 because the
// literal 2147483648 doesn't fit in an int.
TEST(ResourceNumbers, PairsAreReadStrictly)
{
	struct Case
	{
		const char *text;
		bool ok;
		int a, b;
	};
	const Case cases[] = {
		{"8,8", true, 8, 8},
		{" 8 , 16 ", true, 8, 16},
		{"-3,0", true, -3, 0},
		{"2147483647,-2147483648", true, 2147483647, -2147483647 - 1},
		{"2147483648,1", false, 0, 0},
		{"1,-2147483649", false, 0, 0},
		{"4294967304,8", false, 0, 0},
		{"99999999999999999999,1", false, 0, 0},
		{"8,8x", false, 0, 0},
		{"8x,8", false, 0, 0},
		{"8,8,8", false, 0, 0},
		{"8", false, 0, 0},
		{"8,", false, 0, 0},
		{",8", false, 0, 0},
		{"", false, 0, 0},
		{"eight,8", false, 0, 0},
		{"8.5,8", false, 0, 0},
		{"0x10,8", false, 0, 0},
		{"+8,8", false, 0, 0},
		{"8 8", false, 0, 0},
	};
	for (const Case &c : cases)
	{
		// a and b are compared only on success, so what a failed parse leaves in them is not
		// checked.
		int a = 0, b = 0;
		EXPECT_EQ(c.ok, sdk_parse_int_pair(c.text, a, b)) << "\"" << c.text << "\"";
		if (c.ok)
		{
			EXPECT_EQ(c.a, a) << c.text;
			EXPECT_EQ(c.b, b) << c.text;
		}
	}
}

class BadDocuments : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// A solid 24 x 16 sheet; the "24 x 16" in the expected messages is this size.
		write_png(dir.file("sheet.png"), 24, 16, [](int, int) { return 0xFF0000FFu; });
	}

	// Loads the document and makes Game/spr; the message of the error raised.
	std::string error_making_sprite(const std::string &xml)
	{
		// Both load and the sprite constructor run inside error_of, so an error raised by either
		// one is returned as the message.
		dir.write("res.xml", xml);
		return error_of([&] {
			CL_ResourceManager resources;
			resources.load(dir.file("res.xml"));
			CL_GraphicContext no_window;
			CL_Sprite sprite(no_window, "Game/spr", &resources);
		});
	}

	TempDir dir;
};

TEST_F(BadDocuments, BadGridsAreRefusedNamingSpriteAndFile)
{
	struct Case
	{
		std::string grid;
		std::vector<std::string> parts;
	};
	// The wrap-round cases pick products that overflow a 32-bit int: array 536870912 × size 8 is
	// 2^32, which wraps to 0, as does size 1073741824 × 4. 268435457 × 8 passes INT_MAX. Plain
	// misfits report the extent they need: size 8,8, array 3,1 and spacing 1,0 give a width of 26
	// against 24, hence "26 x 8".
	const Case cases[] = {
		// Numbers that do not fit an int, or are not numbers.
		{R"(size="4294967304,8")", {"bad size", "4294967304,8"}},
		{R"(size="8,8" array="4294967297,1")", {"bad array"}},
		{R"(size="8,8" pos="99999999999,0")", {"bad pos"}},
		{R"(size="8,8" spacing="0,-4294967296")", {"bad spacing"}},
		{R"(size="8,8junk")", {"bad size"}},
		{R"(size="8,8" array="3,2 and more")", {"bad array"}},
		{R"(size="8;8")", {"bad size"}},
		{R"(array="3,2")", {"has no size"}},
		// Negative or zero where it means nothing.
		{R"(size="0,8")", {"bad size", "at least 1"}},
		{R"(size="8,-8")", {"bad size"}},
		{R"(size="8,8" array="0,1")", {"bad array"}},
		{R"(size="8,8" array="-3,-2")", {"bad array"}},
		{R"(size="8,8" pos="-8,0")", {"bad pos", "at least 0"}},
		{R"(size="8,8" array="3,1" spacing="-8,0")", {"bad spacing"}},
		// Grids that would wrap round in int arithmetic, or just do not fit.
		{R"(size="8,8" array="536870912,1")", {"reaches past", "24 x 16"}},
		{R"(size="1073741824,8" array="4,1")", {"reaches past"}},
		{R"(size="8,8" array="1,268435457")", {"reaches past"}},
		{R"(size="1,1" pos="2147483647,0")", {"reaches past"}},
		{R"(size="1,1" array="2,1" spacing="2147483647,0")", {"reaches past"}},
		{R"(size="2147483647,2147483647" array="2147483647,2147483647" spacing="2147483647,2147483647" pos="2147483647,2147483647")",
			{"reaches past"}},
		{R"(size="8,8" array="3,1" spacing="1,0")", {"reaches past", "26 x 8"}},
		{R"(size="8,8" pos="17,0")", {"reaches past"}},
		{R"(size="8,17")", {"reaches past"}},
	};
	for (const Case &c : cases)
	{
		std::string message = error_making_sprite(document(grid_sprite(c.grid)));
		std::vector<std::string> parts = c.parts;
		// Every refusal must also name the sprite id and the document's path.
		parts.push_back("'Game/spr'");
		parts.push_back(dir.file("res.xml"));
		expect_parts(message, parts, c.grid);
	}
}

// The frame count is the product of the array, or 1 without one. size 1,1 at pos 23,15 is exactly
// the bottom-right pixel, and array 24,16 of 1 x 1 cells covers the sheet exactly with 384 frames.
TEST_F(BadDocuments, GridsThatFitLoad)
{
	struct Case
	{
		std::string grid;
		int frames;
	};
	const Case cases[] = {
		{R"(size="8,8" array="3,2")", 6},
		{R"(size=" 8 , 8 " array=" 3 , 2 ")", 6},
		{R"(size="7,8" array="3,2" spacing="1,0")", 6},
		{R"(size="24,16")", 1},
		{R"(size="1,1" pos="23,15")", 1},
		{R"(size="1,1" array="24,16")", 384},
	};
	for (const Case &c : cases)
	{
		dir.write("res.xml", document(grid_sprite(c.grid)));
		CL_ResourceManager resources;
		resources.load(dir.file("res.xml"));
		CL_GraphicContext no_window;
		CL_Sprite sprite(no_window, "Game/spr", &resources);
		EXPECT_EQ(c.frames, sprite.get_frame_count()) << c.grid;
	}
}

TEST_F(BadDocuments, FrameListsCannotRunAway)
{
	write_png(dir.file("big.png"), 300, 300, [](int, int) { return 0xFF00FF00u; });
	// 300 × 300 one-pixel cells make 90000 frames, past the 65536 limit.
	std::string grid = R"(<sprite name="spr"><image file="big.png"><grid size="1,1" array="300,300"/></image></sprite>)";
	expect_parts(error_making_sprite(document(grid)), {"'Game/spr'", "more than 65536 frames", dir.file("res.xml")},
		"300 x 300 frames");

	// Many images of one frame each: the same limit.
	std::string many = "<sprite name=\"spr\">";
	// 65537 images of one frame each are one past the limit, so it counts frames over all images
	// of a sprite, not per grid.
	for (int i = 0; i < 65537; ++i)
		many += "<image file=\"sheet.png\"/>";
	many += "</sprite>";
	expect_parts(error_making_sprite(document(many)), {"'Game/spr'", "more than 65536 frames"}, "65537 images");
}

TEST_F(BadDocuments, SectionsNestUpToTheLimit)
{
	// Wraps spr in depth sections, then closes them and adds a sprite at the root. Finding "top"
	// shows the loader is back at the root after unwinding every level.
	auto nested = [](int depth) {
		std::string xml = "<?xml version=\"1.0\"?><resources>";
		for (int i = 0; i < depth; ++i)
			xml += "<section name=\"s\">";
		xml += "<sprite name=\"spr\"><image file=\"sheet.png\"/></sprite>";
		for (int i = 0; i < depth; ++i)
			xml += "</section>";
		return xml + "<sprite name=\"top\"><image file=\"sheet.png\"/></sprite></resources>";
	};
	dir.write("ok.xml", nested(SDK_MAX_SECTION_DEPTH));
	CL_ResourceManager resources;
	resources.load(dir.file("ok.xml"));
	std::string id;
	// At the deepest allowed level the id is "s/" repeated once per section, followed by spr.
	for (int i = 0; i < SDK_MAX_SECTION_DEPTH; ++i)
		id += "s/";
	EXPECT_TRUE(resources.resource_exists(id + "spr"));
	EXPECT_TRUE(resources.resource_exists("top"));

	// One level past the limit and 200000 levels both give the same refusal, so it holds far past
	// the boundary as well as at it.
	for (int depth : {SDK_MAX_SECTION_DEPTH + 1, 200000})
	{
		dir.write("deep.xml", nested(depth));
		CL_ResourceManager deep;
		std::string message = error_of([&] { deep.load(dir.file("deep.xml")); });
		expect_parts(message, {dir.file("deep.xml"), "nested deeper than 64 levels"}, std::to_string(depth));
	}
}

TEST_F(BadDocuments, LongIdsAreRefused)
{
	// Each 600-character name is under 1024 on its own, but the nested id of 600 + 1 + 600 + 1 + 3
	// = 1205 characters is past it. The sprite has no image, so the refusal comes from load
	// itself.
	std::string name(600, 'n');
	std::string xml = "<?xml version=\"1.0\"?><resources><section name=\"" + name + "\"><section name=\"" + name +
		"\"><sprite name=\"spr\"/></section></section></resources>";
	dir.write("long.xml", xml);
	CL_ResourceManager resources;
	expect_parts(error_of([&] { resources.load(dir.file("long.xml")); }), {dir.file("long.xml"), "longer than 1024"},
		"long id");
}

TEST_F(BadDocuments, AnIdDefinedTwiceIsRefused)
{
	const std::string sprite = "<sprite name=\"spr\"><image file=\"sheet.png\"/></sprite>";
	dir.write("twice.xml", document(sprite + "<surface name=\"spr\" file=\"sheet.png\"/>"));
	CL_ResourceManager resources;
	expect_parts(error_of([&] { resources.load(dir.file("twice.xml")); }),
		{"'Game/spr'", "defined twice", dir.file("twice.xml")}, "one document");
	// A refused document adds nothing: even the first definition of the id is absent.
	EXPECT_FALSE(resources.resource_exists("Game/spr"));

	// Two sections of the same name merge; a name in both is still twice.
	dir.write("merged.xml", "<resources><section name=\"A\">" + sprite + "</section><section name=\"A\">" + sprite +
		"</section></resources>");
	// The same manager is used again after its failed load.
	expect_parts(error_of([&] { resources.load(dir.file("merged.xml")); }), {"'A/spr'", "defined twice"}, "merged");

	// A second document may not define an id of the first; the first stays whole.
	dir.write("first.xml", document(sprite));
	// other comes before the duplicate, yet Game/other is absent below, so the whole second
	// document is dropped, not just the entries after the clash.
	dir.write("second.xml", document("<sprite name=\"other\"/>" + sprite));
	CL_ResourceManager both;
	both.load(dir.file("first.xml"));
	expect_parts(error_of([&] { both.load(dir.file("second.xml")); }),
		{"'Game/spr'", dir.file("second.xml"), "already defined in '" + dir.file("first.xml") + "'"}, "two documents");
	EXPECT_TRUE(both.resource_exists("Game/spr"));
	EXPECT_FALSE(both.resource_exists("Game/other"));
	CL_GraphicContext no_window;
	EXPECT_EQ(1, CL_Sprite(no_window, "Game/spr", &both).get_frame_count());

	// The same document loaded again, by another path too, is taken once.
	both.load(dir.file("first.xml"));
	// The path differs in its text ("/./"), yet the count stays 1, so a document already loaded is
	// recognised by more than the literal path and adds nothing again without raising.
	both.load(dir.path() + "/./first.xml");
	EXPECT_EQ(1u, both.get_resource_names().size());
}

// FIFOs, device files and a directory are refused as "not a regular file", both as images and as
// documents. A FIFO with no writer would block on open, and /dev/zero never ends. A missing file
// gives the system's error text.
TEST_F(BadDocuments, OnlyRegularFilesAreOpened)
{
	// Named pipes readable and writable only by the owner, inside the temporary directory.
	ASSERT_EQ(0, mkfifo(dir.file("fifo.png").c_str(), 0600));
	ASSERT_EQ(0, mkfifo(dir.file("fifo.xml").c_str(), 0600));
	struct Case
	{
		std::string file;
		std::vector<std::string> parts;
	};
	const Case cases[] = {
		{"fifo.png", {"fifo.png", "not a regular file", "'Game/spr'"}},
		{"/dev/null", {"/dev/null", "not a regular file"}},
		{"/dev/zero", {"/dev/zero", "not a regular file"}},
		{".", {"not a regular file"}},
		{"absent.png", {"absent.png", "No such file"}},
	};
	for (const Case &c : cases)
	{
		std::string message =
			error_making_sprite(document("<sprite name=\"spr\"><image file=\"" + c.file + "\"/></sprite>"));
		expect_parts(message, c.parts, c.file);
	}

	CL_ResourceManager resources;
	expect_parts(error_of([&] { resources.load(dir.file("fifo.xml")); }), {"fifo.xml", "not a regular file"}, "fifo.xml");
	expect_parts(error_of([&] { resources.load("/dev/zero"); }), {"/dev/zero", "not a regular file"}, "/dev/zero");
}
