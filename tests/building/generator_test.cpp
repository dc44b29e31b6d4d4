/*
 * Tests the floor generator piece by piece. It covers neighbour_area's cell lists, the refusal of
 * sizes off the 5-cell grid, and invariants of whole buildings over many seeds. It also pins down
 * the exact order of rand draws and the bounded searches that place stairs and the door. Scoped
 * ScriptedRand objects set what rand returns and report used() and overrun(), while
 * reset_rand_count and rand_count count draws. Floors frees the arrays generate_floors fills when
 * it goes out of scope.
 */
#include "building/block_templates.h"
#include "building/building.h"
#include "building/building_generator.h"
#include "support/scripted_rand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <string>
#include <vector>

namespace
{
const int W = BUILDING_WIDTH;
const int H = BUILDING_HEIGHT;

// Row-major index; width defaults to the full building, and tests on other sizes pass their own.
int type_at(const FloorTile *floor, int x, int y, int width = W)
{
	return floor[y * width + x].get_type();
}

int count_of(const FloorTile *floor, int value, int width = W, int height = H)
{
	// Each comparison adds 0 or 1.
	int n = 0;
	for (int i = 0; i < width * height; i++)
		n += floor[i].get_type() == value;
	return n;
}

struct Floors
{
	FloorTile *floors[MAX_FLOORS] = {nullptr, nullptr, nullptr, nullptr};
	~Floors()
	{
		// Entries left null are fine, since delete[] on a null pointer does nothing.
		for (FloorTile *floor : floors)
			delete[] floor;
	}
};

// ---------------------------------------------------------------- neighbour_area

struct AreaCase
{
	const char *name;
	int x, y, side;
	int x_after, y_after;
	// Expected in the order returned, not sorted.
	std::list<int> indices;
};

// Test listings show a case by its name, not as a dump of its bytes.
void PrintTo(const AreaCase &c, std::ostream *os)
{
	*os << c.name;
}

// North from (7, 30) moves y to 0 and lists row 0 at x 8, 7, 6, then row 1 at x 6, 7, 8. East from
// (12, 20) moves x to 49: 1049 is 20 * 50 + 49, then rows 21 and 19, then column 48. Side 9 names
// no edge and gives the same 3 × 3 square as EDGE_NONE.
const AreaCase area_cases[] = {
	{"NorthMovesToTopRow", 7, 30, EDGE_NORTH, 7, 0, {8, 7, 6, 56, 57, 58}},
	{"EastMovesToLastColumn", 12, 20, EDGE_EAST, 49, 20, {1049, 1099, 999, 998, 1048, 1098}},
	{"WestMovesToFirstColumn", 12, 20, EDGE_WEST, 0, 20, {1000, 1050, 950, 951, 1001, 1051}},
	{"SouthMovesToLastRow", 7, 30, EDGE_SOUTH, 7, 49, {2458, 2457, 2456, 2408, 2407, 2406}},
	{"NoneIsTheSquareAround", 10, 10, EDGE_NONE, 10, 10, {459, 460, 461, 509, 510, 511, 559, 560, 561}},
	{"AnyOtherSideActsAsNone", 10, 10, 9, 10, 10, {459, 460, 461, 509, 510, 511, 559, 560, 561}},
};

class AreaTest : public ::testing::TestWithParam<AreaCase>
{
};

TEST_P(AreaTest, ListsItsCellsInOrder)
{
	const AreaCase &c = GetParam();
	int x = c.x;
	int y = c.y;
	// x and y go by pointer so the call can move them onto the chosen edge; the list is
	// heap-allocated and deleted here.
	std::list<int> *area = neighbour_area(&x, &y, W, H, c.side);
	EXPECT_EQ(*area, c.indices);
	EXPECT_EQ(x, c.x_after);
	EXPECT_EQ(y, c.y_after);
	delete area;
}

INSTANTIATE_TEST_SUITE_P(Sides, AreaTest, ::testing::ValuesIn(area_cases),
	[](const ::testing::TestParamInfo<AreaCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- sizes

TEST(FloorSizeTest, SizesOffTheBlockGridAreRefused)
{
	// 52, 48, 4 and 3 aren't multiples of 5, while 0 and -5 are multiples but still refused, so
	// the rule covers more than divisibility.
	const int sizes[][2] = {{52, 50}, {50, 48}, {4, 50}, {0, 0}, {-5, 50}, {50, 3}};
	for (const auto &size : sizes)
	{
		reset_rand_count();
		Floors f;
		try
		{
			generate_floors(size[0], size[1], f.floors);
			ADD_FAILURE() << size[0] << " x " << size[1] << " was accepted";
		}
		catch (const CL_Exception &e)
		{
			std::string expected = "not " + std::to_string(size[0]) + " x " + std::to_string(size[1]);
			EXPECT_NE(e.message.find("multiple of 5"), std::string::npos) << e.message;
			EXPECT_NE(e.message.find(expected), std::string::npos) << e.message;
		}
		// Refusal must come before any draw, so a bad size never shifts the rand sequence.
		EXPECT_EQ(rand_count(), 0) << "refused before drawing";
	}
	CL_GraphicContext gc;
	CL_ResourceManager resources;
	EXPECT_THROW(generate_building(52, 50, &resources, gc), CL_Exception);
	EXPECT_THROW(delete[] lay_out_floor(50, 52, 0, nullptr), CL_Exception);
	FloorTile floor[49];
	// A 7 × 7 size is off the grid, so place_stairs throws before it touches the 49-cell floor.
	EXPECT_THROW(place_stairs(7, 7, floor, FLOOR_STAIRS_UP), CL_Exception);
}

// ---------------------------------------------------------------- invariants over many seeds

// Checks one generated set of floors and reports what is wrong.
void check_building(int count, FloorTile **floors, const std::vector<PartPlacement> &placements, int width,
	int height)
{
	// These are ASSERTs because the later loops index floors[k] for every k below count.
	ASSERT_GE(count, 1);
	ASSERT_LE(count, MAX_FLOORS);
	for (int k = 0; k < MAX_FLOORS; k++)
		EXPECT_EQ(floors[k] != nullptr, k < count) << "floor " << k + 1;

	// Every square of every floor got exactly one part.
	int columns = width / BLOCK_SIZE;
	int rows = height / BLOCK_SIZE;
	std::vector<int> covered(MAX_FLOORS * columns * rows, 0);
	for (const PartPlacement &p : placements)
	{
		ASSERT_GE(p.floor, 0);
		ASSERT_LT(p.floor, count);
		ASSERT_GE(p.column, 0);
		ASSERT_LT(p.column, columns);
		ASSERT_GE(p.row, 0);
		ASSERT_LT(p.row, rows);
		covered[(p.floor * rows + p.row) * columns + p.column]++;
	}
	for (int k = 0; k < count; k++)
		for (int i = 0; i < columns * rows; i++)
			EXPECT_EQ(covered[k * columns * rows + i], 1) << "floor " << k + 1 << " square " << i;

	for (int k = 0; k < count; k++)
	{
		const FloorTile *floor = floors[k];
		for (int i = 0; i < width * height; i++)
			ASSERT_TRUE(floor[i].get_type() >= FLOOR_EMPTY && floor[i].get_type() <= FLOOR_STAIRS_DOWN);
		// Floor 1 has the one door, each floor but the top has one stairs up, and each floor but
		// the first has one stairs down.
		EXPECT_EQ(count_of(floor, FLOOR_ENTRANCE, width, height), k == 0 ? 1 : 0) << "floor " << k + 1;
		EXPECT_EQ(count_of(floor, FLOOR_STAIRS_UP, width, height), k < count - 1 ? 1 : 0) << "floor " << k + 1;
		EXPECT_EQ(count_of(floor, FLOOR_STAIRS_DOWN, width, height), k > 0 ? 1 : 0) << "floor " << k + 1;

		for (int y = 0; y < height; y++)
		{
			for (int x = 0; x < width; x++)
			{
				int type = type_at(floor, x, y, width);
				bool on_ring = x == 0 || y == 0 || x == width - 1 || y == height - 1;
				if (type == FLOOR_ENTRANCE)
				{
					EXPECT_TRUE(on_ring) << "door at " << x << ", " << y;
					bool corner = (x == 0 || x == width - 1) && (y == 0 || y == height - 1);
					EXPECT_FALSE(corner) << "door at " << x << ", " << y;
					// Its two neighbours along the edge and the three inside them are free.
					int side = x == 0 ? EDGE_WEST : x == width - 1 ? EDGE_EAST : y == 0 ? EDGE_NORTH : EDGE_SOUTH;
					int ax = x;
					int ay = y;
					std::list<int> *area = neighbour_area(&ax, &ay, width, height, side);
					// For a cell already on the edge, neighbour_area must leave the position
					// unchanged.
					EXPECT_EQ(ax, x);
					EXPECT_EQ(ay, y);
					for (int index : *area)
					{
						// The door's own cell is in its area but is not empty.
						if (index != y * width + x)
						{
							EXPECT_EQ(floor[index].get_type(), FLOOR_EMPTY) << "beside the door, cell " << index;
						}
					}
					delete area;
				}
				if (type == FLOOR_STAIRS_UP || type == FLOOR_STAIRS_DOWN)
				{
					// An ASSERT, because the loop below reads x ± 1 and y ± 1, which would leave
					// the floor for stairs on the ring.
					ASSERT_FALSE(on_ring) << "stairs at " << x << ", " << y;
					for (int dy = -1; dy <= 1; dy++)
					{
						for (int dx = -1; dx <= 1; dx++)
						{
							if (dx || dy)
							{
								EXPECT_EQ(type_at(floor, x + dx, y + dy, width), FLOOR_EMPTY)
									<< "beside the stairs at " << x << ", " << y;
							}
						}
					}
				}
			}
		}
	}
}

TEST(GeneratorTest, InvariantsHoldForManySeeds)
{
	int floors_seen[MAX_FLOORS + 1] = {0};
	for (unsigned seed = 1; seed <= 200; seed++)
	{
		SCOPED_TRACE("seed " + std::to_string(seed));
		srand(seed);
		Floors f;
		std::vector<PartPlacement> placements;
		int count = generate_floors(W, H, f.floors, &placements);
		check_building(count, f.floors, placements, W, H);
		if (count >= 1 && count <= MAX_FLOORS)
			floors_seen[count]++;
		// A fatal failure inside check_building returns only from that helper, so the test checks
		// for it and stops here.
		if (HasFatalFailure())
			return;
	}
	for (int n = 1; n <= MAX_FLOORS; n++)
		EXPECT_GT(floors_seen[n], 20) << n << " floors";
}

TEST(GeneratorTest, OtherBlockGridSizesHoldTheSameInvariants)
{
	// All these sizes are multiples of 5 but differ from 50 × 50 and from each other.
	const int sizes[][2] = {{10, 10}, {5, 20}, {30, 15}};
	for (const auto &size : sizes)
	{
		for (unsigned seed = 1; seed <= 20; seed++)
		{
			SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]) + " seed " + std::to_string(seed));
			srand(seed);
			Floors f;
			std::vector<PartPlacement> placements;
			int count = generate_floors(size[0], size[1], f.floors, &placements);
			check_building(count, f.floors, placements, size[0], size[1]);
		}
	}
}

