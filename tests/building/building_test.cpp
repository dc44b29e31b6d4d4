/*
 * Exercises Building on floors made by hand or by generate_building. It covers the player and
 * enemy move checks, where place_player puts the player, print's text dump, how generated floors
 * connect, and the exceptions raised when the tile sprite is missing. It also checks what draw
 * puts in a real offscreen window. BuildingTest loads resources with a default graphic context and
 * no window. BuildingDrawTest opens an 800 × 600 window first, then compares read-back pixels with
 * each sprite frame drawn alone on black.
 */
#include "building/building.h"
#include "building/building_generator.h"

#include "actors/player.h"
#include "world/move_code.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const int W = BUILDING_WIDTH;
const int H = BUILDING_HEIGHT;

FloorTile *empty_floor()
{
	return new FloorTile[W * H];
}

// Floors are row-major W cells wide, so (20, 20) is index 20 * W + 20.
void set_cell(FloorTile *floor, int x, int y, int type)
{
	floor[y * W + x] = FloorTile(type);
}

// Buildings made without a window, as the world makes them.
class BuildingTest : public ::testing::Test
{
protected:
	// Each test needs the tile sprites loaded before it builds a Building; the missing-sprite test
	// shows construction throws without them.
	void SetUp() override { resources.load(std::string(OSTRIVALE_DATA_DIR) + "/ostrivale.xml"); }

	// Four floors told apart by the cell (20, 20): empty, solid, stairs up,
	// stairs down; floor 1 also holds every tile value in row 10 at x = 10 + value.
	Building *four_floors()
	{
		// Building numbers its floors from 1, so floors[0] is floor 1 and floors[3] is floor 4.
		FloorTile *floors[4] = {empty_floor(), empty_floor(), empty_floor(), empty_floor()};
		set_cell(floors[1], 20, 20, FLOOR_SOLID_1);
		set_cell(floors[2], 20, 20, FLOOR_STAIRS_UP);
		set_cell(floors[3], 20, 20, FLOOR_STAIRS_DOWN);
		for (int value = FLOOR_EMPTY; value <= FLOOR_STAIRS_DOWN; value++)
			set_cell(floors[0], 10 + value, 10, value);
		// Value 9 lies past the last named tile, so it tests the fallback for unknown values.
		set_cell(floors[0], 19, 10, 9); // no such tile: blocked for both
		return new Building(W, H, &resources, gc, floors[0], floors[1], floors[2], floors[3]);
	}

	CL_GraphicContext gc;
	CL_ResourceManager resources;
};

TEST_F(BuildingTest, StepsOffTheFloorAreBlockedOnEveryFloor)
{
	Building *building = four_floors();
	// Steps one past each edge and both off-floor corners.
	const int steps[][2] = {{-1, 0}, {0, -1}, {W, 0}, {0, H}, {-1, -1}, {W, H}};
	// Floors 0 and 5 are included because the next test shows out-of-range numbers read floor 4,
	// and off-floor steps must still block there.
	for (int floor = 0; floor <= 5; floor++)
	{
		for (const auto &step : steps)
		{
			EXPECT_EQ(building->check_player_move(step[0], step[1], floor), MOVE_BLOCKED) << floor;
			EXPECT_EQ(building->check_enemy_move(step[0], step[1], floor), MOVE_BLOCKED) << floor;
		}
		// (0, 0) is empty on every floor, so it guards against a check that simply blocks
		// everything.
		EXPECT_NE(building->check_enemy_move(0, 0, floor), MOVE_BLOCKED) << "the corner itself is on the floor";
	}
	delete building;
}

