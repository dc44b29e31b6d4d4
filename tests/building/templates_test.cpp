// Each template against its drawn shape: the pictures are written out here
// independently of the cell lists in the templates.
#include "building/block_templates.h"
#include "building/building.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Turns each template class into a plain function pointer so the table below can hold one factory
// per case; each call gives a new heap block that the test deletes once its checks pass.
template <class T>
BuildingBlock *make()
{
	return new T();
}

// The picture's shape sets how many parts the block must have: 10 rows means four parts, 5 rows of
// 11 characters means two, and 5 rows of 5 means one.
struct TemplateCase
{
	const char *name;
	BuildingBlock *(*factory)();
	int tile_value;
	// The number of '#' cells in the picture, counted by hand, so a miscounted drawing or a
	// miscounted entry shows as a mismatch.
	int solid_tiles;
	std::vector<std::string> picture; // '#' solid, '.' empty; parts side by side, a blank between
};

// Googletest calls this to print a parameter in its failure messages, so a failing case shows its
// name instead of the struct's bytes.
void PrintTo(const TemplateCase &c, std::ostream *os)
{
	*os << c.name;
}

// Each entry pairs a floor type with a drawing. For example, SingleBlock4 draws 2, 1 and 2 solid
// cells in its middle rows, which gives its count of 5.
const TemplateCase template_cases[] = {
	{"QuadBlock1", make<QuadBlock1>, FLOOR_SOLID_4, 28,
		{"..... .....",
		"....# #....",
		"....# #....",
		"....# #....",
		".#### ####.",
		".#### ####.",
		"....# #....",
		"....# #....",
		"....# #....",
		"..... ....."}},
	{"QuadBlock2", make<QuadBlock2>, FLOOR_SOLID_4, 44,
		{"..... .....",
		".##.# #.##.",
		".##.# #.##.",
		"....# #....",
		".#### ####.",
		".#### ####.",
		"....# #....",
		".##.# #.##.",
		".##.# #.##.",
		"..... ....."}},
	{"QuadBlock3", make<QuadBlock3>, FLOOR_SOLID_4, 64,
		{"..... .....",
		".#### ####.",
		".#### ####.",
		".#### ####.",
		".#### ####.",
		".#### ####.",
		".#### ####.",
		".#### ####.",
		".#### ####.",
		"..... ....."}},
	{"QuadBlock4", make<QuadBlock4>, FLOOR_SOLID_4, 44,
		{"..... .....",
		".#### #.##.",
		".#### #.##.",
		".##.. ..##.",
		".##.. ..##.",
		".##.. ..##.",
		".##.. ..##.",
		".##.# ####.",
		".##.# ####.",
		"..... ....."}},
	{"QuadBlock5", make<QuadBlock5>, FLOOR_SOLID_4, 24,
		{"..... .....",
		".###. .###.",
		".#... ...#.",
		".#... ...#.",
		"....# #....",
		"....# #....",
		".#... ...#.",
		".#... ...#.",
		".###. .###.",
		"..... ....."}},
	{"QuadBlock6", make<QuadBlock6>, FLOOR_SOLID_4, 16,
		{"..... .....",
		".#... ...#.",
		"..#.. ..#..",
		"...#. .#...",
		"....# #....",
		"....# #....",
		"...#. .#...",
		"..#.. ..#..",
		".#... ...#.",
		"..... ....."}},
	{"QuadBlock7", make<QuadBlock7>, FLOOR_SOLID_4, 20,
		{"..... .....",
		"..#.. ..#..",
		"..#.. .###.",
		"..#.. ..#..",
		"..#.. ..#..",
		"..#.. ..#..",
		"..#.. ..#..",
		".###. ..#..",
		"..#.. ..#..",
		"..... ....."}},
	{"DoubleBlock1", make<DoubleBlock1>, FLOOR_SOLID_2, 10,
		{"..... .....",
		"..### ###..",
		"..#.. ..#..",
		"..#.. ..#..",
		"..... ....."}},
	{"DoubleBlock2", make<DoubleBlock2>, FLOOR_SOLID_2, 14,
		{"..... .....",
		".##.# ###..",
		".##.# ..#..",
		".##.# ..#..",
		"..... ....."}},
	{"DoubleBlock3", make<DoubleBlock3>, FLOOR_SOLID_2, 24,
		{"..... .....",
		".#### ####.",
		".#### ####.",
		".#### ####.",
		"..... ....."}},
	{"DoubleBlock4", make<DoubleBlock4>, FLOOR_SOLID_2, 18,
		{"..... .....",
		".#### ####.",
		".##.. ..##.",
		".##.# #.##.",
		"..... ....."}},
	{"DoubleBlock5", make<DoubleBlock5>, FLOOR_SOLID_1, 16,
		{"..... .....",
		".#### ####.",
		"..... .....",
		".#### ####.",
		"..... ....."}},
	{"DoubleBlock6", make<DoubleBlock6>, FLOOR_SOLID_3, 8,
		{"..... .....",
		"..... .....",
		".#### ####.",
		"..... .....",
		"..... ....."}},
	{"SingleBlock1", make<SingleBlock1>, FLOOR_SOLID_2, 9,
		{".....",
		".###.",
		".###.",
		".###.",
		"....."}},
	{"SingleBlock2", make<SingleBlock2>, FLOOR_SOLID_3, 4,
		{".....",
		"..#..",
		"..#..",
		"..#..",
		"..#.."}},
	{"SingleBlock3", make<SingleBlock3>, FLOOR_SOLID_3, 6,
		{"...#.",
		"...##",
		".....",
		"##...",
		".#..."}},
	{"SingleBlock4", make<SingleBlock4>, FLOOR_SOLID_4, 5,
		{".....",
		".#.#.",
		"..#..",
		".#.#.",
		"....."}},
	{"SingleBlock5", make<SingleBlock5>, FLOOR_SOLID_4, 5,
		{".....",
		"..#..",
		".###.",
		"..#..",
		"....."}},
	{"SingleBlock6", make<SingleBlock6>, FLOOR_SOLID_1, 7,
		{".#.#.",
		".#.#.",
		".###.",
		".....",
		"....."}},
};

