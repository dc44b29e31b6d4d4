#include "actors/weapon.h"

#include "actors/names.h"
#include "actors/stats.h"

#include <cstdlib>

Weapon::Weapon(int type, int level, int quality)
	: name(), type(type), level(level), power(0), durability(0), max_durability(0)
{
	name = NameList::get_instance()->get_name(type + WEAPON_NAME_OFFSET);
	compute_stats();
	set_quality(quality);
}

Weapon::~Weapon()
{
}

std::string Weapon::get_name()
{
	return name;
}

void Weapon::set_name(std::string name)
{
	this->name = name;
}

int Weapon::roll_damage()
{
	int base = power * level;
	int spread = static_cast<int>(power * 0.2);
	if (spread == 0)
		spread = 1;
	int r = rand() % spread;
	// The sign draw is made even when r is 0, so every roll costs two draws.
	if (rand() % 2 == 0)
		r = -r;
	return base + r;
}

void Weapon::compute_stats()
{
	power = weapon_power[type] * level;
	max_durability = weapon_durability[type] * level;
	durability = max_durability;
}

void Weapon::set_quality(int quality)
{
	// Quality has no effect on a weapon.
	(void)quality;
}

int Weapon::get_durability()
{
	return durability;
}

void Weapon::wear()
{
	durability--;
}

void Weapon::repair()
{
	durability = max_durability;
}
