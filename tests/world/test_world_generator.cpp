// The outdoor generator: the properties of its maps, the thinning rules on
// hand-made maps, the exact order of its draws, and its refusals.
#include "world/world.h"
#include "world/world_generator.h"

#include "support/scripted_rand.h"
#include "world_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <set>
#include <vector>

namespace
{
int count_type(const WorldTile *tiles, int width, int height, int type)
{
	int n = 0;
	for (int i = 0; i < width * height; i++)
		if (tiles[i].get_type() == type)
			n++;
	return n;
}

// ---------------------------------------------------------------- invariants

class GeneratedWorld : public ::testing::TestWithParam<int>
{
};

TEST_P(GeneratedWorld, HoldsEveryInvariantOverManySeeds)
{
	const int size = GetParam();
	const int expected_entrances = size / 10;
	for (unsigned seed = 1; seed <= 40; seed++)
	{
		SCOPED_TRACE("seed " + std::to_string(seed));
		srand(seed);
		int num_buildings = -1;
		WorldTile *tiles = generate_world(size, size, &num_buildings);

		std::set<int> entrance_numbers;
		int starts = 0;
		for (int y = 0; y < size; y++)
		{
			for (int x = 0; x < size; x++)
			{
				const WorldTile &tile = tiles[y * size + x];
				int type = tile.get_type();
				bool band = x < 5 || x >= size - 5 || y < 5 || y >= size - 5;
				// 1: the border band.
				if (band)
				{
					ASSERT_EQ(type, WORLD_BORDER) << "(" << x << ", " << y << ")";
				}
				else
				{
					ASSERT_NE(type, WORLD_BORDER) << "(" << x << ", " << y << ")";
				}
				// 2: obstacles keep off the ring.
				if (type == WORLD_OBSTACLE)
				{
					ASSERT_TRUE(x >= 6 && x <= size - 7 && y >= 6 && y <= size - 7) << "(" << x << ", " << y << ")";
				}
				if (type == WORLD_START)
					starts++;
				if (type == WORLD_ENTRANCE || type == WORLD_FEATURE)
				{
					ASSERT_TRUE(x >= 6 && x <= size - 6 && y >= 6 && y <= size - 6) << "(" << x << ", " << y << ")";
				}
				if (type == WORLD_ENTRANCE)
				{
					// 5: each entrance number at most once.
					ASSERT_TRUE(entrance_numbers.insert(tile.get_building_index()).second);
					ASSERT_GE(tile.get_building_index(), 0);
					ASSERT_LT(tile.get_building_index(), expected_entrances);
				}
				else
				{
					ASSERT_EQ(tile.get_building_index(), 0);
				}
				ASSERT_EQ(tile.get_enemy(), nullptr);
			}
		}
		// 3: no region of obstacles above seven cells.
		for (int region : obstacle_regions(tiles, size, size))
			ASSERT_LE(region, 7);
		// 4: exactly one start.
		ASSERT_EQ(starts, 1);
		// 5: the entrance count.
		ASSERT_EQ(num_buildings, expected_entrances);
		delete[] tiles;
	}
}

INSTANTIATE_TEST_SUITE_P(AllSizes, GeneratedWorld, ::testing::Values(60, 70, 80, 100));

// ---------------------------------------------------------------- flood order

// The flood as a plain recursion, for comparison with the game's stack.
void reference_visit(WorldTile *tiles, int *flags, std::list<int> *cluster, int index, int x, int y, int width,
	int height);

void reference_neighbours(WorldTile *tiles, int *flags, std::list<int> *cluster, int x, int y, int width, int height)
{
	int i = y * width + x;
	if (i - width >= 0 && i - width < width * height)
		reference_visit(tiles, flags, cluster, i - width, x, y - 1, width, height);
	if (i + 1 >= 0 && i + 1 < width * height)
		reference_visit(tiles, flags, cluster, i + 1, x + 1, y, width, height);
	if (i + width >= 0 && i + width < width * height)
		reference_visit(tiles, flags, cluster, i + width, x, y + 1, width, height);
	if (i - 1 >= 0 && i - 1 < width * height)
		reference_visit(tiles, flags, cluster, i - 1, x - 1, y, width, height);
}

void reference_visit(WorldTile *tiles, int *flags, std::list<int> *cluster, int index, int x, int y, int width,
	int height)
{
	if (is_obstacle(tiles, index) && flags[index] == 0)
	{
		flags[index] = 1;
		cluster->push_back(index);
		reference_neighbours(tiles, flags, cluster, x, y, width, height);
	}
}

TEST(FloodFill, GivesTheRecursivePreorderOnRandomMaps)
{
	const int width = 31, height = 23;
	for (unsigned seed = 1; seed <= 60; seed++)
	{
		SCOPED_TRACE("seed " + std::to_string(seed));
		srand(seed);
		// Dense maps, so that clusters are big and branch a lot; the outer
		// frame stays ground, as the ring does in a generated map.
		int percent = 35 + static_cast<int>(seed % 4) * 10;
		std::vector<WorldTile> tiles(width * height);
		for (int y = 1; y < height - 1; y++)
			for (int x = 1; x < width - 1; x++)
				if (rand() % 100 < percent)
					tiles[y * width + x] = WorldTile(WORLD_OBSTACLE, 0, nullptr);

		std::vector<int> flags(width * height, 0), reference_flags(width * height, 0);
		for (int i = 0; i < width * height; i++)
		{
			std::list<int> cluster, reference;
			// Both through flood_visit's entry and flood_neighbours' own.
			if (i % 2 == 0)
			{
				flood_visit(tiles.data(), flags.data(), &cluster, i, i % width, i / width, width, height);
			}
			else if (is_obstacle(tiles.data(), i) && flags[i] == 0)
			{
				flags[i] = 1;
				cluster.push_back(i);
				flood_neighbours(tiles.data(), flags.data(), &cluster, i % width, i / width, width, height);
			}
			reference_visit(tiles.data(), reference_flags.data(), &reference, i, i % width, i / width, width, height);
			ASSERT_EQ(cluster, reference) << "flood from index " << i;
			ASSERT_EQ(flags, reference_flags);
		}
	}
}

TEST(FloodFill, HandlesAClusterFarDeeperThanTheCallStackWouldLike)
{
	// A serpentine path of about 100000 cells: one recursion level per cell.
	const int width = 403, height = 501;
	std::vector<WorldTile> tiles(width * height);
	for (int y = 1; y < height - 1; y++)
		for (int x = 1; x < width - 1; x++)
			if (y % 2 == 1 || (y % 4 == 2 && x == width - 2) || (y % 4 == 0 && x == 1))
				tiles[y * width + x] = WorldTile(WORLD_OBSTACLE, 0, nullptr);
	int expected = 0;
	for (const WorldTile &tile : tiles)
		expected += tile.get_type() == WORLD_OBSTACLE;
	std::vector<int> flags(width * height, 0);
	std::list<int> cluster;
	flood_visit(tiles.data(), flags.data(), &cluster, width + 1, 1, 1, width, height);
	EXPECT_EQ(static_cast<int>(cluster.size()), expected);
}

// ---------------------------------------------------------------- thinning

struct ThinningCase
{
	const char *name;
	std::vector<std::string> before;
	std::vector<std::string> after;
};


void PrintTo(const ThinningCase &c, std::ostream *out)
{
	*out << c.name;
}

class Thinning : public ::testing::TestWithParam<ThinningCase>
{
};

TEST_P(Thinning, ErodesAsTheRulesSay)
{
	const ThinningCase &c = GetParam();
	TextMap map(c.before);
	TextMap expected(c.after);
	std::vector<int> flags(map.width * map.height, 0);
	thin_obstacles(map.tiles, flags.data(), map.width, map.height);
	for (int y = 0; y < map.height; y++)
		for (int x = 0; x < map.width; x++)
			EXPECT_EQ(map.type(x, y), expected.type(x, y)) << "(" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(HandMadeMaps, Thinning,
	::testing::Values(
		// Flooded from its left end: the second cell is the first with two
		// neighbours in the run.
		ThinningCase{"RunOfEightLosesItsSecondCell",
			{"............",
			 "..********..",
			 "............"},
			{"............",
			 "..*.******..",
			 "............"}},
		ThinningCase{"ClusterOfSevenIsUntouched",
			{"..........",
			 "..****....",
			 "...*.**...",
			 ".........."},
			{"..........",
			 "..****....",
			 "...*.**...",
			 ".........."}},
		// Seven and seven, touching only at a corner: two clusters.
		ThinningCase{"CornerTouchingClustersAreSeparate",
			{"...................",
			 "..*******..........",
			 ".........*******...",
			 "..................."},
			{"...................",
			 "..*******..........",
			 ".........*******...",
			 "..................."}},
		// Eight cells; flood order (3,1) (3,2) (4,2) (5,2) (3,3) (3,4) (4,4)
		// (2,2): (4,2) is the first with exactly two cluster neighbours.
		ThinningCase{"ClusterOfEightLosesTheFirstWithTwoNeighbours",
			{"........",
			 "...*....",
			 "..****..",
			 "...*....",
			 "...**...",
			 "........"},
			{"........",
			 "...*....",
			 "..**.*..",
			 "...*....",
			 "...**...",
			 "........"}},
		// Fifteen in a row: one call removes the 2nd and 4th cells (after the
		// first removal the 3rd has one neighbour left); the run of 11 that
		// remains loses its 2nd, the run of 9 after it its 2nd too.
		ThinningCase{"RunOfFifteenIsThinnedToRunsOfSevenAtMost",
			{"...................",
			 "..***************..",
			 "..................."},
			{"...................",
			 "..*.*.*.*.*******..",
			 "..................."}}),
	[](const ::testing::TestParamInfo<ThinningCase> &info) { return std::string(info.param.name); });

TEST(Erosion, OneCallOnFifteenRemovesTwo)
{
	TextMap map({"...................",
	             "..***************..",
	             "..................."});
	std::vector<int> flags(map.width * map.height, 0);
	std::list<int> cluster;
	flood_visit(map.tiles, flags.data(), &cluster, map.width + 2, 2, 1, map.width, map.height);
	ASSERT_EQ(cluster.size(), 15u);
	erode_cluster(map.tiles, &cluster, map.width, map.height);
	EXPECT_EQ(cluster.size(), 13u);
	EXPECT_EQ(map.type(3, 1), WORLD_GROUND);
	EXPECT_EQ(map.type(5, 1), WORLD_GROUND);
	EXPECT_EQ(count_type(map.tiles, map.width, map.height, WORLD_OBSTACLE), 13);
}

// A solid 7 x 7 block: one call takes six members, and the passes that
// follow bring every region down to seven.
TEST(Erosion, BigClustersEndWithEveryRegionAtMostSeven)
{
	std::vector<std::string> rows(11, std::string(11, '.'));
	for (int y = 2; y < 9; y++)
		rows[y].replace(2, 7, "*******");
	{
		TextMap map(rows);
		std::vector<int> flags(map.width * map.height, 0);
		std::list<int> cluster;
		flood_visit(map.tiles, flags.data(), &cluster, 2 * map.width + 2, 2, 2, map.width, map.height);
		ASSERT_EQ(cluster.size(), 49u);
		erode_cluster(map.tiles, &cluster, map.width, map.height);
		int left = count_type(map.tiles, map.width, map.height, WORLD_OBSTACLE);
		// (49 + 1) / 8 removals, all found before the target passes four.
		EXPECT_EQ(left, 49 - 6);
		EXPECT_EQ(static_cast<int>(cluster.size()), left);
	}
	{
		TextMap map(rows);
		std::vector<int> flags(map.width * map.height, 0);
		thin_obstacles(map.tiles, flags.data(), map.width, map.height);
		for (int region : obstacle_regions(map.tiles, map.width, map.height))
			EXPECT_LE(region, 7);
		for (int y = 0; y < map.height; y++)
			for (int x = 0; x < map.width; x++)
				EXPECT_TRUE(map.type(x, y) == WORLD_GROUND || rows[y][x] == '*') << "(" << x << ", " << y << ")";
	}
}

// Once the target count passes four no member can ever match: the call must
// return with what it has removed rather than scan forever.
TEST(Erosion, ACallThatCanFindNoMemberEnds)
{
	TextMap map({"*.*.*.*.*.*.*.*.*", "................."});
	std::list<int> scattered{0, 2, 4, 6, 8, 10, 12, 14, 16};
	erode_cluster(map.tiles, &scattered, map.width, map.height);
	EXPECT_EQ(scattered.size(), 9u);
	EXPECT_EQ(count_type(map.tiles, map.width, map.height, WORLD_OBSTACLE), 9);
}

TEST(Erosion, DenseRandomMapsEndWithEveryRegionAtMostSeven)
{
	const int width = 40, height = 40;
	for (unsigned seed = 1; seed <= 20; seed++)
	{
		SCOPED_TRACE("seed " + std::to_string(seed));
		srand(seed);
		std::vector<WorldTile> tiles(width * height);
		for (int y = 1; y < height - 1; y++)
			for (int x = 1; x < width - 1; x++)
				if (rand() % 100 < 60)
					tiles[y * width + x] = WorldTile(WORLD_OBSTACLE, 0, nullptr);
		std::vector<int> before;
		for (const WorldTile &tile : tiles)
			before.push_back(tile.get_type());
		std::vector<int> flags(width * height, 0);
		thin_obstacles(tiles.data(), flags.data(), width, height);
		for (int region : obstacle_regions(tiles.data(), width, height))
			ASSERT_LE(region, 7);
		for (int i = 0; i < width * height; i++)
			if (tiles[i].get_type() != before[i])
			{
				ASSERT_TRUE(before[i] == WORLD_OBSTACLE && tiles[i].get_type() == WORLD_GROUND);
			}
	}
}

TEST(ObstacleNeighbours, CountsBordersAndObstaclesOnly)
{
	TextMap map({".....",
	             "..*..",
	             ".W.O.",
	             "..*..",
	             "....."});
	EXPECT_EQ(count_obstacle_neighbours(map.tiles, 2, 2, map.width, map.height), 3);
	EXPECT_TRUE(is_obstacle(map.tiles, 2 * map.width + 1));
	EXPECT_FALSE(is_obstacle(map.tiles, 2 * map.width + 3));
	// The first cell: up and left lie off the array.
	EXPECT_EQ(count_obstacle_neighbours(map.tiles, 0, 0, map.width, map.height), 0);
}

// ---------------------------------------------------------------- draws

TEST(GeneratorDraws, GroundThenRingBeforeTheStart)
{
	srand(7);
	const int width = 60, height = 60;
	WorldTile *tiles = new WorldTile[width * height];
	std::vector<int> flags(width * height, 0);
	reset_rand_count();
	fill_random_ground(tiles, width, height);
	EXPECT_EQ(rand_count(), 3600);
	make_border(tiles, width, height);
	EXPECT_EQ(rand_count(), 3600 + 196);
	thin_obstacles(tiles, flags.data(), width, height);
	EXPECT_EQ(rand_count(), 3600 + 196);
	delete[] tiles;
}

// A whole map from scripted draws: plain ground, a ring of ground, the start
// at (30, 30), then the six entrances and the four features where scripted.
struct ScriptedWorld
{
	static std::vector<int> ground_and_ring(int ground_value = 0, int ring_value = 1)
	{
		std::vector<int> values(3600, ground_value);
		values.insert(values.end(), 196, ring_value);
		return values;
	}
};

TEST(GeneratorDraws, FollowTheScriptedOrder)
{
	std::vector<int> values = ScriptedWorld::ground_and_ring();
	const int draws[][2] = {
		{30, 30},                                                    // start
		{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {54, 54}, // entrances 0 to 5
		{20, 20}, {21, 20}, {22, 20}, {10, 10},                      // features, the last on entrance 0
	};
	for (const auto &d : draws)
	{
		values.push_back(d[0]);
		values.push_back(d[1]);
	}
	ScriptedRand script(values);
	int num_buildings = 0;
	WorldTile *tiles = generate_world(60, 60, &num_buildings);
	EXPECT_EQ(script.used(), static_cast<int>(values.size()));
	EXPECT_EQ(script.overrun(), 0);
	EXPECT_EQ(num_buildings, 6);
	auto at = [&](int x, int y) -> const WorldTile & { return tiles[y * 60 + x]; };
	EXPECT_EQ(at(30, 30).get_type(), WORLD_START);
	for (auto arm : {std::make_pair(30, 29), std::make_pair(29, 30), std::make_pair(31, 30), std::make_pair(30, 31)})
		EXPECT_EQ(at(arm.first, arm.second).get_type(), WORLD_START_AREA);
	const int entrances[][2] = {{11, 10}, {12, 10}, {13, 10}, {14, 10}, {54, 54}};
	for (int i = 0; i < 5; i++)
	{
		EXPECT_EQ(at(entrances[i][0], entrances[i][1]).get_type(), WORLD_ENTRANCE);
		EXPECT_EQ(at(entrances[i][0], entrances[i][1]).get_building_index(), i + 1);
	}
	// Entrance 0 was replaced by the last feature: building 0 has no door.
	EXPECT_EQ(at(10, 10).get_type(), WORLD_FEATURE);
	EXPECT_EQ(at(10, 10).get_building_index(), 0);
	EXPECT_EQ(count_type(tiles, 60, 60, WORLD_FEATURE), 4);
	EXPECT_EQ(count_type(tiles, 60, 60, WORLD_OBSTACLE), 0);
	delete[] tiles;
}

TEST(GeneratorDraws, RingDrawsChooseGroundOrItsVariant)
{
	// Ring draws alternate 0 (variant) and 1 (ground), in row order.
	std::vector<int> values(3600, 0);
	for (int i = 0; i < 196; i++)
		values.push_back(i % 2 == 0 ? 0 : 1);
	ScriptedRand script(values);
	WorldTile *tiles = new WorldTile[3600];
	fill_random_ground(tiles, 60, 60);
	make_border(tiles, 60, 60);
	EXPECT_EQ(script.used(), 3600 + 196);
	// Row 5 holds ring cells x = 5 to 54: the first 50 draws.
	for (int x = 5; x <= 54; x++)
		EXPECT_EQ(tiles[5 * 60 + x].get_type(), (x - 5) % 2 == 0 ? WORLD_GROUND_VARIANT : WORLD_GROUND) << x;
	// Row 6: its two ring cells take the next two draws.
	EXPECT_EQ(tiles[6 * 60 + 5].get_type(), WORLD_GROUND_VARIANT);
	EXPECT_EQ(tiles[6 * 60 + 54].get_type(), WORLD_GROUND);
	delete[] tiles;
}

TEST(GeneratorDraws, GroundDrawsMapToTheirTypes)
{
	ScriptedRand script({0, 5, 6, 8, 9, 19});
	const int expected[] = {WORLD_GROUND, WORLD_GROUND, WORLD_GROUND_VARIANT, WORLD_GROUND_VARIANT, WORLD_OBSTACLE,
		WORLD_OBSTACLE};
	for (int type : expected)
		EXPECT_EQ(random_ground_tile().get_type(), type);
}

TEST(GeneratorDraws, StartRedrawsUntilTheWholePlusIsClear)
{
	TextMap map({"WWWWWWWWWWWWWWW",
	             "W.............W",
	             "W.....*.......W",
	             "W.............W",
	             "WWWWWWWWWWWWWWW"});
	// (0, 2) lies on the edge; (6, 3) has an obstacle above; (6, 2) is one;
	// (7, 2) has one to its left; (3, 2) fits.
	ScriptedRand script({0, 2, 6, 3, 6, 2, 7, 2, 3, 2});
	place_start(map.tiles, map.width, map.height);
	EXPECT_EQ(script.used(), 10);
	EXPECT_EQ(map.type(3, 2), WORLD_START);
	EXPECT_EQ(map.type(3, 1), WORLD_START_AREA);
	EXPECT_EQ(map.type(2, 2), WORLD_START_AREA);
	EXPECT_EQ(map.type(4, 2), WORLD_START_AREA);
	EXPECT_EQ(map.type(3, 3), WORLD_START_AREA);
}

// ---------------------------------------------------------------- the start cell stays

struct StartCellCase
{
	const char *name;
	bool feature;
};

void PrintTo(const StartCellCase &c, std::ostream *out)
{
	*out << c.name;
}

class DrawOnTheStart : public ::testing::TestWithParam<StartCellCase>
{
};

// A draw that lands on the start cell is refused like an obstacle: drawing
// goes on with the next pair, which here lands on the start's right arm.
TEST_P(DrawOnTheStart, KeepsTheOneStartAndTakesTheNextDraw)
{
	const bool feature = GetParam().feature;
	std::vector<int> values = ScriptedWorld::ground_and_ring();
	std::vector<int> places;
	places.insert(places.end(), {30, 30});                        // the start
	if (!feature)
		places.insert(places.end(), {30, 30, 31, 30});            // entrance 0: on the start, then the arm
	else
		places.insert(places.end(), {31, 30});                    // entrance 0 on the arm
	places.insert(places.end(), {10, 10, 11, 10, 12, 10, 13, 10, 14, 10}); // entrances 1 to 5
	if (feature)
		places.insert(places.end(), {30, 30, 30, 31});            // feature 0: on the start, then the lower arm
	else
		places.insert(places.end(), {30, 31});
	places.insert(places.end(), {20, 20, 21, 20, 22, 20});        // features 1 to 3
	values.insert(values.end(), places.begin(), places.end());

	ScriptedRand script(values);
	int num_buildings = 0;
	WorldTile *tiles = generate_world(60, 60, &num_buildings);
	EXPECT_EQ(script.used(), static_cast<int>(values.size()));
	EXPECT_EQ(script.overrun(), 0);
	EXPECT_EQ(count_type(tiles, 60, 60, WORLD_START), 1);
	EXPECT_EQ(tiles[30 * 60 + 30].get_type(), WORLD_START);
	EXPECT_EQ(tiles[30 * 60 + 31].get_type(), WORLD_ENTRANCE);
	EXPECT_EQ(tiles[30 * 60 + 31].get_building_index(), 0);
	EXPECT_EQ(tiles[31 * 60 + 30].get_type(), WORLD_FEATURE);
	EXPECT_EQ(tiles[29 * 60 + 30].get_type(), WORLD_START_AREA);
	EXPECT_EQ(tiles[30 * 60 + 29].get_type(), WORLD_START_AREA);
	delete[] tiles;
}

INSTANTIATE_TEST_SUITE_P(EntranceOrFeature, DrawOnTheStart,
	::testing::Values(StartCellCase{"Entrance", false}, StartCellCase{"Feature", true}),
	[](const ::testing::TestParamInfo<StartCellCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- refusals

TEST(Refusal, MapsBelowThirteenCellsAreRefusedBeforeAnyDraw)
{
	const int sizes[][2] = {{12, 60}, {60, 12}, {0, 0}, {5, 5}, {12, 12}};
	for (const auto &size : sizes)
	{
		reset_rand_count();
		int num_buildings = 0;
		try
		{
			delete[] generate_world(size[0], size[1], &num_buildings);
			ADD_FAILURE() << size[0] << " x " << size[1] << " was accepted";
		}
		catch (const CL_Exception &e)
		{
			EXPECT_EQ(e.message, "World size " + std::to_string(size[0]) + " x " + std::to_string(size[1]) +
				" is too small: at least 13 x 13 cells are needed");
		}
		EXPECT_EQ(rand_count(), 0);
	}
}

TEST(Refusal, ThirteenByThirteenWorksWhenItsOnlyCentreIsClear)
{
	// Plain ground and ring, the start on the only centre (6, 6), the one
	// entrance on its right arm, the one feature on its lower arm.
	std::vector<int> values(169 + 8, 1);
	values.insert(values.end(), {6, 6, 7, 6, 6, 7});
	ScriptedRand script(values);
	int num_buildings = 0;
	WorldTile *tiles = generate_world(13, 13, &num_buildings);
	EXPECT_EQ(script.overrun(), 0);
	EXPECT_EQ(num_buildings, 1);
	EXPECT_EQ(tiles[6 * 13 + 6].get_type(), WORLD_START);
	EXPECT_EQ(tiles[6 * 13 + 7].get_type(), WORLD_ENTRANCE);
	EXPECT_EQ(tiles[7 * 13 + 6].get_type(), WORLD_FEATURE);
	delete[] tiles;
}

TEST(Refusal, AMapWithNoRoomForTheStartIsRefused)
{
	// 13 x 13: 169 ground draws, the only interior cell (6, 6) an obstacle,
	// then the eight ring draws; nothing may be drawn after that.
	std::vector<int> values(169, 0);
	values[6 * 13 + 6] = 9;
	values.insert(values.end(), 8, 1);
	ScriptedRand script(values);
	int num_buildings = 0;
	EXPECT_THROW(delete[] generate_world(13, 13, &num_buildings), CL_Exception);
	EXPECT_EQ(script.used(), 169 + 8);
	EXPECT_EQ(script.overrun(), 0);
}

TEST(Refusal, PlacementsWithNoAcceptableCellAreRefused)
{
	// The box 6..7 x 6..7 of a 13 x 13 map holds only obstacles and the start.
	std::vector<std::string> rows(13, "WWWWWWWWWWWWW");
	rows[6] = "WWWWWWB*WWWWW";
	rows[7] = "WWWWWW**WWWWW";
	TextMap map(rows);
	reset_rand_count();
	int count = -1;
	EXPECT_THROW(place_building_entrances(map.tiles, map.width, map.height, &count), CL_Exception);
	EXPECT_THROW(place_features(map.tiles, map.width, map.height), CL_Exception);
	EXPECT_EQ(rand_count(), 0);
}

TEST(Placement, CountsFollowTheMapSize)
{
	const int cases[][3] = {{60, 6, 4}, {70, 7, 4}, {80, 8, 5}, {100, 10, 6}};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c[0]);
		std::vector<WorldTile> tiles(c[0] * c[0]);
		srand(11);
		int count = 0;
		place_building_entrances(tiles.data(), c[0], c[0], &count);
		EXPECT_EQ(count, c[1]);
		// On an empty map the features may meet each other or an entrance; at
		// most their number lands, and none outside the box.
		std::vector<WorldTile> plain(c[0] * c[0]);
		reset_rand_count();
		place_features(plain.data(), c[0], c[0]);
		EXPECT_EQ(rand_count() >= 2 * c[2], true);
		int features = count_type(plain.data(), c[0], c[0], WORLD_FEATURE);
		EXPECT_GE(features, 1);
		EXPECT_LE(features, c[2]);
	}
}
} // namespace
