/*
 * Resolves one blow in each direction: each function rolls the attacker's weapon, writes a line to
 * the shared message log and lowers the defender's hit points by the roll. Only the player's blow
 * plays a sound first. Enemy names are read from the shared name list at the enemy's type plus
 * ENEMY_NAME_OFFSET.
 */
#include "actors/combat.h"

#include "actors/enemy.h"
#include "actors/names.h"
#include "actors/player.h"
#include "actors/weapon.h"
#include "app/text_services.h"
#include "sdk/sdk.h"

#include <string>

namespace
{
std::string enemy_name(Enemy *enemy)
{
	// Type 0 reads name 1, so no enemy shares name 0, which the side panel shows as the player's.
	return NameList::get_instance()->get_name(enemy->get_type() + ENEMY_NAME_OFFSET);
}
} // namespace

void player_attack(Player *player, Enemy *enemy, CL_ResourceManager *)
{
	// Read from disk at every blow; a missing or broken file ends the game
	// before anything of the blow has happened.
	CL_SoundBuffer sample("resources/attack.wav", false, "");
	CL_SoundBuffer_Session playback = sample.prepare(false, nullptr);
	playback.play();

	Weapon *weapon = player->get_current_weapon();
	int damage = weapon->roll_damage();
	std::string message = "You have hit the " + enemy_name(enemy) + " for " + int_to_string(damage) +
						  " hit points with your " + weapon->get_name();
	MessageLog::get_instance()->add(message);
	// Hit points are not floored at zero and may go negative; callers test for below 1.
	enemy->set_hit_points(enemy->get_hit_points() - damage);
}

void enemy_attack(Enemy *enemy, Player *player, CL_ResourceManager *)
{
	Weapon *weapon = enemy->get_weapon();
	int damage = weapon->roll_damage();
	std::string message = "The " + enemy_name(enemy) + " has hit you for " + int_to_string(damage) +
						  " hit points with a " + weapon->get_name();
	MessageLog::get_instance()->add(message);
	player->set_hit_points(player->get_hit_points() - damage);
}
