/*
 * Renders generated cell arrays as text and times complete world creation. print_world gets its
 * cells from generate_world, prints them through print_tiles and frees them itself.
 * test_world_generation hands each run's cells to create_world instead, and they are freed with
 * the World when that run's unique_ptr goes out of scope.
 */
#include "world/world_debug.h"

#include "world/world.h"
#include "world/world_generator.h"

#include <ctime>
#include <iostream>
#include <memory>

// The ground variant falls to the default, so both ground types print as '_'.
char tile_char(const WorldTile &tile)
{
	switch (tile.get_type())
	{
	case WORLD_OBSTACLE:
		return '*';
	case WORLD_BORDER:
		return 'W';
	case WORLD_FEATURE:
		return 'O';
	case WORLD_START:
		return 'B';
	case WORLD_START_AREA:
		return 'b';
	case WORLD_ENTRANCE:
		return 'X';
	default:
		return '_';
	}
}

void print_tiles(std::ostream &out, WorldTile *tiles, int width, int height)
{
	for (int i = 0; i < width * height; i++)
	{
		out << tile_char(tiles[i]) << " ";
		if (i % width == width - 1)
			out << std::endl;
	}
}

void print_world(int width, int height)
{
	int num_buildings = 0;
	WorldTile *tiles = generate_world(width, height, &num_buildings);
	print_tiles(std::cout, tiles, width, height);
	delete[] tiles;
}

void test_world_generation(CL_GraphicContext gc, CL_ResourceManager *resources, int width, int height, int runs)
{
	clock_t start = clock();
	for (int run = 0; run < runs; run++)
	{
		// Cells, world and buildings, each freed again, also when a sprite
		// can't be loaded.
		std::unique_ptr<World> world(create_world(gc, resources, width, height));
	}
	clock_t end = clock();
	std::cout << static_cast<double>(end - start) / CLOCKS_PER_SEC << std::endl;
}
