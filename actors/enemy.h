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

private:
	int x;
	int y;
	int type;
	int level;
	int experience;
	int hit_points;
	Weapon *weapon;
};
