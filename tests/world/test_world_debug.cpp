// The text dump of generated maps (with the golden map that pins the exact
// order of the generator's draws) and the world timing test.
#include "world/world.h"
#include "app/application.h"
#include "world/world_debug.h"
#include "world/world_generator.h"

#include "actors/stats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <string>
#include <unistd.h>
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

// The game's resource file with one sprite renamed away and every image
// path made absolute, written to a file of its own.
class ResourcesWithout
{
public:
	explicit ResourcesWithout(const std::string &sprite)
	{
		const std::string data = OSTRIVALE_DATA_DIR;
		std::ifstream in(data + "/ostrivale.xml");
		std::stringstream text;
		text << in.rdbuf();
		std::string xml = text.str();
		replace_all(xml, "name=\"" + sprite + "\"", "name=\"" + sprite + "_gone\"");
		replace_all(xml, "file=\"", "file=\"" + data + "/");
		char name[] = "/tmp/ostrivale-resources-XXXXXX";
		int fd = mkstemp(name);
		EXPECT_GE(fd, 0);
		close(fd);
		path = name;
		std::ofstream(path) << xml;
	}
	~ResourcesWithout() { std::remove(path.c_str()); }
	ResourcesWithout(const ResourcesWithout &) = delete;
	ResourcesWithout &operator=(const ResourcesWithout &) = delete;

	std::string path;

private:
	static void replace_all(std::string &text, const std::string &from, const std::string &to)
	{
		for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
			text.replace(at, from.size(), to);
	}
};

// A sprite missing: the world's own (its constructor fails) or the
// buildings' (the first building fails). The error passes on and whatever
// was made is freed again: LeakSanitizer checks that in the sanitizer build,
// the heap in use here.
TEST(WorldTiming, ASpriteMissingPassesTheErrorOnAndFreesWhatWasMade)
{
	for (const char *sprite : {"spr_enemies", "spr_bldtiles"})
	{
		ResourcesWithout file(sprite);
		CL_GraphicContext gc;
		CL_ResourceManager resources;
		resources.load(file.path);
		srand(5);
		auto fail_once = [&] {
			testing::internal::CaptureStdout();
			try
			{
				test_world_generation(gc, &resources, 60, 60, 1);
				ADD_FAILURE() << "no error without Game/" << sprite;
			}
			catch (const CL_Exception &e)
			{
				EXPECT_NE(std::string(e.what()).find(std::string("Game/") + sprite), std::string::npos) << e.what();
			}
			EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
		};
		fail_once();  // whatever is made once and kept is not a leak
		size_t before = mallinfo2().uordblks;
		for (int i = 0; i < 3; i++)
			fail_once();
		size_t after = mallinfo2().uordblks;
		// A 60 x 60 map's cells alone are over 50 KB.
		EXPECT_LT(after, before + 4096) << "Game/" << sprite << " missing: " << after - before << " bytes kept";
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
