#include "building/building.h"
#include "building/building_block.h"
#include "support/scripted_rand.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace
{
// ---------------------------------------------------------------- index maps

TEST(IndexMapTest, SampleEntries)
{
	const int before[] = {0, 1, 2, 4, 5, 7, 12, 20, 24};
	const int after90[] = {20, 15, 10, 0, 21, 11, 12, 24, 4};
	const int after180[] = {24, 23, 22, 20, 19, 17, 12, 4, 0};
	const int after270[] = {4, 9, 14, 24, 3, 13, 12, 0, 20};
	std::map<int, int> map90 = make_matrix_map90();
	std::map<int, int> map180 = make_matrix_map180();
	std::map<int, int> map270 = make_matrix_map270();
	for (int i = 0; i < 9; i++)
	{
		EXPECT_EQ(map90.at(before[i]), after90[i]) << before[i];
		EXPECT_EQ(map180.at(before[i]), after180[i]) << before[i];
		EXPECT_EQ(map270.at(before[i]), after270[i]) << before[i];
	}
}

TEST(IndexMapTest, EachIsOneToOneAndTheyCompose)
{
	std::map<int, int> map90 = make_matrix_map90();
	std::map<int, int> map180 = make_matrix_map180();
	std::map<int, int> map270 = make_matrix_map270();
	ASSERT_EQ(map90.size(), 25u);
	ASSERT_EQ(map180.size(), 25u);
	ASSERT_EQ(map270.size(), 25u);
	for (int k = 0; k < 25; k++)
	{
		EXPECT_EQ(map90.at(map90.at(k)), map180.at(k)) << k;
		EXPECT_EQ(map270.at(map90.at(k)), k) << k;
	}
}

// ---------------------------------------------------------------- whole-block turns

// Every cell of the block's 10 x 10 frame carries its own id, so that after a
// turn each tile can be found again. Absent parts have no cells.
const int ID_BASE = 100;

int cell_id(int x, int y)
{
	return ID_BASE + y * 10 + x;
}

FloorTile *numbered_part(int part_x, int part_y)
{
	FloorTile *part = new FloorTile[BLOCK_PART_TILES];
	for (int y = 0; y < 5; y++)
		for (int x = 0; x < 5; x++)
			part[y * 5 + x] = FloorTile(cell_id(part_x + x, part_y + y));
	return part;
}

BuildingBlock *numbered_block(bool center, bool east, bool south, bool south_east)
{
	BuildingBlock *block = new BuildingBlock();
	block->set_parts(center ? numbered_part(0, 0) : nullptr, east ? numbered_part(5, 0) : nullptr,
		south ? numbered_part(0, 5) : nullptr, south_east ? numbered_part(5, 5) : nullptr);
	return block;
}

// Where each id lies now: id -> block cell.
std::map<int, std::pair<int, int>> cells_by_id(const BuildingBlock &block)
{
	std::map<int, std::pair<int, int>> found;
	const FloorTile *parts[4] = {block.get_center(), block.get_east(), block.get_south(), block.get_south_east()};
	const int offset_x[4] = {0, 5, 0, 5};
	const int offset_y[4] = {0, 0, 5, 5};
	for (int p = 0; p < 4; p++)
	{
		if (!parts[p])
			continue;
		for (int y = 0; y < 5; y++)
			for (int x = 0; x < 5; x++)
				found[parts[p][y * 5 + x].get_type()] = {offset_x[p] + x, offset_y[p] + y};
	}
	return found;
}

std::string slots(const BuildingBlock &block)
{
	std::string s;
	s += block.get_center() ? "C" : "-";
	s += block.get_east() ? "E" : "-";
	s += block.get_south() ? "S" : "-";
	s += block.get_south_east() ? "X" : "-";
	return s;
}

struct TurnCase
{
	const char *name;
	bool east, south, south_east; // center is present in every case
	int quarter_turns;
	const char *slots_after;
	// Block cell (x, y) before the turn goes to this cell.
	std::pair<int, int> (*moved)(int x, int y);
};

void PrintTo(const TurnCase &c, std::ostream *os)
{
	*os << c.name;
}

const TurnCase turn_cases[] = {
	{"Quad90", true, true, true, 1, "CESX", [](int x, int y) { return std::make_pair(y, 9 - x); }},
	{"Quad180", true, true, true, 2, "CESX", [](int x, int y) { return std::make_pair(9 - x, 9 - y); }},
	{"Quad270", true, true, true, 3, "CESX", [](int x, int y) { return std::make_pair(9 - y, x); }},
	{"Double90", true, false, false, 1, "C-S-", [](int x, int y) { return std::make_pair(y, 9 - x); }},
	// A half turn keeps the strip along the top: turned in its own place.
	{"Double180", true, false, false, 2, "CE--", [](int x, int y) { return std::make_pair(9 - x, 4 - y); }},
	// Three quarters move the strip to the right column: the center slot empties.
	{"Double270", true, false, false, 3, "-E-X", [](int x, int y) { return std::make_pair(9 - y, x); }},
	{"Single90", false, false, false, 1, "C---", [](int x, int y) { return std::make_pair(y, 4 - x); }},
	{"Single180", false, false, false, 2, "C---", [](int x, int y) { return std::make_pair(4 - x, 4 - y); }},
	{"Single270", false, false, false, 3, "C---", [](int x, int y) { return std::make_pair(4 - y, x); }},
};

class TurnTest : public ::testing::TestWithParam<TurnCase>
{
};

TEST_P(TurnTest, MovesEveryCellOfTheBlock)
{
	const TurnCase &c = GetParam();
	BuildingBlock *block = numbered_block(true, c.east, c.south, c.south_east);
	std::map<int, std::pair<int, int>> before = cells_by_id(*block);
	if (c.quarter_turns == 1)
		block->rotate90();
	else if (c.quarter_turns == 2)
		block->rotate180();
	else
		block->rotate270();

	EXPECT_EQ(slots(*block), c.slots_after);
	std::map<int, std::pair<int, int>> after = cells_by_id(*block);
	ASSERT_EQ(after.size(), before.size());
	for (const auto &entry : before)
	{
		ASSERT_EQ(after.count(entry.first), 1u) << entry.first;
		EXPECT_EQ(after[entry.first], c.moved(entry.second.first, entry.second.second))
			<< "cell (" << entry.second.first << ", " << entry.second.second << ")";
	}
	delete block;
}

INSTANTIATE_TEST_SUITE_P(Blocks, TurnTest, ::testing::ValuesIn(turn_cases),
	[](const ::testing::TestParamInfo<TurnCase> &info) { return std::string(info.param.name); });

TEST(TurnTest, BlockWithoutPartsStaysEmpty)
{
	BuildingBlock block;
	block.rotate90();
	block.rotate180();
	block.rotate270();
	EXPECT_EQ(slots(block), "----");
}

TEST(TurnTest, RandomTurnDrawsOnceAndZeroKeepsTheArrays)
{
	BuildingBlock *block = numbered_block(true, true, false, false);
	FloorTile *center = block->get_center();
	FloorTile *east = block->get_east();
	{
		ScriptedRand script({4}); // 4 % 4 = 0: no turn
		block->rotate_random();
		EXPECT_EQ(script.used(), 1);
	}
	EXPECT_EQ(block->get_center(), center);
	EXPECT_EQ(block->get_east(), east);

	{
		ScriptedRand script({7}); // 7 % 4 = 3: three quarters
		block->rotate_random();
		EXPECT_EQ(script.used(), 1);
		EXPECT_EQ(script.overrun(), 0);
	}
	EXPECT_EQ(slots(*block), "-E-X");
	delete block;
}

// ---------------------------------------------------------------- half-turn part exchange

struct SwapCase
{
	const char *name;
	const char *before; // slots present: C center, E east, S south, X south_east
	const char *after;  // where each part went, by its letter
};

void PrintTo(const SwapCase &c, std::ostream *os)
{
	*os << c.name;
}

// The five cases are tried in order; the first that matches acts.
const SwapCase swap_cases[] = {
	{"OnlySouthGoesSouthEast", "--S-", "---S"},       // case 1 (also fits none later)
	{"BottomRowSwaps", "--SX", "--XS"},               // case 1
	{"OnlySouthEastGoesSouth", "---X", "--X-"},       // case 1 before case 4
	{"LeftColumnSwaps", "C-S-", "S-C-"},              // case 2
	{"OnlyCenterGoesSouth", "C---", "--C-"},          // case 2 before case 3
	{"TopRowSwaps", "CE--", "EC--"},                  // case 3
	{"OnlyEastGoesCenter", "-E--", "E---"},           // case 3 before case 4
	{"RightColumnSwaps", "-E-X", "-X-E"},             // case 4
	{"AllFourCrossOver", "CESX", "XSEC"},             // case 5
	{"ThreePartsStay", "CES-", "CES-"},               // no case
	{"DiagonalStays", "C--X", "C--X"},                // no case
	{"OtherDiagonalStays", "-ES-", "-ES-"},           // no case
};

class SwapTest : public ::testing::TestWithParam<SwapCase>
{
};

TEST_P(SwapTest, MovesPartsByTheFirstMatchingCase)
{
	const SwapCase &c = GetParam();
	const std::string letters = "CESX";
	FloorTile *parts[4] = {nullptr, nullptr, nullptr, nullptr};
	std::map<FloorTile *, char> name_of;
	for (int i = 0; i < 4; i++)
	{
		if (c.before[i] != '-')
		{
			parts[i] = new FloorTile[BLOCK_PART_TILES];
			name_of[parts[i]] = letters[i];
		}
	}
	BuildingBlock block;
	block.set_parts(parts[0], parts[1], parts[2], parts[3]);
	block.swap_parts180();
	FloorTile *now[4] = {block.get_center(), block.get_east(), block.get_south(), block.get_south_east()};
	std::string after;
	for (FloorTile *part : now)
		after += part ? name_of[part] : '-';
	EXPECT_EQ(after, c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwapTest, ::testing::ValuesIn(swap_cases),
	[](const ::testing::TestParamInfo<SwapCase> &info) { return std::string(info.param.name); });

TEST(SwapTest, HalfTurnOfCenterAloneRunsNoExchange)
{
	// swap_parts180 alone would move a lone center to south (case 2); the
	// turn itself doesn't run the exchange for it.
	BuildingBlock *block = numbered_block(true, false, false, false);
	block->rotate180();
	EXPECT_EQ(slots(*block), "C---");
	delete block;
}

TEST(SwapTest, HalfTurnKeepsThreePartsInTheirSlotsTurnedInside)
{
	BuildingBlock *block = numbered_block(true, true, true, false);
	block->rotate180();
	EXPECT_EQ(slots(*block), "CES-");
	// Each part turned in its own place: its top-left tile is now its bottom-right.
	EXPECT_EQ(block->get_center()[24].get_type(), cell_id(0, 0));
	EXPECT_EQ(block->get_east()[24].get_type(), cell_id(5, 0));
	EXPECT_EQ(block->get_south()[24].get_type(), cell_id(0, 5));
	delete block;
}

TEST(SwapTest, HalfTurnOfLoneSouthEndsInSouthEast)
{
	BuildingBlock block;
	FloorTile *south = new FloorTile[BLOCK_PART_TILES];
	south[0] = FloorTile(FLOOR_SOLID_2);
	block.set_parts(nullptr, nullptr, south, nullptr);
	block.rotate180();
	EXPECT_EQ(slots(block), "---X");
	EXPECT_EQ(block.get_south_east()[24].get_type(), FLOOR_SOLID_2);
}
} // namespace
