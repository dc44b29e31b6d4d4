// The outdoor map generator. Every choice is a rand() draw and the order of
// the draws decides the map, so nothing here may add, drop or reorder one.
#include "world/world_generator.h"

#include "world/world.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
const int BORDER_WIDTH = 5;
const int MAX_CLUSTER = 7;

std::string size_text(int width, int height)
{
	return std::to_string(width) + " x " + std::to_string(height);
}

// A start centre needs its whole plus on the map and clear of obstacles.
bool start_fits(WorldTile *tiles, int x, int y, int width, int height)
{
	if (x < 1 || x > width - 2 || y < 1 || y > height - 2)
		return false;
	int i = y * width + x;
	return !is_obstacle(tiles, i - width) && !is_obstacle(tiles, i - 1) && !is_obstacle(tiles, i) &&
		!is_obstacle(tiles, i + 1) && !is_obstacle(tiles, i + width);
}

// Entrances and features go anywhere in their box that is not an obstacle,
// except on the start cell: the player is created on the one start cell.
bool site_fits(WorldTile *tiles, int x, int y, int width, int height)
{
	if (x < 6 || x > width - 6 || y < 6 || y > height - 6)
		return false;
	int i = y * width + x;
	return !is_obstacle(tiles, i) && tiles[i].get_type() != WORLD_START;
}

bool any_site(WorldTile *tiles, int width, int height)
{
	for (int y = 6; y <= height - 6; y++)
		for (int x = 6; x <= width - 6; x++)
			if (site_fits(tiles, x, y, width, height))
				return true;
	return false;
}

// Draws x, then y, until the cell takes an entrance or a feature.
int draw_site(WorldTile *tiles, int width, int height)
{
	for (;;)
	{
		int x = rand() % width;
		int y = rand() % height;
		if (site_fits(tiles, x, y, width, height))
			return y * width + x;
	}
}

bool accept_cell(WorldTile *tiles, int *flags, std::list<int> *cluster, int index)
{
	if (!is_obstacle(tiles, index) || flags[index] != 0)
		return false;
	flags[index] = 1;
	cluster->push_back(index);
	return true;
}
} // namespace

World *create_world(CL_GraphicContext gc, CL_ResourceManager *resources, int width, int height)
{
	int num_buildings = 0;
	std::unique_ptr<WorldTile[]> tiles(generate_world(width, height, &num_buildings));
	std::unique_ptr<World> world(new World(gc, resources, width, height, tiles.get()));
	tiles.release();  // the world holds them now
	world->create_buildings(num_buildings);
	return world.release();
}

WorldTile *generate_world(int width, int height, int *num_buildings)
{
	// Below this no cell can be the centre of the start plus.
	if (width < MIN_WORLD_SIZE || height < MIN_WORLD_SIZE)
		throw CL_Exception("World size " + size_text(width, height) + " is too small: at least " +
			size_text(MIN_WORLD_SIZE, MIN_WORLD_SIZE) + " cells are needed");

	WorldTile *tiles = new WorldTile[width * height];
	int *flags = new int[width * height];
	try
	{
		clear_flags(flags, width, height);
		fill_random_ground(tiles, width, height);
		make_border(tiles, width, height);
		thin_obstacles(tiles, flags, width, height);
		*num_buildings = 0;
		place_start(tiles, width, height);
		place_building_entrances(tiles, width, height, num_buildings);
		place_features(tiles, width, height);
	}
	catch (...)
	{
		delete[] flags;
		delete[] tiles;
		throw;
	}
	delete[] flags;
	return tiles;
}

WorldTile random_ground_tile()
{
	int r = rand() % 10;
	if (r <= 5)
		return WorldTile(WORLD_GROUND, 0, nullptr);
	if (r <= 8)
		return WorldTile(WORLD_GROUND_VARIANT, 0, nullptr);
	return WorldTile(WORLD_OBSTACLE, 0, nullptr);
}

void fill_random_ground(WorldTile *tiles, int width, int height)
{
	for (int i = 0; i < width * height; i++)
		tiles[i] = random_ground_tile();
}

void make_border(WorldTile *tiles, int width, int height)
{
	for (int y = 0; y < height; y++)
	{
		for (int x = 0; x < width; x++)
		{
			WorldTile &tile = tiles[y * width + x];
			if (x < BORDER_WIDTH || x >= width - BORDER_WIDTH || y < BORDER_WIDTH || y >= height - BORDER_WIDTH)
				tile = WorldTile(WORLD_BORDER, 0, nullptr);
			else if (x == BORDER_WIDTH || x == width - BORDER_WIDTH - 1 || y == BORDER_WIDTH ||
				y == height - BORDER_WIDTH - 1)
				tile = WorldTile(rand() % 4 > 0 ? WORLD_GROUND : WORLD_GROUND_VARIANT, 0, nullptr);
		}
	}
}

void clear_flags(int *flags, int width, int height)
{
	for (int i = 0; i < width * height; i++)
		flags[i] = 0;
}

void thin_obstacles(WorldTile *tiles, int *flags, int width, int height)
{
	std::list<int> *cluster = new std::list<int>;
	bool eroded = true;
	while (eroded)
	{
		eroded = false;
		for (int i = 0; i < width * height; i++)
		{
			cluster->clear();
			if (tiles[i].get_type() != WORLD_OBSTACLE || flags[i] != 0)
				continue;
			flags[i] = 1;
			cluster->push_back(i);
			flood_neighbours(tiles, flags, cluster, i % width, i / width, width, height);
			if (cluster->size() > MAX_CLUSTER)
			{
				size_t before = cluster->size();
				erode_cluster(tiles, cluster, width, height);
				// Only a removal counts: a pass that removed nothing would
				// find the same clusters again and never end.
				if (cluster->size() < before)
					eroded = true;
				for (int index : *cluster)
					flags[index] = 0;
			}
		}
	}
	delete cluster;
}

