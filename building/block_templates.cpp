#include "building/block_templates.h"

#include "building/building.h"
#include "building/building_generator.h"

namespace
{
void fill_part(FloorTile *part, int *coords, int count, int tile_value, int width)
{
	for (int i = 0; i < count; i++)
	{
		int x = coords[2 * i];
		int y = coords[2 * i + 1];
		part[x + y * width] = FloorTile(tile_value);
	}
}
} // namespace

void fill_quad_block(FloorTile *center, FloorTile *east, FloorTile *south, FloorTile *south_east, int *center_coords,
	int *east_coords, int *south_coords, int *south_east_coords, int center_count, int east_count, int south_count,
	int south_east_count, int tile_value, int width)
{
	fill_part(center, center_coords, center_count, tile_value, width);
	fill_part(east, east_coords, east_count, tile_value, width);
	fill_part(south, south_coords, south_count, tile_value, width);
	fill_part(south_east, south_east_coords, south_east_count, tile_value, width);
}

void fill_double_block(FloorTile *center, FloorTile *east, int *center_coords, int *east_coords, int center_count,
	int east_count, int tile_value, int width)
{
	fill_part(center, center_coords, center_count, tile_value, width);
	fill_part(east, east_coords, east_count, tile_value, width);
}

void fill_single_block(FloorTile *center, int *coords, int count, int tile_value, int width)
{
	fill_part(center, coords, count, tile_value, width);
}

QuadBlock1::QuadBlock1()
{
	int center_coords[] = {4, 1, 4, 2, 4, 3, 4, 4, 3, 4, 2, 4, 1, 4};
	int east_coords[] = {0, 1, 0, 2, 0, 3, 0, 4, 1, 4, 2, 4, 3, 4};
	int south_coords[] = {1, 0, 2, 0, 3, 0, 4, 0, 4, 1, 4, 2, 4, 3};
	int south_east_coords[] = {0, 0, 0, 1, 0, 2, 0, 3, 1, 0, 2, 0, 3, 0};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	FloorTile *east = new FloorTile[BLOCK_PART_TILES];
	FloorTile *south = new FloorTile[BLOCK_PART_TILES];
	FloorTile *south_east = new FloorTile[BLOCK_PART_TILES];
	fill_quad_block(center, east, south, south_east, center_coords, east_coords, south_coords, south_east_coords,
		7, 7, 7, 7, FLOOR_SOLID_4, BLOCK_SIZE);
	set_parts(center, east, south, south_east);
}

QuadBlock2::QuadBlock2()
{
	int center_coords[] = {4, 1, 4, 2, 4, 3, 4, 4, 3, 4, 2, 4, 1, 4, 1, 1, 2, 1, 1, 2, 2, 2};
	int east_coords[] = {0, 1, 0, 2, 0, 3, 0, 4, 1, 4, 2, 4, 3, 4, 2, 1, 3, 1, 2, 2, 3, 2};
	int south_coords[] = {1, 0, 2, 0, 3, 0, 4, 0, 4, 1, 4, 2, 4, 3, 1, 2, 2, 2, 1, 3, 2, 3};
	int south_east_coords[] = {0, 0, 0, 1, 0, 2, 0, 3, 1, 0, 2, 0, 3, 0, 2, 2, 3, 2, 2, 3, 3, 3};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	FloorTile *east = new FloorTile[BLOCK_PART_TILES];
	FloorTile *south = new FloorTile[BLOCK_PART_TILES];
	FloorTile *south_east = new FloorTile[BLOCK_PART_TILES];
	fill_quad_block(center, east, south, south_east, center_coords, east_coords, south_coords, south_east_coords,
		11, 11, 11, 11, FLOOR_SOLID_4, BLOCK_SIZE);
	set_parts(center, east, south, south_east);
}

QuadBlock3::QuadBlock3()
{
	int center_coords[] = {1, 1, 2, 1, 3, 1, 4, 1, 1, 2, 2, 2, 3, 2, 4, 2, 1, 3, 2, 3, 3, 3, 4, 3, 1, 4, 2, 4, 3, 4, 4, 4};
	int east_coords[] = {0, 1, 1, 1, 2, 1, 3, 1, 0, 2, 1, 2, 2, 2, 3, 2, 0, 3, 1, 3, 2, 3, 3, 3, 0, 4, 1, 4, 2, 4, 3, 4};
	int south_coords[] = {1, 0, 2, 0, 3, 0, 4, 0, 1, 1, 2, 1, 3, 1, 4, 1, 1, 2, 2, 2, 3, 2, 4, 2, 1, 3, 2, 3, 3, 3, 4, 3};
	int south_east_coords[] = {0, 0, 1, 0, 2, 0, 3, 0, 0, 1, 1, 1, 2, 1, 3, 1, 0, 2, 1, 2, 2, 2, 3, 2, 0, 3, 1, 3, 2, 3, 3, 3};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	FloorTile *east = new FloorTile[BLOCK_PART_TILES];
	FloorTile *south = new FloorTile[BLOCK_PART_TILES];
	FloorTile *south_east = new FloorTile[BLOCK_PART_TILES];
	fill_quad_block(center, east, south, south_east, center_coords, east_coords, south_coords, south_east_coords,
		16, 16, 16, 16, FLOOR_SOLID_4, BLOCK_SIZE);
	set_parts(center, east, south, south_east);
}