TEST_F(BuildingTest, EachTileValueAnswersItsMoveCodes)
{
	struct Case
	{
		int value;
		int player;
		int enemy;
	};
	// Enemies pass only empty cells; the player also answers the door and both stairs with their
	// own codes.
	const Case cases[] = {
		{FLOOR_EMPTY, MOVE_FREE, MOVE_FREE},
		{FLOOR_SOLID_1, MOVE_BLOCKED, MOVE_BLOCKED},
		{FLOOR_SOLID_2, MOVE_BLOCKED, MOVE_BLOCKED},
		{FLOOR_SOLID_3, MOVE_BLOCKED, MOVE_BLOCKED},
		{FLOOR_SOLID_4, MOVE_BLOCKED, MOVE_BLOCKED},
		{FLOOR_ENTRANCE, MOVE_LEAVE_BUILDING, MOVE_BLOCKED},
		{FLOOR_STAIRS_UP, MOVE_STAIRS_UP, MOVE_BLOCKED},
		{FLOOR_STAIRS_DOWN, MOVE_STAIRS_DOWN, MOVE_BLOCKED},
		{9, MOVE_BLOCKED, MOVE_BLOCKED},
	};
	Building *building = four_floors();
	for (const Case &c : cases)
	{
		int x = 10 + c.value;
		EXPECT_EQ(building->check_player_move(x, 10, 1), c.player) << "tile " << c.value;
		EXPECT_EQ(building->check_enemy_move(x, 10, 1), c.enemy) << "tile " << c.value;
	}
	delete building;
}

TEST_F(BuildingTest, MoveChecksReadFloorFourForAnyOtherNumber)
{
	Building *building = four_floors();
	// By floor 0 to 5: 0 and 5 read floor 4's stairs down, floor 1 is empty, floor 2 solid, floor
	// 3 stairs up and floor 4 stairs down.
	const int expected[] = {MOVE_STAIRS_DOWN, MOVE_FREE, MOVE_BLOCKED, MOVE_STAIRS_UP, MOVE_STAIRS_DOWN, MOVE_STAIRS_DOWN};
	for (int floor = 0; floor <= 5; floor++)
		EXPECT_EQ(building->check_player_move(20, 20, floor), expected[floor]) << "floor " << floor;
	EXPECT_EQ(building->check_player_move(20, 20, -3), MOVE_STAIRS_DOWN);
	// Floor 0 reads floor 4's stairs, which block enemies.
	EXPECT_EQ(building->check_enemy_move(20, 20, 1), MOVE_FREE);
	EXPECT_EQ(building->check_enemy_move(20, 20, 0), MOVE_BLOCKED);
	delete building;
}

TEST_F(BuildingTest, PlacingThePlayerTakesTheFirstMatchRowByRow)
{
	// Row 5 is searched before row 6 and left to right within it, so (20, 5) wins over (30, 5),
	// set first, and over (10, 6), which has a smaller x.
	FloorTile *floor2 = empty_floor();
	set_cell(floor2, 30, 5, FLOOR_STAIRS_DOWN);
	set_cell(floor2, 10, 6, FLOOR_STAIRS_DOWN);
	set_cell(floor2, 20, 5, FLOOR_STAIRS_DOWN);
	FloorTile *floor1 = empty_floor();
	set_cell(floor1, 0, 25, FLOOR_ENTRANCE);
	Building building(W, H, &resources, gc, floor1, floor2, nullptr, nullptr);
	// The start (3, 4) matches no expected result, so each position checked below must come from
	// place_player.
	Player player(3, 4);

	building.place_player(&player, 2, FLOOR_STAIRS_DOWN);
	EXPECT_EQ(player.get_x(), 20);
	EXPECT_EQ(player.get_y(), 5);

	building.place_player(&player, 1, FLOOR_ENTRANCE);
	EXPECT_EQ(player.get_x(), 0);
	EXPECT_EQ(player.get_y(), 25);
	// The player lands on the door cell itself, so that cell answers leave-building.
	EXPECT_EQ(building.check_player_move(player.get_x(), player.get_y(), 1), MOVE_LEAVE_BUILDING);

	// Floor numbers outside 1 to 4, floors the building lacks and values that
	// aren't there leave the player alone.
	const int ignored[][2] = {{0, FLOOR_ENTRANCE}, {5, FLOOR_ENTRANCE}, {3, FLOOR_EMPTY}, {1, FLOOR_STAIRS_UP}};
	// Floors 0 and 5 are out of range, floor 3 was passed as null and floor 1 has no stairs up;
	// each call must keep (0, 25).
	for (const auto &call : ignored)
	{
		building.place_player(&player, call[0], call[1]);
		EXPECT_EQ(player.get_x(), 0);
		EXPECT_EQ(player.get_y(), 25);
	}
}