// One picture row from two parts (or one), in the form of the table above.
std::string picture_row(const FloorTile *left, const FloorTile *right, int y, int tile_value)
{
	// A tile of any other non-empty type becomes '?', so a wrong floor type fails the picture
	// comparison instead of passing as solid.
	auto cell = [tile_value](const FloorTile &tile) {
		if (tile.get_type() == FLOOR_EMPTY)
			return '.';
		return tile.get_type() == tile_value ? '#' : '?';
	};
	std::string row;
	// Parts are read as 5 by 5 in row order, so cell (x, y) is at y*5+x. For example, x=1, y=2 is
	// index 11.
	for (int x = 0; x < 5; x++)
		row += cell(left[y * 5 + x]);
	// With no right part the row stays at 5 characters, matching the one-part pictures.
	if (right)
	{
		row += ' ';
		for (int x = 0; x < 5; x++)
			row += cell(right[y * 5 + x]);
	}
	return row;
}

class TemplateTest : public ::testing::TestWithParam<TemplateCase>
{
};

TEST_P(TemplateTest, MatchesItsPicture)
{
	const TemplateCase &c = GetParam();
	BuildingBlock *block = c.factory();
	ASSERT_NE(block->get_center(), nullptr);

	std::vector<std::string> built;
	// For four parts, the top five rows pair center with east, and the bottom five pair south with
	// south-east.
	if (c.picture.size() == 10)
	{
		ASSERT_NE(block->get_east(), nullptr);
		ASSERT_NE(block->get_south(), nullptr);
		ASSERT_NE(block->get_south_east(), nullptr);
		for (int y = 0; y < 5; y++)
			built.push_back(picture_row(block->get_center(), block->get_east(), y, c.tile_value));
		for (int y = 0; y < 5; y++)
			built.push_back(picture_row(block->get_south(), block->get_south_east(), y, c.tile_value));
	}
	else if (c.picture[0].size() == 11)
	{
		ASSERT_NE(block->get_east(), nullptr);
		EXPECT_EQ(block->get_south(), nullptr);
		EXPECT_EQ(block->get_south_east(), nullptr);
		for (int y = 0; y < 5; y++)
			built.push_back(picture_row(block->get_center(), block->get_east(), y, c.tile_value));
	}
	else
	{
		EXPECT_EQ(block->get_east(), nullptr);
		EXPECT_EQ(block->get_south(), nullptr);
		EXPECT_EQ(block->get_south_east(), nullptr);
		for (int y = 0; y < 5; y++)
			built.push_back(picture_row(block->get_center(), nullptr, y, c.tile_value));
	}
	// Comparing the whole vector makes googtest print both pictures when they differ.
	EXPECT_EQ(built, c.picture);

	// The count is taken from the built rows. Once they equal the picture, this also checks the
	// table's solid_tiles against its own drawing.
	int solid = 0;
	for (const std::string &row : built)
		for (char ch : row)
			solid += ch == '#';
	EXPECT_EQ(solid, c.solid_tiles);
	delete block;
}