QuadBlock4::QuadBlock4()
{
	int center_coords[] = {1, 1, 2, 1, 3, 1, 4, 1, 1, 2, 2, 2, 3, 2, 4, 2, 1, 3, 2, 3, 1, 4, 2, 4};
	int east_coords[] = {0, 1, 2, 1, 3, 1, 0, 2, 2, 2, 3, 2, 2, 3, 3, 3, 2, 4, 3, 4};
	int south_coords[] = {1, 0, 2, 0, 1, 1, 2, 1, 1, 2, 2, 2, 4, 2, 1, 3, 2, 3, 4, 3};
	int south_east_coords[] = {2, 0, 3, 0, 2, 1, 3, 1, 0, 2, 1, 2, 2, 2, 3, 2, 0, 3, 1, 3, 2, 3, 3, 3};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	FloorTile *east = new FloorTile[BLOCK_PART_TILES];
	FloorTile *south = new FloorTile[BLOCK_PART_TILES];
	FloorTile *south_east = new FloorTile[BLOCK_PART_TILES];
	fill_quad_block(center, east, south, south_east, center_coords, east_coords, south_coords, south_east_coords,
		12, 10, 10, 12, FLOOR_SOLID_4, BLOCK_SIZE);
	set_parts(center, east, south, south_east);
}

QuadBlock5::QuadBlock5()
{
	int center_coords[] = {1, 1, 2, 1, 3, 1, 1, 2, 1, 3, 4, 4};
	int east_coords[] = {1, 1, 2, 1, 3, 1, 3, 2, 3, 3, 0, 4};
	int south_coords[] = {1, 1, 1, 2, 1, 3, 2, 3, 3, 3, 4, 0};
	int south_east_coords[] = {1, 3, 2, 3, 3, 3, 3, 2, 3, 1, 0, 0};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	FloorTile *east = new FloorTile[BLOCK_PART_TILES];
	FloorTile *south = new FloorTile[BLOCK_PART_TILES];
	FloorTile *south_east = new FloorTile[BLOCK_PART_TILES];
	fill_quad_block(center, east, south, south_east, center_coords, east_coords, south_coords, south_east_coords,
		6, 6, 6, 6, FLOOR_SOLID_4, BLOCK_SIZE);
	set_parts(center, east, south, south_east);
}

QuadBlock6::QuadBlock6()
{
	int center_coords[] = {1, 1, 2, 2, 3, 3, 4, 4};
	int east_coords[] = {3, 1, 2, 2, 1, 3, 0, 4};
	int south_coords[] = {1, 3, 2, 2, 3, 1, 4, 0};
	int south_east_coords[] = {0, 0, 1, 1, 2, 2, 3, 3};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	FloorTile *east = new FloorTile[BLOCK_PART_TILES];
	FloorTile *south = new FloorTile[BLOCK_PART_TILES];
	FloorTile *south_east = new FloorTile[BLOCK_PART_TILES];
	fill_quad_block(center, east, south, south_east, center_coords, east_coords, south_coords, south_east_coords,
		4, 4, 4, 4, FLOOR_SOLID_4, BLOCK_SIZE);
	set_parts(center, east, south, south_east);
}

QuadBlock7::QuadBlock7()
{
	int center_coords[] = {2, 1, 2, 2, 2, 3, 2, 4};
	int east_coords[] = {2, 1, 1, 2, 2, 2, 3, 2, 2, 3, 2, 4};
	int south_coords[] = {2, 0, 2, 1, 1, 2, 2, 2, 3, 2, 2, 3};
	int south_east_coords[] = {2, 0, 2, 1, 2, 2, 2, 3};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	FloorTile *east = new FloorTile[BLOCK_PART_TILES];
	FloorTile *south = new FloorTile[BLOCK_PART_TILES];
	FloorTile *south_east = new FloorTile[BLOCK_PART_TILES];
	fill_quad_block(center, east, south, south_east, center_coords, east_coords, south_coords, south_east_coords,
		4, 6, 6, 4, FLOOR_SOLID_4, BLOCK_SIZE);
	set_parts(center, east, south, south_east);
}

DoubleBlock1::DoubleBlock1()
{
	int center_coords[] = {2, 3, 2, 2, 2, 1, 3, 1, 4, 1};
	int east_coords[] = {0, 1, 1, 1, 2, 1, 2, 2, 2, 3};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	FloorTile *east = new FloorTile[BLOCK_PART_TILES];
	fill_double_block(center, east, center_coords, east_coords, 5, 5, FLOOR_SOLID_2, BLOCK_SIZE);
	set_parts(center, east, nullptr, nullptr);
}