TEST_F(BuildingTest, OneFloorBuildingIsEmptyAndHasNoOtherFloors)
{
	// The size-only constructor gives one all-empty floor 1 and no floors 2 to 4.
	Building building(W, H, &resources, gc);
	ASSERT_NE(building.get_floor(1), nullptr);
	for (int floor = 2; floor <= 4; floor++)
		EXPECT_EQ(building.get_floor(floor), nullptr);
	for (int i = 0; i < W * H; i++)
		ASSERT_EQ(building.get_floor(1)[i].get_type(), FLOOR_EMPTY);
	// A floor it doesn't have blocks every step rather than reading nothing.
	EXPECT_EQ(building.check_player_move(5, 5, 2), MOVE_BLOCKED);
	EXPECT_EQ(building.check_enemy_move(5, 5, 4), MOVE_BLOCKED);
	EXPECT_EQ(building.check_player_move(5, 5, 1), MOVE_FREE);
}

TEST_F(BuildingTest, PrintWritesFloorOneAsFiftyLines)
{
	// print writes only floor 1, so floor 2's solid cell at (1, 0) must not appear in row 0.
	FloorTile *floor1 = empty_floor();
	set_cell(floor1, 0, 0, FLOOR_SOLID_3);
	set_cell(floor1, 49, 0, FLOOR_ENTRANCE);
	set_cell(floor1, 2, 49, FLOOR_STAIRS_UP);
	FloorTile *floor2 = empty_floor();
	set_cell(floor2, 1, 0, FLOOR_SOLID_1);
	Building building(W, H, &resources, gc, floor1, floor2, nullptr, nullptr);

	// Stdout is captured because print writes there rather than returning text.
	testing::internal::CaptureStdout();
	building.print();
	std::string out = testing::internal::GetCapturedStdout();

	std::istringstream lines(out);
	std::string line;
	std::vector<std::string> rows;
	while (std::getline(lines, line))
		rows.push_back(line);
	// Each of the 50 cells in a row prints as a symbol and a space, giving 100 characters. Solid,
	// door and stairs cells all show as "*" and empty ones as "_".
	ASSERT_EQ(rows.size(), 50u);
	for (const std::string &row : rows)
		ASSERT_EQ(row.size(), 100u);
	EXPECT_EQ(rows[0].substr(0, 6), "* _ _ ");
	EXPECT_EQ(rows[0].substr(94), "_ _ * ");
	EXPECT_EQ(rows[49].substr(0, 6), "_ _ * ");
	EXPECT_EQ(out.back(), '\n');
}

TEST_F(BuildingTest, GeneratedBuildingConnectsItsFloors)
{
	Player player(0, 0);
	// srand fixes the draws generate_building makes, so each seed gives the same building on every
	// run.
	for (unsigned seed = 1; seed <= 20; seed++)
	{
		SCOPED_TRACE("seed " + std::to_string(seed));
		srand(seed);
		Building *building = generate_building(W, H, &resources, gc);
		ASSERT_EQ(building->get_width(), W);
		ASSERT_EQ(building->get_height(), H);
		// place_player leaves the player where it was when the value is missing, so the move check
		// after it is what proves the door or stairs exist.
		building->place_player(&player, 1, FLOOR_ENTRANCE);
		EXPECT_EQ(building->check_player_move(player.get_x(), player.get_y(), 1), MOVE_LEAVE_BUILDING);
		// The loop stops at the first floor the building lacks.
		for (int floor = 2; floor <= MAX_FLOORS && building->get_floor(floor); floor++)
		{
			building->place_player(&player, floor, FLOOR_STAIRS_DOWN);
			EXPECT_EQ(building->check_player_move(player.get_x(), player.get_y(), floor), MOVE_STAIRS_DOWN);
			building->place_player(&player, floor - 1, FLOOR_STAIRS_UP);
			EXPECT_EQ(building->check_player_move(player.get_x(), player.get_y(), floor - 1), MOVE_STAIRS_UP);
		}
		delete building;
	}
}

