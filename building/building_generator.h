#pragma once

#include "sdk/sdk.h"

#include <list>
#include <vector>

class Building;
class BuildingBlock;
class FloorTile;

const int BLOCK_SIZE = 5;

const int EDGE_WEST = 0;
const int EDGE_NORTH = 1;
const int EDGE_EAST = 2;
const int EDGE_SOUTH = 3;
const int EDGE_NONE = 4;

Building *generate_building(int width, int height, CL_ResourceManager *resources, CL_GraphicContext gc);
BuildingBlock *choose_block(bool east_free, bool south_free, bool south_east_free, bool *grid, int column, int row,
	int columns);
BuildingBlock *random_quad_block();
BuildingBlock *random_double_block();
BuildingBlock *random_single_block();
void copy_block(int x, int y, int width, FloorTile *floor, FloorTile *part);
void connect_floors(int width, int height, FloorTile *floor1, FloorTile *floor2, FloorTile *floor3, FloorTile *floor4);
void place_entrance(int width, int height, FloorTile *floor);
void place_stairs(int width, int height, FloorTile *floor, int tile_value);
std::list<int> *neighbour_area(int *x, int *y, int width, int height, int side);

// A search for the door or a stairs cell gives up drawing after this many
// tries and takes the first free place in scan order instead.
const int MAX_PLACE_TRIES = 10000;

// One block part laid onto a floor: the floor (0 for floor 1) and the grid
// square of 5 x 5 cells that it covers.
struct PartPlacement
{
	int floor;
	int column;
	int row;
};

// Throws CL_Exception unless both sizes are positive multiples of BLOCK_SIZE.
void check_floor_size(int width, int height);
// Lays out one new floor from turned blocks; each copied part is added to
// placements when it is given.
FloorTile *lay_out_floor(int width, int height, int floor_index, std::vector<PartPlacement> *placements);
// The building without its sprite: draws the floor count, lays out the floors
// into floors[0] to floors[MAX_FLOORS - 1] (null when absent), connects them
// and returns the count. generate_building hands them to the Building.
int generate_floors(int width, int height, FloorTile **floors, std::vector<PartPlacement> *placements = nullptr);
