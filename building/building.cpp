/*
 * Stores a building as up to four floors of width x height tile types, each a row-major array the
 * Building owns. Move checks bound the cell first and then map its tile type to a move code.
 * Drawing lays out the view window around a position, using each tile type as the sprite frame.
 */
#include "building/building.h"

#include "actors/player.h"
#include "world/move_code.h"
#include "world/view_geometry.h"

#include <iostream>

Building::Building(int width, int height, CL_ResourceManager *resources, CL_GraphicContext gc, FloorTile *floor1,
	FloorTile *floor2, FloorTile *floor3, FloorTile *floor4)
	: width(width), height(height), floor1(floor1), floor2(floor2), floor3(floor3), floor4(floor4), sprite(),
	  resources(resources)
{
	try
	{
		sprite = CL_Sprite(gc, "Game/spr_bldtiles", resources);
	}
	catch (...)
	{
		// The destructor won't run: free the floors we were handed.
		delete[] this->floor1;
		delete[] this->floor2;
		delete[] this->floor3;
		delete[] this->floor4;
		throw;
	}
}

// A one-floor building: floor1 is a fresh all-empty array of width * height tiles, and floors 2 to
// 4 are absent.
Building::Building(int width, int height, CL_ResourceManager *resources, CL_GraphicContext gc)
	: Building(width, height, resources, gc, new FloorTile[width * height], nullptr, nullptr, nullptr)
{
}

// Absent floors are null, and delete[] on null does nothing.
Building::~Building()
{
	delete[] floor1;
	delete[] floor2;
	delete[] floor3;
	delete[] floor4;
}

FloorTile *Building::get_floor(int floor) const
{
	switch (floor)
	{
	case 1:
		return floor1;
	case 2:
		return floor2;
	case 3:
		return floor3;
	case 4:
		return floor4;
	default:
		return nullptr;
	}
}

// Scans row by row and puts the player on the first cell of that type; for width 50, a match at
// index 103 gives y = 2, x = 3. With no match, the player stays where it was.
void Building::place_player_on_floor(int width, int height, FloorTile *floor, int tile_value, Player *player)
{
	for (int y = 0; y < height; y++)
	{
		for (int x = 0; x < width; x++)
		{
			if (floor[y * width + x].get_type() == tile_value)
			{
				player->set_x(x);
				player->set_y(y);
				return;
			}
		}
	}
}

void Building::place_player(Player *player, int floor, int tile_value)
{
	FloorTile *tiles = get_floor(floor);
	if (tiles)
		place_player_on_floor(width, height, tiles, tile_value, player);
}

// The move checks read floor 4 for any number other than 1 to 3, as the
// world only ever passes a floor the building has.
static FloorTile *move_check_floor(int floor, FloorTile *floor1, FloorTile *floor2, FloorTile *floor3,
	FloorTile *floor4)
{
	if (floor == 1)
		return floor1;
	if (floor == 2)
		return floor2;
	if (floor == 3)
		return floor3;
	return floor4;
}

int Building::check_player_move(int x, int y, int floor)
{
	// Bounds come first, so a cell off the floor never indexes the array.
	if (x < 0 || y < 0 || x > width - 1 || y > height - 1)
		return MOVE_BLOCKED;
	FloorTile *tiles = move_check_floor(floor, floor1, floor2, floor3, floor4);
	if (!tiles)
		return MOVE_BLOCKED;
	return player_move_code_at(x, y, tiles);
}

int Building::check_enemy_move(int x, int y, int floor)
{
	if (x < 0 || y < 0 || x > width - 1 || y > height - 1)
		return MOVE_BLOCKED;
	FloorTile *tiles = move_check_floor(floor, floor1, floor2, floor3, floor4);
	if (!tiles)
		return MOVE_BLOCKED;
	return enemy_move_code_at(x, y, tiles);
}

// Only the player reacts to entrances and stairs; the solid types 1 to 4 and any unknown type
// block.
int Building::player_move_code_at(int x, int y, FloorTile *floor)
{
	switch (floor[y * width + x].get_type())
	{
	case FLOOR_EMPTY:
		return MOVE_FREE;
	case FLOOR_ENTRANCE:
		return MOVE_LEAVE_BUILDING;
	case FLOOR_STAIRS_UP:
		return MOVE_STAIRS_UP;
	case FLOOR_STAIRS_DOWN:
		return MOVE_STAIRS_DOWN;
	default:
		return MOVE_BLOCKED;
	}
}

// Enemies stand only on empty tiles, so they never take stairs or leave through an entrance.
int Building::enemy_move_code_at(int x, int y, FloorTile *floor)
{
	if (floor[y * width + x].get_type() == FLOOR_EMPTY)
		return MOVE_FREE;
	return MOVE_BLOCKED;
}

void Building::draw(int x, int y, int floor, CL_GraphicContext gc)
{
	FloorTile *tiles = get_floor(floor);
	if (tiles)
		draw_floor(x, y, tiles, gc);
}

void Building::draw_floor(int x, int y, FloorTile *floor, CL_GraphicContext gc)
{
	for (int r = 0; r < VIEW_ROWS; r++)
	{
		int row = y - VIEW_ROWS / 2 + r;
		for (int c = 0; c < VIEW_COLUMNS; c++)
		{
			// Screen column c shows world column x - VIEW_COLUMNS / 2 + c, so column c =
			// VIEW_COLUMNS / 2 shows x itself.
			int column = x - VIEW_COLUMNS / 2 + c;
			// Off the floor stays as the frame was cleared: black.
			if (column < 0 || row < 0 || column > width - 1 || row > height - 1)
				continue;
			// The tile type is the frame number, so the frames of Game/spr_bldtiles must follow
			// the FLOOR_ values.
			sprite.set_frame(floor[row * width + column].get_type());
			sprite.set_linear_filter(false);
			sprite.draw(gc, c * TILE_SIZE, r * TILE_SIZE);
		}
	}
}

// Prints floor 1 only, "_" for empty and "*" for anything else, ending a line after every width
// tiles.
void Building::print()
{
	for (int i = 0; i < width * height; i++)
	{
		std::cout << (floor1[i].get_type() == FLOOR_EMPTY ? "_" : "*") << " ";
		if (i % width == width - 1)
			std::cout << std::endl;
	}
}