TEST_F(BuildingTest, MissingTileSpriteRaisesAndFreesTheFloors)
{
	CL_ResourceManager without_sprites;
	// These resources were never loaded, so the sprite lookup fails in both constructors and in
	// generate_building; the delete runs only if generation returns.
	EXPECT_THROW(Building(W, H, &without_sprites, gc, empty_floor(), empty_floor(), nullptr, nullptr), CL_Exception);
	EXPECT_THROW(Building(W, H, &without_sprites, gc), CL_Exception);
	srand(5);
	EXPECT_THROW(delete generate_building(W, H, &without_sprites, gc), CL_Exception);
}

// ---------------------------------------------------------------- drawing in an offscreen window

const int SCREEN_W = 800;
// The view is 21 × 15 cells of 32 pixels, or 672 × 480, which leaves a black margin right and
// below in the 800 × 600 window.
const int SCREEN_H = 600;

class BuildingDrawTest : public ::testing::Test
{
protected:
	BuildingDrawTest()
	{
		CL_DisplayWindowDescription description;
		description.set_title("Ostrivale");
		description.set_size(CL_Size(SCREEN_W, SCREEN_H), true);
		// The window has to exist before get_gc, so that the context draws to a real surface that
		// can be read back.
		window = CL_DisplayWindow(description);
		gc = window.get_gc();
		resources.load(std::string(OSTRIVALE_DATA_DIR) + "/ostrivale.xml");
	}

	// A floor with one cell of every tile value around (5, 5) and solid
	// cells along the bottom row.
	Building *sample()
	{
		FloorTile *floor = empty_floor();
		for (int value = FLOOR_EMPTY; value <= FLOOR_STAIRS_DOWN; value++)
			set_cell(floor, 1 + value, 5, value);
		for (int x = 0; x < W; x++)
			set_cell(floor, x, H - 1, FLOOR_SOLID_4);
		return new Building(W, H, &resources, gc, floor, nullptr, nullptr, nullptr);
	}

	std::vector<uint32_t> frame_of(Building *building, int x, int y, int floor)
	{
		// Clearing to black first means any pixel draw leaves alone stays black, which black()
		// then detects.
		gc.clear(CL_Colorf::black);
		building->draw(x, y, floor, gc);
		return gc.read_pixels();
	}

	// The 32 x 32 pixels whose top-left is (px, py).
	static std::vector<uint32_t> cell(const std::vector<uint32_t> &pixels, int px, int py)
	{
		std::vector<uint32_t> out;
		// Copies a 32 × 32 block out of the window buffer, which is row-major and SCREEN_W pixels
		// wide.
		for (int y = py; y < py + TILE; y++)
			for (int x = px; x < px + TILE; x++)
				out.push_back(pixels[y * SCREEN_W + x]);
		return out;
	}

	// What a tile sprite frame looks like drawn on black.
	std::vector<uint32_t> sprite_frame(int frame)
	{
		CL_Sprite sprite(gc, "Game/spr_bldtiles", &resources);
		gc.clear(CL_Colorf::black);
		sprite.set_frame(frame);
		// Linear filtering is off, so the reference frame is the sprite's raw pixels, drawn at the
		// top-left on black.
		sprite.set_linear_filter(false);
		sprite.draw(gc, 0, 0);
		return cell(gc.read_pixels(), 0, 0);
	}

	static bool black(const std::vector<uint32_t> &pixels, int x0, int y0, int x1, int y1)
	{
		for (int y = y0; y < y1; y++)
			for (int x = x0; x < x1; x++)
				if ((pixels[y * SCREEN_W + x] & 0xFFFFFF) != 0)
					return false;
		return true;
	}

	static const int TILE = 32;
	CL_SetupCore setup_core;
	CL_SetupDisplay setup_display;
	CL_DisplayWindow window;
	CL_GraphicContext gc;
	CL_ResourceManager resources;
};

