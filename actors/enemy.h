#pragma once

class Weapon;
class World;
class Player;
class CL_ResourceManager;

const int DIR_NORTH = 0;
const int DIR_NORTH_EAST = 1;
const int DIR_EAST = 2;
const int DIR_SOUTH_EAST = 3;
const int DIR_SOUTH = 4;
const int DIR_SOUTH_WEST = 5;
const int DIR_WEST = 6;
const int DIR_NORTH_WEST = 7;
const int DIRECTION_COUNT = 8;

// The step of each direction, indexed by direction.
extern const int DIRECTION_DX[DIRECTION_COUNT];
extern const int DIRECTION_DY[DIRECTION_COUNT];

// The five directions an enemy tries, in order, for each direction it wants.
const int CANDIDATE_COUNT = 5;
extern const int MOVE_CANDIDATES[DIRECTION_COUNT][CANDIDATE_COUNT];

class Enemy
{
public:
	Enemy(int type, int level, int x, int y);
	~Enemy();
	Enemy(const Enemy &) = delete;
	Enemy &operator=(const Enemy &) = delete;

	int get_x();
	int get_y();
	void set_x(int x);
	void set_y(int y);
	int get_hit_points();
	void set_hit_points(int hit_points);
	int get_type();
	Weapon *get_weapon();
	int get_experience();
	int get_level() const { return level; }

	// The direction towards the player, by the signs of the offsets alone.
	int direction_to(Player *player);
	// Tries the direction and four more around it; the first free step is taken.
	void move_towards(World *world, Player *player, int direction);
	bool try_step(World *world, Player *player, int direction);
	// Strikes when next to the player, otherwise steps towards it.
	void take_turn(World *world, Player *player, CL_ResourceManager *resources);

private:
	int x;
	int y;
	int type;
	int level;
	int experience;
	int hit_points;
	Weapon *weapon;
};
