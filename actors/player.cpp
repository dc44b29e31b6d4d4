/*
 * Holds the player's position, points, death flag and a fixed array of weapon slots that it owns.
 * Slot 0 gets the starting weapon, and the current-weapon index starts there. Level is not stored;
 * it is derived from experience on each call.
 */
#include "actors/player.h"

#include "actors/weapon.h"

#include <climits>

Player::Player(int x, int y)
	: x(x), y(y), dead(false), hit_points(PLAYER_START_HIT_POINTS), secondary_points(PLAYER_START_SECONDARY_POINTS),
	  experience(PLAYER_START_EXPERIENCE), current_weapon(0), weapons(nullptr)
{
	// Every slot starts null, so the destructor can delete all of them without checking which are
	// filled.
	weapons = new Weapon *[WEAPON_SLOT_COUNT];
	for (int i = 0; i < WEAPON_SLOT_COUNT; i++)
		weapons[i] = nullptr;
	weapons[0] = new Weapon(PLAYER_START_WEAPON_TYPE, PLAYER_START_WEAPON_LEVEL, 0);
}

Player::~Player()
{
	for (int i = 0; i < WEAPON_SLOT_COUNT; i++)
		delete weapons[i];
	delete[] weapons;
}

int Player::get_x()
{
	return x;
}

int Player::get_y()
{
	return y;
}

void Player::set_x(int x)
{
	this->x = x;
}

void Player::set_y(int y)
{
	this->y = y;
}

int Player::get_hit_points()
{
	return hit_points;
}

void Player::set_hit_points(int hit_points)
{
	this->hit_points = hit_points;
}

int Player::get_secondary_points()
{
	return secondary_points;
}

void Player::set_secondary_points(int points)
{
	secondary_points = points;
}

int Player::get_experience()
{
	return experience;
}

void Player::add_experience(int amount)
{
	experience += amount;
}

void Player::set_dead(bool dead)
{
	this->dead = dead;
}

bool Player::is_dead()
{
	return dead;
}

Weapon *Player::get_current_weapon()
{
	return weapons[current_weapon];
}

// Thresholds run 500, 1250, 3125 and so on. 1300 experience passes 500 and 1250 but not 3125,
// giving level 3. Experience equal to a threshold does not pass it.
int Player::get_level()
{
	int level = 1;
	int threshold = 500;
	while (experience > threshold)
	{
		level++;
		// Once the next threshold no longer fits in an int it stays at
		// INT_MAX, which no experience exceeds, so the loop always ends.
		double next = threshold * 2.5;
		threshold = next > INT_MAX ? INT_MAX : static_cast<int>(next);
	}
	return level;
}
