/*
 * Checks that an Enemy's hit points, experience and weapon power follow from its type and level,
 * taken from the statistic tables. It also checks that the weapon shares the enemy's type and
 * level and takes its name from the name list at WEAPON_NAME_OFFSET plus the type. Then it pins
 * the damage roll of one weapon.
 */
#include "actors/enemy.h"

#include "actors/names.h"
#include "actors/weapon.h"

#include "support/scripted_rand.h"

#include <gtest/gtest.h>

// At least one type of each of the six sets of five, from the statistic tables.
TEST(Enemy, ConstructionFollowsTypeAndLevel)
{
	struct Case
	{
		int type, level, hit_points, experience, weapon_power;
	} cases[] = {
		{0, 1, 80, 12, 10},
		{1, 1, 90, 17, 13},
		{8, 1, 120, 30, 41},
		{13, 2, 230, 60, 36},
		{17, 2, 180, 40, 52},
		{22, 1, 100, 22, 1},
		{29, 3, 495, 135, 3},
		{4, 20, 3000, 800, 500},
	};
	for (const Case &c : cases)
	{
		Enemy enemy(c.type, c.level, 7, 9);
		EXPECT_EQ(7, enemy.get_x());
		EXPECT_EQ(9, enemy.get_y());
		EXPECT_EQ(c.type, enemy.get_type());
		EXPECT_EQ(c.level, enemy.get_level());
		EXPECT_EQ(c.hit_points, enemy.get_hit_points()) << "type " << c.type << " level " << c.level;
		EXPECT_EQ(c.experience, enemy.get_experience()) << "type " << c.type << " level " << c.level;
		Weapon *weapon = enemy.get_weapon();
		ASSERT_NE(nullptr, weapon);
		EXPECT_EQ(c.type, weapon->get_type());
		EXPECT_EQ(c.level, weapon->get_level());
		EXPECT_EQ(c.weapon_power, weapon->get_power()) << "type " << c.type << " level " << c.level;
		EXPECT_EQ(NameList::get_instance()->get_name(WEAPON_NAME_OFFSET + c.type), weapon->get_name());
	}
}

TEST(Enemy, SpreadOneWeaponAlwaysHitsForItsBase)
{
	Enemy enemy(29, 3, 0, 0);
	// Each roll_damage takes two draws, so the four draws cover two rolls. The pairs {2,0} and
	// {1,1} differ, yet both give 9.
	ScriptedRand script({2, 0, 1, 1});
	EXPECT_EQ(9, enemy.get_weapon()->roll_damage());
	EXPECT_EQ(9, enemy.get_weapon()->roll_damage());
	EXPECT_EQ(4, script.used());
}

