// Per-type base values of enemies and weapons, filled once at start-up.
#pragma once

const int ENEMY_TYPE_COUNT = 30;

extern int enemy_hit_points[ENEMY_TYPE_COUNT];
extern int enemy_experience[ENEMY_TYPE_COUNT];
extern int weapon_power[ENEMY_TYPE_COUNT];
extern int weapon_durability[ENEMY_TYPE_COUNT];

void init_weapon_power();
void init_weapon_durability();
void init_enemy_hit_points();
void init_enemy_experience();