DoubleBlock2::DoubleBlock2()
{
	int center_coords[] = {1, 1, 2, 1, 1, 2, 2, 2, 1, 3, 2, 3, 4, 1, 4, 2, 4, 3};
	int east_coords[] = {0, 1, 1, 1, 2, 1, 2, 2, 2, 3};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	FloorTile *east = new FloorTile[BLOCK_PART_TILES];
	fill_double_block(center, east, center_coords, east_coords, 9, 5, FLOOR_SOLID_2, BLOCK_SIZE);
	set_parts(center, east, nullptr, nullptr);
}

DoubleBlock3::DoubleBlock3()
{
	int center_coords[] = {1, 1, 2, 1, 3, 1, 4, 1, 1, 2, 2, 2, 3, 2, 4, 2, 1, 3, 2, 3, 3, 3, 4, 3};
	int east_coords[] = {0, 1, 1, 1, 2, 1, 3, 1, 0, 2, 1, 2, 2, 2, 3, 2, 0, 3, 1, 3, 2, 3, 3, 3};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	FloorTile *east = new FloorTile[BLOCK_PART_TILES];
	fill_double_block(center, east, center_coords, east_coords, 12, 12, FLOOR_SOLID_2, BLOCK_SIZE);
	set_parts(center, east, nullptr, nullptr);
}

DoubleBlock4::DoubleBlock4()
{
	int center_coords[] = {1, 1, 2, 1, 3, 1, 4, 1, 1, 2, 2, 2, 1, 3, 2, 3, 4, 3};
	int east_coords[] = {0, 1, 1, 1, 2, 1, 3, 1, 2, 2, 3, 2, 0, 3, 2, 3, 3, 3};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	FloorTile *east = new FloorTile[BLOCK_PART_TILES];
	fill_double_block(center, east, center_coords, east_coords, 9, 9, FLOOR_SOLID_2, BLOCK_SIZE);
	set_parts(center, east, nullptr, nullptr);
}

DoubleBlock5::DoubleBlock5()
{
	int center_coords[] = {1, 1, 2, 1, 3, 1, 4, 1, 1, 3, 2, 3, 3, 3, 4, 3};
	int east_coords[] = {0, 1, 1, 1, 2, 1, 3, 1, 0, 3, 1, 3, 2, 3, 3, 3};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	FloorTile *east = new FloorTile[BLOCK_PART_TILES];
	fill_double_block(center, east, center_coords, east_coords, 8, 8, FLOOR_SOLID_1, BLOCK_SIZE);
	set_parts(center, east, nullptr, nullptr);
}

DoubleBlock6::DoubleBlock6()
{
	int center_coords[] = {1, 2, 2, 2, 3, 2, 4, 2};
	int east_coords[] = {0, 2, 1, 2, 2, 2, 3, 2};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	FloorTile *east = new FloorTile[BLOCK_PART_TILES];
	fill_double_block(center, east, center_coords, east_coords, 4, 4, FLOOR_SOLID_3, BLOCK_SIZE);
	set_parts(center, east, nullptr, nullptr);
}

SingleBlock1::SingleBlock1()
{
	int coords[] = {1, 1, 1, 2, 1, 3, 2, 1, 2, 2, 2, 3, 3, 1, 3, 2, 3, 3};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	fill_single_block(center, coords, 9, FLOOR_SOLID_2, BLOCK_SIZE);
	set_parts(center, nullptr, nullptr, nullptr);
}

SingleBlock2::SingleBlock2()
{
	int coords[] = {2, 1, 2, 2, 2, 3, 2, 4};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	fill_single_block(center, coords, 4, FLOOR_SOLID_3, BLOCK_SIZE);
	set_parts(center, nullptr, nullptr, nullptr);
}

SingleBlock3::SingleBlock3()
{
	int coords[] = {0, 3, 1, 3, 1, 4, 3, 0, 3, 1, 4, 1};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	fill_single_block(center, coords, 6, FLOOR_SOLID_3, BLOCK_SIZE);
	set_parts(center, nullptr, nullptr, nullptr);
}

SingleBlock4::SingleBlock4()
{
	int coords[] = {1, 1, 3, 1, 2, 2, 1, 3, 3, 3};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	fill_single_block(center, coords, 5, FLOOR_SOLID_4, BLOCK_SIZE);
	set_parts(center, nullptr, nullptr, nullptr);
}

SingleBlock5::SingleBlock5()
{
	int coords[] = {2, 1, 1, 2, 2, 2, 3, 2, 2, 3};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	fill_single_block(center, coords, 5, FLOOR_SOLID_4, BLOCK_SIZE);
	set_parts(center, nullptr, nullptr, nullptr);
}

SingleBlock6::SingleBlock6()
{
	int coords[] = {1, 0, 1, 1, 1, 2, 2, 2, 3, 2, 3, 1, 3, 0};
	FloorTile *center = new FloorTile[BLOCK_PART_TILES];
	fill_single_block(center, coords, 7, FLOOR_SOLID_1, BLOCK_SIZE);
	set_parts(center, nullptr, nullptr, nullptr);
}