TEST(GeneratorTest, SmallestFloorsStillGetOneDoorAndOneStairsPair)
{
	// On 5 x 5 floors every stairs area overlaps every other: a middle floor
	// can't keep both its stairs apart, but keeps one of each.
	for (unsigned seed = 1; seed <= 30; seed++)
	{
		SCOPED_TRACE("seed " + std::to_string(seed));
		srand(seed);
		Floors f;
		// No placements are collected, since check_building's free-neighbour rule for stairs can't
		// hold on 5 × 5.
		int count = generate_floors(5, 5, f.floors);
		for (int k = 0; k < count; k++)
		{
			EXPECT_EQ(count_of(f.floors[k], FLOOR_ENTRANCE, 5, 5), k == 0 ? 1 : 0);
			EXPECT_EQ(count_of(f.floors[k], FLOOR_STAIRS_UP, 5, 5), k < count - 1 ? 1 : 0);
			EXPECT_EQ(count_of(f.floors[k], FLOOR_STAIRS_DOWN, 5, 5), k > 0 ? 1 : 0);
		}
	}
}

TEST(GeneratorTest, SameSeedSameBuilding)
{
	Floors a;
	Floors b;
	srand(77);
	// Equal seeds must give equal counts and equal tiles, so generation depends only on rand.
	int count_a = generate_floors(W, H, a.floors);
	srand(77);
	int count_b = generate_floors(W, H, b.floors);
	ASSERT_EQ(count_a, count_b);
	for (int k = 0; k < count_a; k++)
		for (int i = 0; i < W * H; i++)
			ASSERT_EQ(a.floors[k][i].get_type(), b.floors[k][i].get_type());
}

