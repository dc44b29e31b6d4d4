#pragma once

#include "sdk/sdk.h"
#include "world/view_geometry.h"

#include <vector>

class Building;
class Enemy;
class Player;

const int WORLD_GROUND = 0;
const int WORLD_GROUND_VARIANT = 1;
const int WORLD_OBSTACLE = 2;
const int WORLD_BORDER = 3;
const int WORLD_FEATURE = 4;
const int WORLD_START = 5;
const int WORLD_START_AREA = 6;
const int WORLD_ENTRANCE = 7;

const int NO_BUILDING = -1;


// The enemy phase: a spawn is tried when rand() % 100 falls below the chance,
// on a cell at most SPAWN_RADIUS from the player across and down; enemies in
// the window of ACTIVE_COLUMNS x ACTIVE_ROWS around the player act.
const int SPAWN_CHANCE_PERCENT = 3;
const int SPAWN_RADIUS = 5;
const int ACTIVE_COLUMNS = 23;
const int ACTIVE_ROWS = 15;

// A map cell. It owns the enemy standing on it: the enemy is freed with the
// cell or by kill_enemy. A cell is never copied (two cells would own one
// enemy); a move hands the enemy over to the target, and a target that still
// holds an enemy of its own refuses it.
class WorldTile
{
public:
	WorldTile();
	WorldTile(int type, int building_index, Enemy *enemy);
	~WorldTile();
	WorldTile(const WorldTile &) = delete;
	WorldTile &operator=(const WorldTile &) = delete;
	WorldTile(WorldTile &&other) noexcept;
	// Throws CL_Exception when this cell holds an enemy.
	WorldTile &operator=(WorldTile &&other);

	int get_type() const { return type; }
	int get_building_index() const { return building_index; }
	Enemy *get_enemy() const { return enemy; }
	// Puts an enemy on the cell, or takes it off with null, and frees nothing:
	// a step clears the old cell, then sets the new one. Throws CL_Exception
	// when another enemy stands on the cell.
	void set_enemy(Enemy *enemy);
	// Frees the enemy on the cell, if any.
	void kill_enemy();

private:
	int type;
	int building_index;
	Enemy *enemy;
};

class World
{
public:
	World(CL_GraphicContext gc, CL_ResourceManager *resources, int width, int height, WorldTile *tiles);
	~World();
	World(const World &) = delete;
	World &operator=(const World &) = delete;

	void create_buildings(int count);
	WorldTile *get_tiles();
	WorldTile *get_tile(int x, int y);
	int get_width();
	int get_height();
	int check_player_move(int x, int y);
	int check_enemy_move(int x, int y, int player_x, int player_y);
	void enter_building(int x, int y, Player *player);
	void go_upstairs(Player *player);
	void go_downstairs(Player *player);
	int get_return_x();
	int get_return_y();
	void set_current_building(int index);
	void set_current_floor(int floor);
	void set_enemy(Enemy *enemy, int x, int y);
	void draw(int player_x, int player_y, CL_GraphicContext gc);
	// The enemy phase of a turn: perhaps one spawn, then every enemy near the
	// player takes its turn.
	void update_enemies(Player *player);

	// Read access for tests and the debug tools.
	int get_current_building() const { return current_building; }
	int get_current_floor() const { return current_floor; }
	const std::vector<Building *> &get_buildings() const { return buildings; }

private:
	bool on_map(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
	bool enemy_may_stand(int x, int y, int player_x, int player_y);
	bool spawn_square_has_room(int player_x, int player_y);
	void spawn_enemy(Player *player);

	int width;
	int height;
	int current_building;
	int current_floor;
	int return_x;
	int return_y;
	CL_Sprite tile_sprite;
	CL_Sprite enemy_sprite;
	CL_ResourceManager *resources;
	CL_GraphicContext gc;
	WorldTile *tiles;
	std::vector<Building *> buildings;
};
