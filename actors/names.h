// Random names from syllables, and the run's list of 66 names.
#pragma once

#include <string>
#include <vector>

const int NAME_COUNT = 66;
const int ENEMY_NAME_OFFSET = 1;
const int WEAPON_NAME_OFFSET = 31;

std::string generate_name();
char *generate_syllable(int index);
char random_vowel();
char random_consonant();
bool coin_flip();

class NameList
{
public:
	NameList();

	static NameList *get_instance();

	std::string get_name(int index);
	std::string name_at(int index);

private:
	static NameList *instance;
	std::vector<std::string> names;
};
