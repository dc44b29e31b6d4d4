// The text dump of generated maps (with the golden map that pins the exact
// order of the generator's draws) and the world timing test.
#include "world/world.h"
#include "app/application.h"
#include "world/world_debug.h"
#include "world/world_generator.h"

#include "actors/stats.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> lines_of(const std::string &text)
{
	std::vector<std::string> lines;
	std::istringstream in(text);
	std::string line;
	while (std::getline(in, line))
		lines.push_back(line);
	return lines;
}

TEST(TileChar, OneCharacterPerType)
{
	const struct
	{
		int type;
		char c;
	} cases[] = {
		{WORLD_GROUND, '_'}, {WORLD_GROUND_VARIANT, '_'}, {WORLD_OBSTACLE, '*'}, {WORLD_BORDER, 'W'},
		{WORLD_FEATURE, 'O'}, {WORLD_START, 'B'}, {WORLD_START_AREA, 'b'}, {WORLD_ENTRANCE, 'X'},
		{8, '_'}, {-1, '_'}, {1000, '_'},
	};
	for (const auto &c : cases)
		EXPECT_EQ(tile_char(WorldTile(c.type, 3, nullptr)), c.c) << "type " << c.type;
}

TEST(PrintWorld, SixtyLinesOfOneHundredAndTwentyCharacters)
{
	srand(4);
	testing::internal::CaptureStdout();
	print_world(60, 60);
	std::string out = testing::internal::GetCapturedStdout();
	std::vector<std::string> lines = lines_of(out);
	ASSERT_EQ(lines.size(), 60u);
	ASSERT_EQ(out.back(), '\n');
	for (const std::string &line : lines)
	{
		ASSERT_EQ(line.size(), 120u);
		for (size_t i = 0; i < line.size(); i += 2)
		{
			ASSERT_NE(std::string("_*WOBbX").find(line[i]), std::string::npos) << line;
			ASSERT_EQ(line[i + 1], ' ');
		}
	}
	std::string border_row;
	for (int i = 0; i < 60; i++)
		border_row += "W ";
	EXPECT_EQ(lines[0], border_row);
	EXPECT_EQ(lines[59], border_row);
}

// The map for srand(12345) as checked in: any change in the number or the
// order of the generator's draws, or in its rules, shows here.
TEST(PrintWorld, MatchesTheGoldenMapForSeed12345)
{
	const std::string path = std::string(OSTRIVALE_TEST_DIR) + "/world/golden/world_60x60_seed12345.txt";
	std::ifstream file(path);
	ASSERT_TRUE(file.good()) << "cannot read " << path;
	std::stringstream golden;
	golden << file.rdbuf();

	srand(12345);
	testing::internal::CaptureStdout();
	print_world(60, 60);
	std::string out = testing::internal::GetCapturedStdout();

	std::vector<std::string> expected = lines_of(golden.str());
	std::vector<std::string> actual = lines_of(out);
	for (size_t i = 0; i < expected.size() && i < actual.size(); i++)
		ASSERT_EQ(actual[i], expected[i]) << "the generated map differs from " << path << " first at row " << i
		                                  << ": the generator's draws or rules have changed (if on purpose, "
		                                     "regenerate it with: world_debug print 60 60 12345)";
	ASSERT_EQ(actual.size(), expected.size()) << "row count differs from " << path;
	EXPECT_EQ(out, golden.str());
}

TEST(WorldTiming, PrintsOneTimingLinePerCall)
{
	CL_GraphicContext gc;
	CL_ResourceManager resources;
	resources.load(std::string(OSTRIVALE_DATA_DIR) + "/ostrivale.xml");

	// No runs (two clock readings in a row) and three runs. True seconds:
	// never more than the time measured around the call (a count of clock
	// ticks divided by 1000 would be far larger), however long that took.
	srand(8);
	for (int runs : {0, 3})
	{
		clock_t before = clock();
		testing::internal::CaptureStdout();
		test_world_generation(gc, &resources, 60, 60, runs);
		std::string out = testing::internal::GetCapturedStdout();
		double outer = static_cast<double>(clock() - before) / CLOCKS_PER_SEC;
		ASSERT_EQ(out.back(), '\n');
		EXPECT_EQ(lines_of(out).size(), 1u);
		double seconds = std::stod(out);
		if (runs == 0)
			EXPECT_GE(seconds, 0.0);
		else
			EXPECT_GT(seconds, 0.0);
		EXPECT_LE(seconds, outer * 1.001 + 1e-6) << runs << " runs";
	}
}

TEST(WorldTiming, SizesTestPrintsHeadingsTimingsAndGaps)
{
	CL_GraphicContext gc;
	CL_ResourceManager resources;
	resources.load(std::string(OSTRIVALE_DATA_DIR) + "/ostrivale.xml");
	srand(21);
	testing::internal::CaptureStdout();
	test_world_sizes(gc, &resources);
	std::vector<std::string> lines = lines_of(testing::internal::GetCapturedStdout());
	ASSERT_EQ(lines.size(), 12u);
	const char *headings[] = {"Testing small world size:", "Testing medium world size:", "Testing large world size:",
		"Testing massive world size:"};
	for (int i = 0; i < 4; i++)
	{
		EXPECT_EQ(lines[3 * i], headings[i]);
		EXPECT_GE(std::stod(lines[3 * i + 1]), 0.0);
		EXPECT_EQ(lines[3 * i + 2], "");
	}
}
} // namespace
