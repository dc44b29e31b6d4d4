/*
 * Checks what a new Player starts with, that experience adds up over calls, and how get_level
 * turns experience into a level. Each test builds its own Player, so no state passes from one test
 * to the next.
 */
#include "actors/player.h"

#include "actors/names.h"
#include "actors/weapon.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Player, StartsWithItsStartValues)
{
	Player player(12, 34);
	EXPECT_EQ(12, player.get_x());
	EXPECT_EQ(34, player.get_y());
	EXPECT_EQ(5000, player.get_hit_points());
	EXPECT_EQ(200, player.get_secondary_points());
	EXPECT_EQ(0, player.get_experience());
	EXPECT_EQ(1, player.get_level());
	EXPECT_FALSE(player.is_dead());

	// The one starting weapon sits in slot 0 and is also the current weapon; every later slot
	// starts empty.
	Weapon *weapon = player.get_current_weapon();
	ASSERT_NE(nullptr, weapon);
	EXPECT_EQ(weapon, player.get_weapon_slot(0));
	EXPECT_EQ(0, weapon->get_type());
	EXPECT_EQ(1, weapon->get_level());
	EXPECT_EQ(10, weapon->get_power());
	EXPECT_EQ(100, weapon->get_durability());
	EXPECT_EQ(NameList::get_instance()->get_name(WEAPON_NAME_OFFSET), weapon->get_name());
	for (int slot = 1; slot < WEAPON_SLOT_COUNT; slot++)
		EXPECT_EQ(nullptr, player.get_weapon_slot(slot)) << slot;
}

TEST(Player, ExperienceAccumulates)
{
	Player player(0, 0);
	player.add_experience(12);
	player.add_experience(17);
	EXPECT_EQ(29, player.get_experience());
}

// Thresholds: 500, 1250, 3125, 7812, 19530, 48825, ... 1164072730; the next
// would not fit in an int, so it stays at INT_MAX and the count stops at 18.
TEST(Player, LevelFollowsTheThresholds)
{
	// A level rises only once experience passes a threshold: 500 stays at level 1 and 501 gives
	// level 2. Each listed threshold is 2.5 times the one before, cut down to a whole number, so
	// 3125 × 2.5 = 7812.5 gives 7812.
	struct Case
	{
		int experience, level;
	} cases[] = {
		{-5, 1},
		{0, 1},
		{499, 1},
		{500, 1},
		{501, 2},
		{1249, 2},
		{1250, 2},
		{1251, 3},
		{3125, 3},
		{3126, 4},
		{7812, 4},
		{7813, 5},
		{19530, 5},
		{19531, 6},
		{48825, 6},
		{48826, 7},
		{122062, 7},
		{122063, 8},
		{1164072730, 17},
		{1164072731, 18},
		{INT_MAX - 1, 18},
		{INT_MAX, 18},
	};
	for (const Case &c : cases)
	{
		Player player(0, 0);
		player.add_experience(c.experience);
		EXPECT_EQ(c.level, player.get_level()) << "experience " << c.experience;
	}
}