// ---------------------------------------------------------------- order of draws

TEST(DrawOrderTest, AllZeroDrawsGiveOneFloorOfCrossesAndADoor)
{
	// 0 floors + 1; every square: kind 0, 0 (quad), picker 0 (QuadBlock1),
	// turn 0; the door: side 0 (west), x 0 -> 1, y 0 -> 1.
	Floors f;
	std::vector<PartPlacement> placements;
	reset_rand_count();
	int count;
	{
		// Every draw returns 0 while the script is in scope.
		ScriptedRand script = ScriptedRand::always(0);
		count = generate_floors(W, H, f.floors, &placements);
	}
	EXPECT_EQ(count, 1);
	// One draw for the floor count, four for each of the 25 blocks, and three for the door; with
	// one floor there are no stairs draws.
	EXPECT_EQ(rand_count(), 1 + 25 * 4 + 3);
	EXPECT_EQ(placements.size(), 100u);

	QuadBlock1 cross;
	const FloorTile *parts[4] = {cross.get_center(), cross.get_east(), cross.get_south(), cross.get_south_east()};
	for (int y = 0; y < H; y++)
	{
		for (int x = 0; x < W; x++)
		{
			int bx = x % 10;
			int by = y % 10;
			// For example, (13, 7) has bx 3 and by 7, so it takes part 2 (south) and tile 2 * 5 +
			// 3 = 13.
			int expected = parts[(by / 5) * 2 + bx / 5][(by % 5) * 5 + bx % 5].get_type();
			// The door's y draw of 0 is moved to 1, off the corner, so it replaces the cross tile
			// at (0, 1).
			if (x == 0 && y == 1)
				expected = FLOOR_ENTRANCE;
			ASSERT_EQ(type_at(f.floors[0], x, y), expected) << x << ", " << y;
		}
	}
	EXPECT_EQ(count_of(f.floors[0], FLOOR_STAIRS_UP), 0);
}

