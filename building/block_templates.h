#pragma once

#include "building/building_block.h"

class FloorTile;

// Write tile_value into the tiles named by each list of (x, y) pairs, one
// list per part; tile (x, y) of a part is element x + y * width.
void fill_quad_block(FloorTile *center, FloorTile *east, FloorTile *south, FloorTile *south_east, int *center_coords,
	int *east_coords, int *south_coords, int *south_east_coords, int center_count, int east_count, int south_count,
	int south_east_count, int tile_value, int width);
void fill_double_block(FloorTile *center, FloorTile *east, int *center_coords, int *east_coords, int center_count,
	int east_count, int tile_value, int width);
void fill_single_block(FloorTile *center, int *coords, int count, int tile_value, int width);

// The block shapes: quad blocks have all four parts, double blocks center and
// east, single blocks center only.
class QuadBlock1 : public BuildingBlock
{
public:
	QuadBlock1();
};

class QuadBlock2 : public BuildingBlock
{
public:
	QuadBlock2();
};

class QuadBlock3 : public BuildingBlock
{
public:
	QuadBlock3();
};

class QuadBlock4 : public BuildingBlock
{
public:
	QuadBlock4();
};

class QuadBlock5 : public BuildingBlock
{
public:
	QuadBlock5();
};

class QuadBlock6 : public BuildingBlock
{
public:
	QuadBlock6();
};

class QuadBlock7 : public BuildingBlock
{
public:
	QuadBlock7();
};

class DoubleBlock1 : public BuildingBlock
{
public:
	DoubleBlock1();
};

class DoubleBlock2 : public BuildingBlock
{
public:
	DoubleBlock2();
};

class DoubleBlock3 : public BuildingBlock
{
public:
	DoubleBlock3();
};

class DoubleBlock4 : public BuildingBlock
{
public:
	DoubleBlock4();
};

class DoubleBlock5 : public BuildingBlock
{
public:
	DoubleBlock5();
};

class DoubleBlock6 : public BuildingBlock
{
public:
	DoubleBlock6();
};

class SingleBlock1 : public BuildingBlock
{
public:
	SingleBlock1();
};

class SingleBlock2 : public BuildingBlock
{
public:
	SingleBlock2();
};

class SingleBlock3 : public BuildingBlock
{
public:
	SingleBlock3();
};

class SingleBlock4 : public BuildingBlock
{
public:
	SingleBlock4();
};

class SingleBlock5 : public BuildingBlock
{
public:
	SingleBlock5();
};

class SingleBlock6 : public BuildingBlock
{
public:
	SingleBlock6();
};
