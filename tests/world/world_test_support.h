// Helpers shared by the world tests: hand-made maps drawn as text, and the
// 4-connected regions of obstacles.
#pragma once

#include "world/world.h"

#include <string>
#include <vector>

// '*' obstacle, 'W' border, 'B' start, 'b' start area, 'X' entrance,
// 'O' feature, ',' ground variant, anything else ground.
struct TextMap
{
	explicit TextMap(const std::vector<std::string> &rows)
		: width(static_cast<int>(rows[0].size())), height(static_cast<int>(rows.size())),
		  tiles(new WorldTile[width * height])
	{
		for (int y = 0; y < height; y++)
			for (int x = 0; x < width; x++)
				tiles[y * width + x] = WorldTile(type_of(rows[y][x]), 0, nullptr);
	}
	~TextMap() { delete[] tiles; }
	TextMap(const TextMap &) = delete;
	TextMap &operator=(const TextMap &) = delete;

	static int type_of(char c)
	{
		switch (c)
		{
		case '*': return WORLD_OBSTACLE;
		case 'W': return WORLD_BORDER;
		case 'B': return WORLD_START;
		case 'b': return WORLD_START_AREA;
		case 'X': return WORLD_ENTRANCE;
		case 'O': return WORLD_FEATURE;
		case ',': return WORLD_GROUND_VARIANT;
		default: return WORLD_GROUND;
		}
	}

	// Hands the cells over (to a World, which deletes them).
	WorldTile *release()
	{
		WorldTile *cells = tiles;
		tiles = nullptr;
		return cells;
	}

	int type(int x, int y) const { return tiles[y * width + x].get_type(); }

	int width;
	int height;
	WorldTile *tiles;
};

// Sizes of the 4-connected regions of WORLD_OBSTACLE cells, found with
// true coordinates (no index wrapping), independent of the generator.
inline std::vector<int> obstacle_regions(const WorldTile *tiles, int width, int height)
{
	std::vector<int> seen(width * height, 0);
	std::vector<int> sizes;
	for (int start = 0; start < width * height; start++)
	{
		if (seen[start] || tiles[start].get_type() != WORLD_OBSTACLE)
			continue;
		int size = 0;
		std::vector<int> todo{start};
		seen[start] = 1;
		while (!todo.empty())
		{
			int i = todo.back();
			todo.pop_back();
			size++;
			int x = i % width, y = i / width;
			const int dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
			for (int d = 0; d < 4; d++)
			{
				int nx = x + dx[d], ny = y + dy[d];
				if (nx < 0 || ny < 0 || nx >= width || ny >= height)
					continue;
				int n = ny * width + nx;
				if (!seen[n] && tiles[n].get_type() == WORLD_OBSTACLE)
				{
					seen[n] = 1;
					todo.push_back(n);
				}
			}
		}
		sizes.push_back(size);
	}
	return sizes;
}