void flood_neighbours(WorldTile *tiles, int *flags, std::list<int> *cluster, int x, int y, int width, int height)
{
	// Depth-first, with an explicit stack so that a big cluster cannot
	// exhaust the call stack. Each frame is a cell and the next of its
	// neighbours to try (up, right, down, left); an accepted neighbour is
	// explored completely before its parent's next neighbour, which keeps
	// the list in the preorder the erosion depends on. Neighbours are found
	// by index alone, as the map's border keeps every flood off the row ends.
	struct Frame
	{
		int index;
		int next;
	};
	const int offsets[4] = {-width, 1, width, -1};
	const int size = width * height;
	std::vector<Frame> stack;
	stack.reserve(16);
	stack.push_back(Frame{y * width + x, 0});
	while (!stack.empty())
	{
		Frame &top = stack.back();
		if (top.next == 4)
		{
			stack.pop_back();
			continue;
		}
		int neighbour = top.index + offsets[top.next++];
		if (neighbour >= 0 && neighbour < size && accept_cell(tiles, flags, cluster, neighbour))
			stack.push_back(Frame{neighbour, 0});
	}
}

void flood_visit(WorldTile *tiles, int *flags, std::list<int> *cluster, int index, int x, int y, int width, int height)
{
	if (accept_cell(tiles, flags, cluster, index))
		flood_neighbours(tiles, flags, cluster, x, y, width, height);
}

bool is_obstacle(WorldTile *tiles, int index)
{
	int type = tiles[index].get_type();
	return type == WORLD_OBSTACLE || type == WORLD_BORDER;
}

int count_obstacle_neighbours(WorldTile *tiles, int x, int y, int width, int height)
{
	const int size = width * height;
	int i = y * width + x;
	int count = 0;
	if (i - width >= 0 && i - width < size && is_obstacle(tiles, i - width))
		count++;
	if (i + 1 >= 0 && i + 1 < size && is_obstacle(tiles, i + 1))
		count++;
	if (i + width >= 0 && i + width < size && is_obstacle(tiles, i + width))
		count++;
	if (i - 1 >= 0 && i - 1 < size && is_obstacle(tiles, i - 1))
		count++;
	return count;
}

void erode_cluster(WorldTile *tiles, std::list<int> *cluster, int width, int height)
{
	int k = 2;
	int removed = 0;
	for (;;)
	{
		if (removed >= static_cast<int>(cluster->size()) / 7)
			return;
		// No cell has more than four neighbours: a cluster of 31 or more can
		// get here before its share is removed. The thinning floods what is
		// left again and erodes it further.
		if (k > 4)
			return;
		std::list<int>::iterator it = cluster->begin();
		for (; it != cluster->end(); ++it)
		{
			int index = *it;
			if (tiles[index].get_type() == WORLD_OBSTACLE &&
				count_obstacle_neighbours(tiles, index % width, index / width, width, height) == k)
				break;
		}
		if (it == cluster->end())
		{
			k++;
			continue;
		}
		tiles[*it] = WorldTile(WORLD_GROUND, 0, nullptr);
		removed++;
		cluster->erase(it);
	}
}

void place_start(WorldTile *tiles, int width, int height)
{
	// Drawing goes on until a centre fits, so make sure one exists first.
	bool possible = false;
	for (int y = 1; y <= height - 2 && !possible; y++)
		for (int x = 1; x <= width - 2 && !possible; x++)
			possible = start_fits(tiles, x, y, width, height);
	if (!possible)
		throw CL_Exception("World of " + size_text(width, height) + " cells has no room for the player's start");

	int x, y;
	do
	{
		x = rand() % width;
		y = rand() % height;
	} while (!start_fits(tiles, x, y, width, height));

	tiles[y * width + x] = WorldTile(WORLD_START, 0, nullptr);
	tiles[(y - 1) * width + x] = WorldTile(WORLD_START_AREA, 0, nullptr);
	tiles[y * width + x - 1] = WorldTile(WORLD_START_AREA, 0, nullptr);
	tiles[y * width + x + 1] = WorldTile(WORLD_START_AREA, 0, nullptr);
	tiles[(y + 1) * width + x] = WorldTile(WORLD_START_AREA, 0, nullptr);
}

void place_building_entrances(WorldTile *tiles, int width, int height, int *count)
{
	int entrances = ((width + height) / 2) / 10;
	// A placed entrance leaves its cell acceptable, so one check suffices.
	if (entrances > 0 && !any_site(tiles, width, height))
		throw CL_Exception("World of " + size_text(width, height) + " cells has no room for a building entrance");
	for (int i = 0; i < entrances; i++)
		tiles[draw_site(tiles, width, height)] = WorldTile(WORLD_ENTRANCE, i, nullptr);
	*count = entrances;
}

void place_features(WorldTile *tiles, int width, int height)
{
	int features = ((width + height) / 2) / 10 / 2 + 1;
	if (!any_site(tiles, width, height))
		throw CL_Exception("World of " + size_text(width, height) + " cells has no room for a feature");
	for (int i = 0; i < features; i++)
		tiles[draw_site(tiles, width, height)] = WorldTile(WORLD_FEATURE, 0, nullptr);
}
