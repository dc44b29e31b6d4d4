#pragma once

class Weapon;

const int WEAPON_SLOT_COUNT = 30;

// What a new player starts with: the weapon is in slot 0, quality 0.
const int PLAYER_START_HIT_POINTS = 5000;
const int PLAYER_START_SECONDARY_POINTS = 200;
const int PLAYER_START_EXPERIENCE = 0;
const int PLAYER_START_WEAPON_TYPE = 0;
const int PLAYER_START_WEAPON_LEVEL = 1;

class Player
{
public:
	Player(int x, int y);
	~Player();
	Player(const Player &) = delete;
	Player &operator=(const Player &) = delete;

	int get_x();
	int get_y();
	void set_x(int x);
	void set_y(int y);
	int get_hit_points();
	void set_hit_points(int hit_points);
	int get_secondary_points();
	void set_secondary_points(int points);
	int get_experience();
	void add_experience(int amount);
	void set_dead(bool dead);
	bool is_dead();
	Weapon *get_current_weapon();
	int get_level();

	// The weapon in a slot (null for an empty one), for tests.
	Weapon *get_weapon_slot(int slot) const { return weapons[slot]; }

private:
	int x;
	int y;
	bool dead;
	int hit_points;
	int secondary_points;
	int experience;
	int current_weapon;
	Weapon **weapons;
};