TEST_F(BuildingDrawTest, EachCellShowsTheFrameOfItsType)
{
	Building *building = sample();
	std::vector<uint32_t> frames[8];
	for (int value = 0; value < 8; value++)
		frames[value] = sprite_frame(value);
	// Each frame must differ from the empty one, or a tile drawn as empty would still pass.
	for (int value = 1; value < 8; value++)
		ASSERT_NE(frames[value], frames[0]) << "frame " << value << " looks like the empty floor";

	// Player at (5, 5): cell (x, y) is drawn at ((x - 5 + 10) * 32, (y - 5 + 7) * 32).
	std::vector<uint32_t> pixels = frame_of(building, 5, 5, 1);
	ASSERT_EQ(pixels.size(), size_t(SCREEN_W * SCREEN_H));
	for (int value = 0; value < 8; value++)
	{
		int x = 1 + value;
		// Value 0 sits at x = 1, so it is drawn at ((1 - 5 + 10) * 32, 7 * 32) = (192, 224).
		EXPECT_EQ(cell(pixels, (x - 5 + 10) * TILE, 7 * TILE), frames[value]) << "tile " << value;
	}
	// Cell (5, 4), just above the player, was left empty.
	EXPECT_EQ(cell(pixels, 10 * TILE, 6 * TILE), frames[FLOOR_EMPTY]);
	// The window is 21 x 15 cells: nothing drawn to the right of it or below.
	EXPECT_TRUE(black(pixels, 21 * TILE, 0, SCREEN_W, SCREEN_H));
	EXPECT_TRUE(black(pixels, 0, 15 * TILE, SCREEN_W, SCREEN_H));
	delete building;
}

TEST_F(BuildingDrawTest, CellsOffTheFloorStayBlack)
{
	Building *building = sample();
	std::vector<uint32_t> empty = sprite_frame(FLOOR_EMPTY);
	std::vector<uint32_t> solid = sprite_frame(FLOOR_SOLID_4);

	std::vector<uint32_t> pixels = frame_of(building, 0, 0, 1);
	// With the player at (0, 0) drawn at column 10, row 7, every cell with a negative coordinate
	// falls in the top 7 rows or the left 10 columns.
	EXPECT_TRUE(black(pixels, 0, 0, 21 * TILE, 7 * TILE)) << "top 7 rows";
	EXPECT_TRUE(black(pixels, 0, 0, 10 * TILE, 15 * TILE)) << "left 10 columns";
	EXPECT_EQ(cell(pixels, 320, 224), empty) << "cell (0, 0) under the player";
	// Cell (10, 7) is drawn at the view's bottom-right, (20 * 32, 14 * 32).
	EXPECT_EQ(cell(pixels, 20 * TILE, 14 * TILE), empty) << "cell (10, 7)";

	// At (49, 49), columns from 11 and rows from 8 lie past the floor. The bottom row is solid, so
	// (39, 49) at column 39 - 49 + 10 = 0 shows it.
	pixels = frame_of(building, W - 1, H - 1, 1);
	EXPECT_TRUE(black(pixels, 11 * TILE, 0, 21 * TILE, 15 * TILE)) << "right of the floor";
	EXPECT_TRUE(black(pixels, 0, 8 * TILE, 21 * TILE, 15 * TILE)) << "below the floor";
	EXPECT_EQ(cell(pixels, 320, 224), solid) << "cell (49, 49)";
	EXPECT_EQ(cell(pixels, 0, 224), solid) << "cell (39, 49)";
	delete building;
}

TEST_F(BuildingDrawTest, FloorsOutsideOneToFourDrawNothing)
{
	Building *building = sample();
	// Floors 0 and 5 are out of range and floor 2 is absent. All three must draw nothing, unlike
	// the move checks, which read floor 4 for 0 and 5.
	for (int floor : {0, 2, 5})
	{
		std::vector<uint32_t> pixels = frame_of(building, 5, 5, floor);
		EXPECT_TRUE(black(pixels, 0, 0, SCREEN_W, SCREEN_H)) << "floor " << floor;
	}
	delete building;
}
} // namespace