TEST(DrawOrderTest, SquareLeftFreeByATurnedDoubleGetsASingle)
{
	std::vector<PartPlacement> placements;
	FloorTile *floor;
	{
		// Square (0, 0): kind 1 then 0 (double), picker 0 (DoubleBlock1), turn 3.
		// Second attempt: picker 0 (SingleBlock1), turn 0. The rest all zeros.
		ScriptedRand script({1, 0, 0, 3, 0, 0});
		floor = lay_out_floor(W, H, 0, &placements);
		EXPECT_EQ(script.used(), 6);
	}
	ASSERT_GE(placements.size(), 3u);
	// Placements are listed in laying order. The double turned three quarters fills only its right
	// column, squares (1, 0) and (1, 1), so square (0, 0) is filled next by the second attempt.
	EXPECT_EQ(placements[0].column, 1);
	EXPECT_EQ(placements[0].row, 0);
	EXPECT_EQ(placements[1].column, 1);
	EXPECT_EQ(placements[1].row, 1);
	EXPECT_EQ(placements[2].column, 0);
	EXPECT_EQ(placements[2].row, 0);
	// Next comes square (2, 0): column 1 was passed over.
	ASSERT_GE(placements.size(), 4u);
	EXPECT_EQ(placements[3].column, 2);
	EXPECT_EQ(placements[3].row, 0);

	// The arch turned clockwise stands in column 8, its legs pointing left.
	for (int y = 2; y <= 7; y++)
		EXPECT_EQ(type_at(floor, 8, y), FLOOR_SOLID_2) << y;
	EXPECT_EQ(type_at(floor, 7, 2), FLOOR_SOLID_2);
	EXPECT_EQ(type_at(floor, 6, 2), FLOOR_SOLID_2);
	EXPECT_EQ(type_at(floor, 7, 7), FLOOR_SOLID_2);
	EXPECT_EQ(type_at(floor, 6, 7), FLOOR_SOLID_2);
	// The single block's 3 x 3 square in the top-left square.
	for (int y = 0; y < 5; y++)
		for (int x = 0; x < 5; x++)
			EXPECT_EQ(type_at(floor, x, y), (x >= 1 && x <= 3 && y >= 1 && y <= 3) ? FLOOR_SOLID_2 : FLOOR_EMPTY);
	delete[] floor;
}

