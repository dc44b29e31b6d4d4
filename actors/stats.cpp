#include "actors/stats.h"

int enemy_hit_points[ENEMY_TYPE_COUNT];
int enemy_experience[ENEMY_TYPE_COUNT];
int weapon_power[ENEMY_TYPE_COUNT];
int weapon_durability[ENEMY_TYPE_COUNT];

namespace
{
struct TypeStats
{
	int hit_points;
	int experience;
	int weapon_power;
	int weapon_durability;
};

// One row per type: six sets of five types; within a set the values rise with
// the type. Type 17 is worth 8 experience, one less than its place in the
// other sets.
// clang-format off
const TypeStats type_stats[ENEMY_TYPE_COUNT] = {
	// hit points, experience, weapon power, weapon durability
	{ 80,  5, 10, 100}, { 90,  7, 13, 110}, {100,  9, 15, 120}, {120, 12, 18, 130}, {150, 16, 25, 140},
	{ 80,  5, 25, 100}, { 90,  7, 31, 110}, {100,  9, 35, 120}, {120, 12, 41, 130}, {150, 16, 55, 140},
	{ 70,  5, 10, 100}, { 80,  7, 13, 110}, { 90,  9, 15, 120}, {115, 12, 18, 130}, {140, 16, 25, 140},
	{ 70,  5, 18, 100}, { 80,  7, 23, 110}, { 90,  8, 26, 120}, {115, 12, 31, 130}, {140, 16, 44, 140},
	{ 80,  5,  1,  20}, { 90,  7,  1,  30}, {100,  9,  1,  40}, {120, 12,  1,  50}, {150, 16,  1,  60},
	{100,  7,  1,  30}, {110,  9,  1,  40}, {120, 11,  1,  50}, {140, 14,  1,  60}, {165, 18,  1,  70},
};
// clang-format on

// Copies one column of the rows into its table.
void fill_column(int (&table)[ENEMY_TYPE_COUNT], int TypeStats::*column)
{
	for (int type = 0; type < ENEMY_TYPE_COUNT; type++)
		table[type] = type_stats[type].*column;
}
} // namespace

void init_weapon_power()
{
	fill_column(weapon_power, &TypeStats::weapon_power);
}

void init_weapon_durability()
{
	fill_column(weapon_durability, &TypeStats::weapon_durability);
}

void init_enemy_hit_points()
{
	fill_column(enemy_hit_points, &TypeStats::hit_points);
}

void init_enemy_experience()
{
	fill_column(enemy_experience, &TypeStats::experience);
}
