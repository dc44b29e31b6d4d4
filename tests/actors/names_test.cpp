/*
 * Tests the name generator through scripted random draws. ScriptedRand feeds the draws in order,
 * and rand_count counts every draw taken. Letters, syllables and whole names are checked both for
 * their text and for how many draws they consume, so a change in draw order fails even when the
 * text stays the same. NameList tests pin its size, its order, its out-of-range answer and that
 * get_instance draws only once.
 */
#include "actors/names.h"

#include "support/scripted_rand.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

// Letter indexes used in the scripts below.
// Vowels:     a0 e1 i2 o3 u4 y5
// Consonants: b0 c1 d2 f3 g4 h5 j6 k7 l8 m9 n10 p11 q12 r13 s14 t15 v16 w17 x18 y19 z20

namespace
{
// One scripted letter: a label for failures, the draws fed in order, and the letter expected.
struct LetterCase
{
	const char *what;
	std::vector<int> draws;
	char expected;
};

// Every draw of the script must be taken, and none beyond it: that pins the
// order of the flips and redraws, not just the letter that comes out.
void expect_letter(char (*draw_letter)(), const LetterCase &c)
{
	ScriptedRand script(c.draws);
	EXPECT_EQ(c.expected, draw_letter()) << c.what;
	EXPECT_EQ(static_cast<int>(c.draws.size()), script.used()) << c.what;
	EXPECT_EQ(0, script.overrun()) << c.what;
}
} // namespace

// Even draws 0 and 2 give true; odd draws 1 and 7 give false.
TEST(NameGenerator, CoinFlipIsTrueOnEvenDraws)
{
	ScriptedRand script({0, 1, 2, 7});
	EXPECT_TRUE(coin_flip());
	EXPECT_FALSE(coin_flip());
	EXPECT_TRUE(coin_flip());
	EXPECT_FALSE(coin_flip());
	EXPECT_EQ(4, script.used());
}

TEST(NameGenerator, VowelDrawsAndRareRedraws)
{
	// The draw modulo 6 picks the vowel, so 8 gives index 2, 'i'. y (5) survives only two even
	// flips. An odd first flip skips the second flip, and the next draw replaces the y.
	const LetterCase cases[] = {
		{"plain vowel, one draw", {1}, 'e'},
		{"draw wraps modulo 6", {8}, 'i'},
		{"y kept after two even flips", {5, 0, 0}, 'y'},
		{"y, odd first flip: no second flip, next draw is the redraw", {5, 1, 2}, 'i'},
		{"y, even then odd flip: redraw", {5, 0, 1, 3}, 'o'},
		{"redrawn y is not tested again", {5, 1, 5}, 'y'},
	};
	for (const LetterCase &c : cases)
		expect_letter(random_vowel, c);
}

TEST(NameGenerator, ConsonantDrawsAndRareRedraws)
{
	// The draw modulo 21 picks the consonant, so 23 gives 2, 'd'. A redrawn x, y or z is tested
	// again, but a redrawn q is kept. In the chain case, q fails its second flip, is redrawn as x,
	// which also fails, and then y passes both flips.
	const LetterCase cases[] = {
		{"plain consonant, one draw", {0}, 'b'},
		{"draw wraps modulo 21", {23}, 'd'},
		{"q kept after two even flips", {12, 0, 0}, 'q'},
		{"q fails first flip, redraw f", {12, 1, 3}, 'f'},
		{"q redrawn as x is tested again as x and kept", {12, 1, 18, 0, 0}, 'x'},
		{"q redrawn as x, x fails its first flip and is redrawn", {12, 1, 18, 1, 3}, 'f'},
		{"q -> x -> y chain, each failing its second flip, y kept", {12, 0, 1, 18, 0, 1, 19, 0, 0}, 'y'},
		{"y redrawn as z is tested again as z", {19, 1, 20, 1, 2}, 'd'},
		{"z redrawn as q stays q", {20, 1, 12}, 'q'},
		{"x redrawn as q stays q", {18, 1, 12}, 'q'},
	};
	for (const LetterCase &c : cases)
		expect_letter(random_consonant, c);
}

TEST(NameGenerator, SyllableShapesFollowTheFlipAndLength)
{
	struct Case
	{
		const char *what;
		int index;
		std::vector<int> draws;
		const char *expected;
	} cases[] = {
		{"vowel", 1, {0, 0, 1}, "e"},
		{"vowel-consonant", 1, {0, 1, 1, 2}, "ed"},
		{"consonant-vowel", 1, {1, 0, 2, 1}, "de"},
		{"consonant-vowel-consonant", 1, {1, 1, 2, 1, 3}, "def"},
		{"first syllable upper-cased", 0, {1, 1, 2, 1, 3}, "Def"},
		{"first syllable, rare vowel kept", 0, {0, 0, 5, 0, 0}, "Y"},
	};
	for (const Case &c : cases)
	{
		ScriptedRand script(c.draws);
		char *syllable = generate_syllable(c.index);
		EXPECT_STREQ(c.expected, syllable) << c.what;
		delete[] syllable;
		EXPECT_EQ(static_cast<int>(c.draws.size()), script.used()) << c.what;
		EXPECT_EQ(0, script.overrun()) << c.what;
	}
}

