#include "actors/enemy.h"

#include "actors/stats.h"
#include "actors/weapon.h"

Enemy::Enemy(int type, int level, int x, int y)
	: x(x), y(y), type(type), level(level), experience(0), hit_points(0), weapon(nullptr)
{
	hit_points = enemy_hit_points[type] * level;
	experience = static_cast<int>((enemy_experience[type] * level) * 2.5);
	int quality = level * 5;
	if (quality > 100)
		quality = 100;
	weapon = new Weapon(type, level, quality);
}

Enemy::~Enemy()
{
	delete weapon;
}

int Enemy::get_x()
{
	return x;
}

int Enemy::get_y()
{
	return y;
}

void Enemy::set_x(int x)
{
	this->x = x;
}

void Enemy::set_y(int y)
{
	this->y = y;
}

int Enemy::get_hit_points()
{
	return hit_points;
}

void Enemy::set_hit_points(int hit_points)
{
	this->hit_points = hit_points;
}

int Enemy::get_type()
{
	return type;
}

Weapon *Enemy::get_weapon()
{
	return weapon;
}

int Enemy::get_experience()
{
	return experience;
}
