#include "actors/stats.h"

int enemy_hit_points[ENEMY_TYPE_COUNT];
int enemy_experience[ENEMY_TYPE_COUNT];
int weapon_power[ENEMY_TYPE_COUNT];
int weapon_durability[ENEMY_TYPE_COUNT];

// Six sets of five types; within a set the values rise with the type.

void init_weapon_power()
{
	const int values[ENEMY_TYPE_COUNT] = {
		10, 13, 15, 18, 25,
		25, 31, 35, 41, 55,
		10, 13, 15, 18, 25,
		18, 23, 26, 31, 44,
		1, 1, 1, 1, 1,
		1, 1, 1, 1, 1,
	};
	for (int i = 0; i < ENEMY_TYPE_COUNT; i++)
		weapon_power[i] = values[i];
}

void init_weapon_durability()
{
	const int values[ENEMY_TYPE_COUNT] = {
		100, 110, 120, 130, 140,
		100, 110, 120, 130, 140,
		100, 110, 120, 130, 140,
		100, 110, 120, 130, 140,
		20, 30, 40, 50, 60,
		30, 40, 50, 60, 70,
	};
	for (int i = 0; i < ENEMY_TYPE_COUNT; i++)
		weapon_durability[i] = values[i];
}

void init_enemy_hit_points()
{
	const int values[ENEMY_TYPE_COUNT] = {
		80, 90, 100, 120, 150,
		80, 90, 100, 120, 150,
		70, 80, 90, 115, 140,
		70, 80, 90, 115, 140,
		80, 90, 100, 120, 150,
		100, 110, 120, 140, 165,
	};
	for (int i = 0; i < ENEMY_TYPE_COUNT; i++)
		enemy_hit_points[i] = values[i];
}

void init_enemy_experience()
{
	// Type 17 is worth 8, one less than its place in the other sets.
	const int values[ENEMY_TYPE_COUNT] = {
		5, 7, 9, 12, 16,
		5, 7, 9, 12, 16,
		5, 7, 9, 12, 16,
		5, 7, 8, 12, 16,
		5, 7, 9, 12, 16,
		7, 9, 11, 14, 18,
	};
	for (int i = 0; i < ENEMY_TYPE_COUNT; i++)
		enemy_experience[i] = values[i];
}
