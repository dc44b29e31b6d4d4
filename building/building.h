/*
 * Declares the floor tile types, the building size limits, FloorTile and Building. A FloorTile is
 * a single type code, and a Building keeps up to four heap arrays of them, one per floor, which it
 * frees itself.
 */
#pragma once

#include "sdk/sdk.h"

class Player;

// Codes 1 to 4 are the solid looks; each code is also the frame drawn for the tile.
const int FLOOR_EMPTY = 0;
const int FLOOR_SOLID_1 = 1;
const int FLOOR_SOLID_2 = 2;
const int FLOOR_SOLID_3 = 3;
const int FLOOR_SOLID_4 = 4;
const int FLOOR_ENTRANCE = 5;
const int FLOOR_STAIRS_UP = 6;
const int FLOOR_STAIRS_DOWN = 7;

const int MAX_FLOORS = 4;
const int BUILDING_WIDTH = 50;
const int BUILDING_HEIGHT = 50;

class FloorTile
{
public:
	FloorTile() : type(FLOOR_EMPTY) {}
	// Not explicit, so an int converts to a FloorTile wherever one is expected.
	FloorTile(int type) : type(type) {}

	int get_type() const { return type; }
	void set_type(int value) { type = value; }

private:
	int type;
};

class Building
{
public:
	Building(int width, int height, CL_ResourceManager *resources, CL_GraphicContext gc, FloorTile *floor1,
		FloorTile *floor2, FloorTile *floor3, FloorTile *floor4);
	Building(int width, int height, CL_ResourceManager *resources, CL_GraphicContext gc);
	~Building();
	// Copying is off because the destructor deletes the floor arrays, and two copies would free
	// them twice.
	Building(const Building &) = delete;
	Building &operator=(const Building &) = delete;

	static void place_player_on_floor(int width, int height, FloorTile *floor, int tile_value, Player *player);
	void place_player(Player *player, int floor, int tile_value);
	int check_player_move(int x, int y, int floor);
	int check_enemy_move(int x, int y, int floor);
	int player_move_code_at(int x, int y, FloorTile *floor);
	int enemy_move_code_at(int x, int y, FloorTile *floor);
	void draw(int x, int y, int floor, CL_GraphicContext gc);
	void draw_floor(int x, int y, FloorTile *floor, CL_GraphicContext gc);
	void print();

	// Read access for the world and for tests: floor 1 to 4, null when absent.
	FloorTile *get_floor(int floor) const;
	int get_width() const { return width; }
	int get_height() const { return height; }

private:
	int width;
	int height;
	FloorTile *floor1;
	FloorTile *floor2;
	FloorTile *floor3;
	FloorTile *floor4;
	CL_Sprite sprite;
	CL_ResourceManager *resources;
};
