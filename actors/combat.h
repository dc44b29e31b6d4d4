// One blow each way: the player's when it walks into an enemy, an enemy's
// when it stands next to the player on its turn.
#pragma once

class CL_ResourceManager;
class Enemy;
class Player;

// Plays the attack sound, rolls the player's weapon, logs the hit and lowers
// the enemy's hit points. Death is the caller's to decide.
void player_attack(Player *player, Enemy *enemy, CL_ResourceManager *resources);

// Rolls the enemy's weapon, logs the hit and lowers the player's hit points.
void enemy_attack(Enemy *enemy, Player *player, CL_ResourceManager *resources);
