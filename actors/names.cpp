#include "actors/names.h"

#include <cstdlib>

namespace
{
const char VOWELS[] = "aeiouy";
const int VOWEL_COUNT = 6;
const char RARE_VOWELS[] = "y";
const int RARE_VOWEL_COUNT = 1;
const char CONSONANTS[] = "bcdfghjklmnpqrstvwxyz";
const int CONSONANT_COUNT = 21;
// Tested in this order: a redrawn letter meets only the rare letters after
// the one that caused the redraw.
const char RARE_CONSONANTS[] = "qxyz";
const int RARE_CONSONANT_COUNT = 4;

// A rare letter survives only two successful flips in a row; the second
// flip is made only when the first succeeded.
bool rare_letter_kept()
{
	if (!coin_flip())
		return false;
	return coin_flip();
}
} // namespace

NameList *NameList::instance = nullptr;

bool coin_flip()
{
	return rand() % 2 == 0;
}

char random_vowel()
{
	char c = VOWELS[rand() % VOWEL_COUNT];
	for (int i = 0; i < RARE_VOWEL_COUNT; i++)
	{
		if (c == RARE_VOWELS[i] && !rare_letter_kept())
			c = VOWELS[rand() % VOWEL_COUNT];
	}
	return c;
}

char random_consonant()
{
	char c = CONSONANTS[rand() % CONSONANT_COUNT];
	for (int i = 0; i < RARE_CONSONANT_COUNT; i++)
	{
		if (c == RARE_CONSONANTS[i] && !rare_letter_kept())
			c = CONSONANTS[rand() % CONSONANT_COUNT];
	}
	return c;
}

char *generate_syllable(int index)
{
	char *syllable;
	if (coin_flip())
	{
		int length = rand() % 2 + 1;
		syllable = new char[length + 1];
		syllable[0] = random_vowel();
		if (length == 2)
			syllable[1] = random_consonant();
		syllable[length] = '\0';
	}
	else
	{
		int length = rand() % 2 + 2;
		syllable = new char[length + 1];
		syllable[0] = random_consonant();
		syllable[1] = random_vowel();
		if (length == 3)
			syllable[2] = random_consonant();
		syllable[length] = '\0';
	}
	if (index == 0)
		syllable[0] = static_cast<char>(syllable[0] - 32);
	return syllable;
}

std::string generate_name()
{
	int count = rand() % 4 + 2;
	std::string word;
	for (int i = 0; i < count; i++)
	{
		char *syllable = generate_syllable(i);
		word += syllable;
		delete[] syllable;
	}
	return word;
}

NameList::NameList() : names()
{
	for (int i = 0; i < NAME_COUNT; i++)
		names.push_back(generate_name());
}

NameList *NameList::get_instance()
{
	if (!instance)
		instance = new NameList();
	return instance;
}

std::string NameList::get_name(int index)
{
	// An index outside the list gets no name rather than a read past its end.
	if (index < 0 || index >= static_cast<int>(names.size()))
		return std::string();
	return names[index];
}

std::string NameList::name_at(int index)
{
	return get_name(index);
}