TEST(DrawOrderTest, SquaresWithoutRoomTakeSinglesWithoutKindDraws)
{
	// One row of squares: no south neighbour, so no kind draws at all.
	reset_rand_count();
	FloorTile *floor;
	{
		// Two squares, two draws each: picker 0 and turn 0 for the first, picker 3 and turn 0 for
		// the second.
		ScriptedRand script({0, 0, 3, 0});
		floor = lay_out_floor(10, 5, 0, nullptr);
	}
	EXPECT_EQ(rand_count(), 4);
	EXPECT_EQ(type_at(floor, 2, 2, 10), FLOOR_SOLID_2);     // SingleBlock1
	EXPECT_EQ(type_at(floor, 5 + 1, 1, 10), FLOOR_SOLID_4); // SingleBlock4
	EXPECT_EQ(type_at(floor, 5 + 2, 2, 10), FLOOR_SOLID_4);
	delete[] floor;
}

TEST(DrawOrderTest, ConnectFloorsPlacesDoorThenEachStairsPairUpThenDown)
{
	Floors f;
	for (int k = 0; k < 3; k++)
		f.floors[k] = new FloorTile[W * H];
	{
		// One draw per named side, x and y in order; for each floor pair, the up stairs are placed
		// on the lower floor before the down stairs on the upper one.
		ScriptedRand script({
			EDGE_WEST, 10, 10, // door on floor 1 at (0, 10)
			20, 20,            // up on floor 1
			5, 5,              // down on floor 2
			30, 30,            // up on floor 2
			40, 40,            // down on floor 3
		});
		// The fourth floor is null, so three floors give two stairs pairs.
		connect_floors(W, H, f.floors[0], f.floors[1], f.floors[2], nullptr);
		EXPECT_EQ(script.used(), 11);
		// overrun 0 means no draw went past the eleven scripted values.
		EXPECT_EQ(script.overrun(), 0);
	}
	// On the west side x is 0 however x was drawn; y = 10 lies within range.
	EXPECT_EQ(type_at(f.floors[0], 0, 10), FLOOR_ENTRANCE);
	EXPECT_EQ(type_at(f.floors[0], 20, 20), FLOOR_STAIRS_UP);
	EXPECT_EQ(type_at(f.floors[1], 5, 5), FLOOR_STAIRS_DOWN);
	EXPECT_EQ(type_at(f.floors[1], 30, 30), FLOOR_STAIRS_UP);
	EXPECT_EQ(type_at(f.floors[2], 40, 40), FLOOR_STAIRS_DOWN);
}

TEST(DrawOrderTest, SearchKeepsTheEndsOfEachRangeOffAndRetries)
{
	FloorTile *floor = new FloorTile[W * H];
	// (1, 1) lies inside the 3 × 3 area of the first try.
	floor[1 * W + 1] = FloorTile(FLOOR_SOLID_1); // makes the first try's area busy
	{
		// First try: x 0 -> 1, y 0 -> 1, whose area is busy; second try:
		// x 49 -> 48, y 49 -> 48.
		ScriptedRand script({0, 0, 49, 49});
		place_stairs(W, H, floor, FLOOR_STAIRS_UP);
		EXPECT_EQ(script.used(), 4);
	}
	EXPECT_EQ(type_at(floor, 48, 48), FLOOR_STAIRS_UP);
	EXPECT_EQ(count_of(floor, FLOOR_STAIRS_UP), 1);
	delete[] floor;
}

// ---------------------------------------------------------------- the bounded searches

