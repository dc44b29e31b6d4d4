/*
 * Checks Weapon in five ways: power and durability taken from type and level, the name taken from
 * the NameList, a quality that leaves the numbers alone, wear and repair, and roll_damage. The
 * roll tests feed the random draws in one of two ways. ScriptedRand hands out set values and
 * counts how many are used, while srand with a fixed seed plus rand_count samples thousands of
 * real rolls.
 */
#include "actors/names.h"
#include "actors/stats.h"
#include "actors/weapon.h"

#include "support/scripted_rand.h"

#include <gtest/gtest.h>

#include <cstdlib>

// At least one type of each of the six sets of five, from the statistic tables.
TEST(Weapon, StatsFollowTypeAndLevel)
{
	// For type 0, power and durability grow in step with level: level 1 gives 10 and 100, and
	// level 3 gives 30 and 300.
	struct Case
	{
		int type, level, power, durability;
	} cases[] = {
		{0, 1, 10, 100},
		{0, 3, 30, 300},
		{9, 2, 110, 280},
		{12, 2, 30, 240},
		{17, 3, 78, 360},
		{20, 1, 1, 20},
		{29, 5, 5, 350},
	};
	for (const Case &c : cases)
	{
		Weapon weapon(c.type, c.level, 0);
		EXPECT_EQ(c.type, weapon.get_type());
		EXPECT_EQ(c.level, weapon.get_level());
		EXPECT_EQ(c.power, weapon.get_power()) << c.type << "/" << c.level;
		EXPECT_EQ(c.durability, weapon.get_max_durability()) << c.type << "/" << c.level;
		EXPECT_EQ(c.durability, weapon.get_durability()) << c.type << "/" << c.level;
	}
}

TEST(Weapon, IsNamedByItsTypeInTheNameList)
{
	NameList *names = NameList::get_instance();
	for (int type : {0, 13, 29})
	{
		Weapon first(type, 1, 0);
		Weapon second(type, 7, 35);
		EXPECT_EQ(names->get_name(WEAPON_NAME_OFFSET + type), first.get_name());
		EXPECT_EQ(first.get_name(), second.get_name());
		EXPECT_FALSE(first.get_name().empty());
		// A name given later replaces the list's.
		second.set_name("Stick");
		EXPECT_EQ("Stick", second.get_name());
	}
}

TEST(Weapon, QualityChangesNothing)
{
	Weapon weapon(4, 2, 0);
	// Whether quality is set afterwards or given at construction, type 4 at level 2 keeps power 50
	// and durability 280.
	weapon.set_quality(100);
	Weapon better(4, 2, 100);
	EXPECT_EQ(50, weapon.get_power());
	EXPECT_EQ(50, better.get_power());
	EXPECT_EQ(280, better.get_durability());
}

TEST(Weapon, WearHasNoLowerBoundAndRepairRestores)
{
	// Type 20 at level 1 starts at durability 20, so 21 wears end at -1. Repair returns it to the
	// maximum, and a later compute_stats keeps that value.
	Weapon weapon(20, 1, 0);
	for (int i = 0; i < 21; i++)
		weapon.wear();
	EXPECT_EQ(-1, weapon.get_durability());
	weapon.repair();
	EXPECT_EQ(20, weapon.get_durability());
	weapon.compute_stats();
	EXPECT_EQ(20, weapon.get_durability());
}

// The first draw is the size of the spread, the second its sign.
TEST(WeaponRoll, ScriptedDrawsGiveTheWorkedValues)
{
	// Type 0 at level 1 rolls from 9 to 11: a size draw of 1 gives 9 with sign 0 and 11 with sign
	// 1. A size draw of 2 lands on 10, as 0 does, and at level 3 a draw of 6 likewise gives the
	// centre, 90.
	struct Case
	{
		int type, level;
		std::vector<int> draws;
		int expected;
	} cases[] = {
		{0, 1, {0, 0}, 10},
		{0, 1, {2, 1}, 10},
		{0, 1, {1, 0}, 9},
		{0, 1, {1, 1}, 11},
		{0, 3, {5, 0}, 85},
		{0, 3, {5, 1}, 95},
		{0, 3, {6, 1}, 90},
		{9, 2, {21, 0}, 199},
		{9, 2, {21, 1}, 241},
		{20, 1, {7, 0}, 1},
		{25, 4, {3, 1}, 16},
		{29, 5, {1, 0}, 25},
		{29, 10, {1, 0}, 99},
		{29, 10, {1, 1}, 101},
	};
	for (const Case &c : cases)
	{
		Weapon weapon(c.type, c.level, 0);
		ScriptedRand script(c.draws);
		EXPECT_EQ(c.expected, weapon.roll_damage()) << "type " << c.type << " level " << c.level;
		// Each roll takes exactly two draws and never asks the script for more.
		EXPECT_EQ(2, script.used());
		EXPECT_EQ(0, script.overrun());
	}
}

TEST(WeaponRoll, StaysInRangeReachesBothEndsAndTakesTwoDraws)
{
	struct Case
	{
		int type, level, low, high;
	} cases[] = {
		{0, 1, 9, 11},
		{0, 3, 85, 95},
		{0, 5, 241, 259},
		{9, 2, 199, 241},
		{20, 1, 1, 1},
		{23, 9, 81, 81},
		{25, 4, 16, 16},
		{29, 5, 25, 25},
		{29, 10, 99, 101},
	};
	srand(2024);
	for (const Case &c : cases)
	{
		Weapon weapon(c.type, c.level, 0);
		// Each bound starts at the opposite end of the range, so the first roll moves both.
		int seen_low = c.high, seen_high = c.low;
		reset_rand_count();
		const int rolls = 3000;
		for (int i = 0; i < rolls; i++)
		{
			int damage = weapon.roll_damage();
			ASSERT_GE(damage, c.low) << "type " << c.type << " level " << c.level;
			ASSERT_LE(damage, c.high) << "type " << c.type << " level " << c.level;
			seen_low = std::min(seen_low, damage);
			seen_high = std::max(seen_high, damage);
		}
		EXPECT_EQ(2 * rolls, rand_count());
		EXPECT_EQ(c.low, seen_low) << "type " << c.type << " level " << c.level;
		EXPECT_EQ(c.high, seen_high) << "type " << c.type << " level " << c.level;
	}
}

TEST(WeaponRoll, GameWeaponsNeverDealLessThanOne)
{
	srand(7);
	// Every type below ENEMY_TYPE_COUNT at levels 1 to 20, fifty rolls each, must deal at least 1.
	// Type 20 at level 1, with power 1, already sits at that floor.
	for (int type = 0; type < ENEMY_TYPE_COUNT; type++)
	{
		for (int level = 1; level <= 20; level++)
		{
			Weapon weapon(type, level, 0);
			for (int i = 0; i < 50; i++)
				ASSERT_GE(weapon.roll_damage(), 1) << "type " << type << " level " << level;
		}
	}
}
