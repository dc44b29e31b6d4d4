/*
 * Keeps a block of up to four 5 x 5 parts and turns it by quarter turns. A turn first rebuilds
 * each present part with its tiles moved by an index map. It then exchanges the parts' slots, so
 * the 2 x 2 arrangement turns the same way.
 */
#include "building/building_block.h"

#include "building/building.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

// Index y * 5 + x goes to (4 - x) * 5 + y. Top-right (4, 0), index 4, lands on index 0, and
// top-left index 0 lands on 20, bottom-left: a counter-clockwise turn.
std::map<int, int> make_matrix_map90()
{
	std::map<int, int> map;
	for (int y = 0; y < 5; y++)
		for (int x = 0; x < 5; x++)
			map[y * 5 + x] = (4 - x) * 5 + y;
	return map;
}

// Reversing the 25 indices is a half turn: index 0 goes to 24, and index 7 goes to 17.
std::map<int, int> make_matrix_map180()
{
	std::map<int, int> map;
	for (int index = 0; index < 25; index++)
		map[index] = 24 - index;
	return map;
}

// Top-left index 0 goes to 4, top-right: a clockwise turn, the inverse of map90.
std::map<int, int> make_matrix_map270()
{
	std::map<int, int> map;
	for (int y = 0; y < 5; y++)
		for (int x = 0; x < 5; x++)
			map[y * 5 + x] = x * 5 + (4 - y);
	return map;
}

BuildingBlock::BuildingBlock() : center(nullptr), east(nullptr), south(nullptr), south_east(nullptr)
{
}

BuildingBlock::BuildingBlock(FloorTile *center, FloorTile *east, FloorTile *south, FloorTile *south_east)
	: center(center), east(east), south(south), south_east(south_east)
{
}

BuildingBlock::~BuildingBlock()
{
	delete[] center;
	delete[] east;
	delete[] south;
	delete[] south_east;
}

void BuildingBlock::set_parts(FloorTile *center, FloorTile *east, FloorTile *south, FloorTile *south_east)
{
	FloorTile *const held[4] = {this->center, this->east, this->south, this->south_east};
	FloorTile *const given[4] = {center, east, south, south_east};
	this->center = center;
	this->east = east;
	this->south = south;
	this->south_east = south_east;
	// A part handed back in (in any slot) stays; every other part held before goes.
	for (FloorTile *part : held)
		if (std::find(std::begin(given), std::end(given), part) == std::end(given))
			delete[] part;
}

void BuildingBlock::rotate_random()
{
	// r = 0 leaves the block as it is.
	int r = rand() % 4;
	if (r == 1)
		rotate90();
	else if (r == 2)
		rotate180();
	else if (r == 3)
		rotate270();
}

void BuildingBlock::turn(const std::map<int, int> &map, void (BuildingBlock::*swap_parts)())
{
	FloorTile **slots[4] = {&center, &east, &south, &south_east};
	for (FloorTile **slot : slots)
		if (*slot)
			remap_part(map, slot);
	// A block with only a center has nothing to exchange.
	if (east || south || south_east)
		(this->*swap_parts)();
}

// The index maps never change: each is made once, at its first turn.
void BuildingBlock::rotate90()
{
	static const std::map<int, int> map90 = make_matrix_map90();
	turn(map90, &BuildingBlock::swap_parts90);
}

void BuildingBlock::rotate180()
{
	static const std::map<int, int> map180 = make_matrix_map180();
	turn(map180, &BuildingBlock::swap_parts180);
}

void BuildingBlock::rotate270()
{
	static const std::map<int, int> map270 = make_matrix_map270();
	turn(map270, &BuildingBlock::swap_parts270);
}

void BuildingBlock::remap_part(const std::map<int, int> &map, FloorTile **slot)
{
	FloorTile *old_part = *slot;
	FloorTile *new_part = new FloorTile[BLOCK_PART_TILES];
	for (const auto &entry : map)
		new_part[entry.second] = FloorTile(old_part[entry.first].get_type());
	// The old array is freed only after every tile has been copied out of it.
	delete[] old_part;
	*slot = new_part;
}

void BuildingBlock::swap_parts90()
{
	FloorTile *old_center = center;
	FloorTile *old_east = east;
	FloorTile *old_south = south;
	FloorTile *old_south_east = south_east;
	// A center-and-east pair becomes the left column: old east on top, old center below it.
	center = old_east;
	east = old_south_east;
	south = old_center;
	south_east = old_south;
}

void BuildingBlock::swap_parts180()
{
	// Each of the first four cases is a pair in one row or column, swapped end for end; a full
	// block swaps across both diagonals.
	if (!center && !east)
		std::swap(south, south_east);
	else if (!east && !south_east)
		std::swap(center, south);
	else if (!south_east && !south)
		std::swap(center, east);
	else if (!center && !south)
		std::swap(east, south_east);
	else if (center && east && south && south_east)
	{
		std::swap(center, south_east);
		std::swap(east, south);
	}
}

void BuildingBlock::swap_parts270()
{
	FloorTile *old_center = center;
	FloorTile *old_east = east;
	FloorTile *old_south = south;
	FloorTile *old_south_east = south_east;
	// A center-and-east pair becomes the right column: old center on top, old east below it.
	center = old_south;
	east = old_center;
	south = old_south_east;
	south_east = old_east;
}