TEST(NameGenerator, AlwaysZeroGivesAa)
{
	ScriptedRand script = ScriptedRand::always(0);
	reset_rand_count();
	// A count draw of 0 gives two syllables, and each takes three draws, so 1 + 2 × 3 = 7.
	EXPECT_EQ("Aa", generate_name());
	// count, then per syllable: flip, length, vowel.
	EXPECT_EQ(7, rand_count());
}

TEST(NameGenerator, CountIsDrawnFirstAndOnlyTheFirstLetterIsUpperCase)
{
	struct Case
	{
		std::vector<int> draws;
		const char *expected;
	} cases[] = {
		{{3, 0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4}, "Aeiou"},
		{{0, 1, 1, 2, 1, 3, 1, 0, 4, 2}, "Defgi"},
		{{4, 1, 0, 13, 3, 0, 0, 0}, "Roa"},
	};
	for (const Case &c : cases)
	{
		ScriptedRand script(c.draws);
		EXPECT_EQ(c.expected, generate_name());
		EXPECT_EQ(static_cast<int>(c.draws.size()), script.used()) << c.expected;
		EXPECT_EQ(0, script.overrun()) << c.expected;
	}
}

TEST(NameGenerator, RandomNamesHaveTheirShape)
{
	// A fixed seed makes the 2000 names the same on every run.
	srand(12345);
	for (int i = 0; i < 2000; i++)
	{
		std::string name = generate_name();
		ASSERT_GE(name.size(), 2u) << name;
		ASSERT_LE(name.size(), 15u) << name;
		ASSERT_TRUE(isupper(static_cast<unsigned char>(name[0]))) << name;
		for (size_t k = 1; k < name.size(); k++)
			ASSERT_TRUE(islower(static_cast<unsigned char>(name[k]))) << name;
	}
}

TEST(NameList, MakesSixtySixNamesInOrder)
{
	ScriptedRand script = ScriptedRand::always(0);
	reset_rand_count();
	NameList list;
	// Under always-0 draws, each of the NAME_COUNT names costs seven draws.
	EXPECT_EQ(NAME_COUNT * 7, rand_count());
	for (int i = 0; i < NAME_COUNT; i++)
	{
		EXPECT_EQ("Aa", list.get_name(i)) << i;
		EXPECT_EQ(list.get_name(i), list.name_at(i)) << i;
	}
}

TEST(NameList, EntryZeroIsTheFirstNameDrawn)
{
	// Name 0 from {count 2: "E", "b..."}; every later name from always-0 draws.
	std::vector<int> draws = {0, 0, 0, 1, 1, 0, 0, 0};
	for (int i = 1; i < NAME_COUNT; i++)
		draws.insert(draws.end(), {0, 0, 0, 0, 0, 0, 0});
	ScriptedRand script(draws);
	NameList list;
	EXPECT_EQ(0, script.overrun());
	// The second syllable is an odd flip, length 0, consonant 0 'b' and vowel 0 'a'.
	EXPECT_EQ("Eba", list.name_at(0));
	EXPECT_EQ("Aa", list.get_name(1));
	EXPECT_EQ("Aa", list.get_name(NAME_COUNT - 1));
}

TEST(NameList, IndexOutsideTheListGivesAnEmptyName)
{
	NameList *list = NameList::get_instance();
	// Both accessors answer an empty string for an index below zero, at NAME_COUNT, or far beyond
	// it.
	for (int index : {-1, NAME_COUNT, 1000})
	{
		EXPECT_EQ("", list->get_name(index)) << index;
		EXPECT_EQ("", list->name_at(index)) << index;
	}
}

TEST(NameList, InstanceIsMadeOnceAndKept)
{
	NameList *first = NameList::get_instance();
	std::string player = first->name_at(0);
	reset_rand_count();
	EXPECT_EQ(first, NameList::get_instance());
	// A second get_instance draws nothing and keeps the same list, so name 0 is unchanged.
	EXPECT_EQ(0, rand_count());
	EXPECT_EQ(player, NameList::get_instance()->name_at(0));
}

// The first get_instance of a process draws the whole list. A fresh process
// is the only place where the instance does not exist yet.
TEST(NameListDeathTest, FirstGetInstanceDrawsAllNames)
{
	// The threadsafe style runs the child as a fresh run of the test binary, so no earlier test
	// has made the instance yet.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			ScriptedRand script = ScriptedRand::always(0);
			reset_rand_count();
			NameList *list = NameList::get_instance();
			int draws = rand_count();
			bool same = NameList::get_instance() == list && rand_count() == draws;
			bool all_aa = true;
			for (int i = 0; i < NAME_COUNT; i++)
				all_aa = all_aa && list->get_name(i) == "Aa";
			if (draws != NAME_COUNT * 7 || !same || !all_aa)
			{
				// Printed only to help diagnose a failure; the empty matcher accepts any stderr,
				// so the exit code alone decides the result.
				std::cerr << "draws " << draws << " same " << same << " all_aa " << all_aa << std::endl;
				std::exit(1);
			}
			std::exit(0);
		},
		::testing::ExitedWithCode(0), "");
}
