#include "world/world_debug.h"

#include "world/world.h"
#include "world/world_generator.h"

#include <ctime>
#include <iostream>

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
	int num_buildings = 0;
	for (int run = 0; run < runs; run++)
	{
		WorldTile *tiles = generate_world(width, height, &num_buildings);
		World *world = new World(gc, resources, width, height, tiles);
		world->create_buildings(num_buildings);
		delete world;
	}
	clock_t end = clock();
	std::cout << static_cast<double>(end - start) / CLOCKS_PER_SEC << std::endl;
}
