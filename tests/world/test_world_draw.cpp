// Drawing the outdoor view into a real (offscreen) window and reading the
// pixels back.
#include "world/world.h"
#include "world/world_generator.h"

#include "actors/enemy.h"
#include "actors/stats.h"
#include "building/building.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
class WorldDraw : public ::testing::Test
{
protected:
	void SetUp() override
	{
		CL_DisplayWindowDescription desc;
		desc.set_title("world draw test");
		desc.set_size(CL_Size(800, 600), false);
		window = CL_DisplayWindow(desc);
		gc = window.get_gc();
		resources.load(std::string(OSTRIVALE_DATA_DIR) + "/ostrivale.xml");
		srand(77);
		world = create_world(gc, &resources, 60, 60);
	}

	void TearDown() override { delete world; }

	// The pixels of a 32 x 32 block, row by row.
	std::vector<uint32_t> block(const std::vector<uint32_t> &pixels, int left, int top)
	{
		std::vector<uint32_t> result;
		for (int y = top; y < top + TILE_SIZE; y++)
			for (int x = left; x < left + TILE_SIZE; x++)
				result.push_back(pixels[y * gc.get_width() + x]);
		return result;
	}

	// What the sprite frames alone give at one place on a cleared screen.
	std::vector<uint32_t> drawn_alone(int left, int top, int tile_frame, int enemy_frame)
	{
		gc.clear(CL_Colorf::black);
		CL_Sprite tiles(gc, "Game/spr_maptiles", &resources);
		tiles.set_frame(tile_frame);
		tiles.set_linear_filter(false);
		tiles.draw(gc, left, top);
		if (enemy_frame >= 0)
		{
			CL_Sprite enemies(gc, "Game/spr_enemies", &resources);
			enemies.set_frame(enemy_frame);
			enemies.set_linear_filter(false);
			enemies.draw(gc, left, top);
		}
		return block(gc.read_pixels(), left, top);
	}

	CL_SetupCore setup_core;
	CL_SetupDisplay setup_display;
	CL_DisplayWindow window;
	CL_GraphicContext gc;
	CL_ResourceManager resources;
	World *world = nullptr;
};

TEST_F(WorldDraw, ViewNearTheCornerLeavesOffMapCellsBlack)
{
	ASSERT_GE(gc.get_width(), 672);
	ASSERT_GE(gc.get_height(), 480);
	// An enemy of type 17 on (6, 6): screen column 11, row 8.
	world->set_enemy(new Enemy(17, 1, 6, 6), 6, 6);

	gc.clear(CL_Colorf::black);
	world->draw(5, 5, gc);
	std::vector<uint32_t> pixels = gc.read_pixels();
	const int width = gc.get_width();
	const uint32_t black = pixels[(gc.get_height() - 1) * width + width - 1];

	if (const char *dump = getenv("WORLD_DRAW_DUMP"))
	{
		std::ofstream out(dump, std::ios::binary);
		out.write(reinterpret_cast<const char *>(pixels.data()), pixels.size() * sizeof(uint32_t));
	}

	// Columns for x = -5 to -1 and rows for y = -2 to -1 stay black; so does
	// everything beyond the 672 x 480 view.
	for (int y = 0; y < gc.get_height(); y++)
		for (int x = 0; x < width; x++)
			if (x < 160 || y < 64 || x >= 672 || y >= 480)
			{
				ASSERT_EQ(pixels[y * width + x], black) << "pixel (" << x << ", " << y << ")";
			}

	// Every map cell in view is drawn with its frame at (32c, 32r): cell
	// (0, 0) at (160, 64), cell (15, 12) at the bottom right (640, 448).
	std::vector<std::vector<uint32_t>> expected_blocks;
	for (int r = 2; r < VIEW_ROWS; r++)
		for (int c = 5; c < VIEW_COLUMNS; c++)
		{
			WorldTile *tile = world->get_tile(c - 5, r - 2);
			Enemy *enemy = tile->get_enemy();
			SCOPED_TRACE("cell (" + std::to_string(c - 5) + ", " + std::to_string(r - 2) + ")");
			ASSERT_EQ(block(pixels, 32 * c, 32 * r),
				drawn_alone(32 * c, 32 * r, tile->get_type(), enemy ? enemy->get_type() : -1));
		}
	EXPECT_NE(block(pixels, 160, 64), std::vector<uint32_t>(32 * 32, black));
	// The enemy covers its tile.
	EXPECT_NE(block(pixels, 32 * 11, 32 * 8), drawn_alone(32 * 11, 32 * 8, world->get_tile(6, 6)->get_type(), -1));
}

TEST_F(WorldDraw, IndoorsTheCurrentFloorIsDrawnInstead)
{
	world->set_current_building(2);
	world->set_current_floor(1);
	gc.clear(CL_Colorf::black);
	world->draw(25, 25, gc);
	std::vector<uint32_t> indoor = gc.read_pixels();

	gc.clear(CL_Colorf::black);
	world->get_buildings()[2]->draw(25, 25, 1, gc);
	EXPECT_EQ(indoor, gc.read_pixels());
}
} // namespace
