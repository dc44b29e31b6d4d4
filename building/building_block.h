#pragma once

#include <map>

class FloorTile;

// Tiles in one 5 x 5 part.
const int BLOCK_PART_TILES = 25;

// The index maps of the three turns: key = a tile's index in a 5 x 5 part
// before the turn, value = its index after. Built afresh at every call.
std::map<int, int> make_matrix_map90();
std::map<int, int> make_matrix_map180();
std::map<int, int> make_matrix_map270();

// Up to four 5 x 5 parts in a 2 x 2 arrangement: center top-left, east
// top-right, south bottom-left, south_east bottom-right. Each present part is
// an array of 25 tiles owned by the block; an absent part is null.
class BuildingBlock
{
public:
	BuildingBlock();
	BuildingBlock(FloorTile *center, FloorTile *east, FloorTile *south, FloorTile *south_east);
	// The templates are deleted through a BuildingBlock pointer.
	virtual ~BuildingBlock();
	BuildingBlock(const BuildingBlock &) = delete;
	BuildingBlock &operator=(const BuildingBlock &) = delete;

	// Takes ownership of the given parts and frees those held before, but for
	// any of them given again.
	void set_parts(FloorTile *center, FloorTile *east, FloorTile *south, FloorTile *south_east);

	bool has_east() const { return east != nullptr; }
	bool has_south() const { return south != nullptr; }
	bool has_south_east() const { return south_east != nullptr; }

	FloorTile *get_center() const { return center; }
	FloorTile *get_east() const { return east; }
	FloorTile *get_south() const { return south; }
	FloorTile *get_south_east() const { return south_east; }

	// One draw, rand() % 4: that many quarter turns counter-clockwise
	// (1 = rotate90, 2 = rotate180, 3 = rotate270).
	void rotate_random();
	void rotate90();
	void rotate180();
	void rotate270();

	// Replaces the part in *slot by a fresh array with tile k moved to map[k].
	void remap_part(const std::map<int, int> &map, FloorTile **slot);
	void swap_parts90();
	void swap_parts180();
	void swap_parts270();

private:
	// The steps every turn shares: each present part turned inside itself by
	// the map, then the parts moved by the exchange when any but center is there.
	void turn(const std::map<int, int> &map, void (BuildingBlock::*swap_parts)());

	FloorTile *center;
	FloorTile *east;
	FloorTile *south;
	FloorTile *south_east;
};