// The name lambda gives each instance its template's name, for example
// AllNineteen/TemplateTest.MatchesItsPicture/QuadBlock1. The table has 7 quad, 6 double and 6
// single cases.
INSTANTIATE_TEST_SUITE_P(AllNineteen, TemplateTest, ::testing::ValuesIn(template_cases),
	[](const ::testing::TestParamInfo<TemplateCase> &info) { return std::string(info.param.name); });

// A block made while the program's statics are still being initialised,
// before main: the templates are constant data, there from the start, so it
// gets every part and every solid tile.
struct MadeBeforeMain
{
	int parts = 0;
	int solid = 0;
	// Runs during static initialisation of this file, before main. Absent parts are skipped, so a
	// block missing parts shows as a count below 4.
	MadeBeforeMain()
	{
		QuadBlock1 block;
		for (const FloorTile *part : {block.get_center(), block.get_east(), block.get_south(), block.get_south_east()})
		{
			if (!part)
				continue;
			parts++;
			for (int i = 0; i < BLOCK_PART_TILES; i++)
				solid += part[i].get_type() == FLOOR_SOLID_4;
		}
	}
};
// A namespace-scope const object, so its constructor runs before any test does.
const MadeBeforeMain made_before_main;

TEST(TemplateBlockTest, ABlockMadeBeforeMainHasItsParts)
{
	EXPECT_EQ(made_before_main.parts, 4);
	// 28 is the solid count that the QuadBlock1 table entry also expects.
	EXPECT_EQ(made_before_main.solid, 28);
}

// A template of its own: each part written from its own list, with the
// template's floor type; parts after the listed ones are absent.
TEST(TemplateBlockTest, EachPartIsWrittenFromItsOwnList)
{
	// The floor type, then one list of {x, y} cells for each part in order: center, east, south.
	const BlockTemplate three_parts = {FLOOR_SOLID_1, {{{0, 0}}, {{1, 0}, {1, 2}}, {{4, 4}}}};
	TemplateBlock block(three_parts);
	const FloorTile *parts[3] = {block.get_center(), block.get_east(), block.get_south()};
	// These are the listed cells as indexes: {1, 2} becomes 2*5+1 = 11, and {4, 4} becomes 24.
	const std::vector<int> expected_indexes[3] = {{0}, {1, 11}, {24}};
	for (int p = 0; p < 3; p++)
	{
		ASSERT_NE(parts[p], nullptr) << p;
		for (int i = 0; i < 25; i++)
		{
			bool listed = std::count(expected_indexes[p].begin(), expected_indexes[p].end(), i) > 0;
			// Every cell not listed must be empty, so a stray write into any part fails at its
			// part and index, which are both streamed into the message.
			EXPECT_EQ(parts[p][i].get_type(), listed ? FLOOR_SOLID_1 : FLOOR_EMPTY) << p << " " << i;
		}
	}
	// Only three lists are given, so the fourth part must not exist.
	EXPECT_EQ(block.get_south_east(), nullptr);
}
} // namespace