TEST(BoundedSearchTest, FullFloorGetsStairsAtTheFirstPlaceWithoutDrawing)
{
	FloorTile *floor = new FloorTile[W * H];
	for (int i = 0; i < W * H; i++)
		floor[i] = FloorTile(FLOOR_SOLID_1);
	reset_rand_count();
	place_stairs(W, H, floor, FLOOR_STAIRS_UP);
	EXPECT_EQ(rand_count(), 0);
	// With every cell solid, no draw is made: the stairs take (1, 1) and their 3 × 3 area is
	// cleared.
	EXPECT_EQ(type_at(floor, 1, 1), FLOOR_STAIRS_UP);
	for (int y = 0; y <= 2; y++)
	{
		for (int x = 0; x <= 2; x++)
		{
			if (x != 1 || y != 1)
			{
				EXPECT_EQ(type_at(floor, x, y), FLOOR_EMPTY);
			}
		}
	}
	// Only the 3 × 3 area is cleared, so (3, 1) stays solid.
	EXPECT_EQ(type_at(floor, 3, 1), FLOOR_SOLID_1);

	// The second stairs of the floor take the first place whose area holds no
	// stairs: (3, 1), whose area shares the empty column 2 with the first.
	place_stairs(W, H, floor, FLOOR_STAIRS_DOWN);
	EXPECT_EQ(rand_count(), 0);
	EXPECT_EQ(type_at(floor, 1, 1), FLOOR_STAIRS_UP);
	EXPECT_EQ(type_at(floor, 3, 1), FLOOR_STAIRS_DOWN);
	EXPECT_EQ(type_at(floor, 2, 1), FLOOR_EMPTY);
	EXPECT_EQ(type_at(floor, 4, 2), FLOOR_EMPTY);
	// The second area spans x 2 to 4, so (5, 1) stays solid.
	EXPECT_EQ(type_at(floor, 5, 1), FLOOR_SOLID_1);
	delete[] floor;
}

TEST(BoundedSearchTest, FullFloorGetsTheDoorOnTheWestEdge)
{
	FloorTile *floor = new FloorTile[W * H];
	for (int i = 0; i < W * H; i++)
		floor[i] = FloorTile(FLOOR_SOLID_4);
	reset_rand_count();
	place_entrance(W, H, floor);
	EXPECT_EQ(rand_count(), 0);
	EXPECT_EQ(type_at(floor, 0, 1), FLOOR_ENTRANCE);
	EXPECT_EQ(count_of(floor, FLOOR_ENTRANCE), 1);
	// These five cells are the west-edge neighbour area of (0, 1).
	const int cleared[][2] = {{0, 0}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
	for (const auto &cell : cleared)
		EXPECT_EQ(type_at(floor, cell[0], cell[1]), FLOOR_EMPTY);
	delete[] floor;
}

TEST(BoundedSearchTest, UnluckyDrawsEndAtTheBoundOnTheFirstFreePlace)
{
	// The only free stairs place is around (30, 20); every draw points at (1, 1).
	FloorTile *floor = new FloorTile[W * H];
	for (int i = 0; i < W * H; i++)
		floor[i] = FloorTile(FLOOR_SOLID_2);
	for (int y = 19; y <= 21; y++)
		for (int x = 29; x <= 31; x++)
			floor[y * W + x] = FloorTile(FLOOR_EMPTY);
	reset_rand_count();
	{
		// Every try maps to (1, 1), which is busy.
		ScriptedRand script = ScriptedRand::always(0);
		place_stairs(W, H, floor, FLOOR_STAIRS_DOWN);
	}
	// Two draws per try for MAX_PLACE_TRIES tries, after which the stairs still land at the only
	// free place.
	EXPECT_EQ(rand_count(), 2 * MAX_PLACE_TRIES);
	EXPECT_EQ(type_at(floor, 30, 20), FLOOR_STAIRS_DOWN);
	EXPECT_EQ(count_of(floor, FLOOR_STAIRS_DOWN), 1);
	// The area's nine cells minus the stairs.
	EXPECT_EQ(count_of(floor, FLOOR_EMPTY), 8);

	// The door likewise: every try lands on the busy west edge near (0, 1).
	for (int y = 10; y <= 11; y++)
		for (int x = 48; x <= 49; x++)
			floor[y * W + x] = FloorTile(FLOOR_EMPTY);
	// This frees (48–49, 9–11), the east-edge area around (49, 10), as the only free door spot.
	floor[9 * W + 49] = FloorTile(FLOOR_EMPTY);
	floor[9 * W + 48] = FloorTile(FLOOR_EMPTY);
	reset_rand_count();
	{
		ScriptedRand script = ScriptedRand::always(0);
		place_entrance(W, H, floor);
	}
	// Three draws per try: side, x and y.
	EXPECT_EQ(rand_count(), 3 * MAX_PLACE_TRIES);
	EXPECT_EQ(type_at(floor, 49, 10), FLOOR_ENTRANCE);
	delete[] floor;
}
} // namespace
