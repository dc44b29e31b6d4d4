/*
 * Declares a weapon: its name comes from the shared name list, its type and level fix power and
 * durability through compute_stats, and durability drops by one on wear and returns to its maximum
 * on repair.
 */
#pragma once

#include <string>

class Weapon
{
public:
	Weapon(int type, int level, int quality);
	~Weapon();

	std::string get_name();
	void set_name(std::string name);
	int roll_damage();
	void compute_stats();
	void set_quality(int quality);
	int get_durability();
	void wear();
	void repair();

	// Read-only views for the rest of the game and its tests.
	int get_type() const { return type; }
	int get_level() const { return level; }
	int get_power() const { return power; }
	int get_max_durability() const { return max_durability; }

private:
	std::string name;
	int type;
	int level;
	int power;
	int durability;
	int max_durability;
};
