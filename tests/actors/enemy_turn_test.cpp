// An enemy's turn on a hand-made map: the way it turns towards the player,
// the five cells it tries in order, striking against stepping, and the two
// blows with their log lines and sound.
#include "actors/combat.h"
#include "actors/enemy.h"
#include "actors/names.h"
#include "actors/player.h"
#include "actors/weapon.h"
#include "app/text_services.h"
#include "support/scripted_rand.h"
#include "support/working_directory.h"
#include "world/move_code.h"
#include "world/world.h"
#include "world/world_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Steps by compass name, written out here rather than taken from the game.
const std::map<std::string, std::pair<int, int>> COMPASS = {
	{"N", {0, -1}}, {"NE", {1, -1}}, {"E", {1, 0}}, {"SE", {1, 1}},
	{"S", {0, 1}}, {"SW", {-1, 1}}, {"W", {-1, 0}}, {"NW", {-1, -1}},
};

class EnemyTurn : public ::testing::Test
{
protected:
	void SetUp() override
	{
		resources.load(std::string(OSTRIVALE_DATA_DIR) + "/ostrivale.xml");
		std::vector<std::string> rows(21, std::string(21, '.'));
		TextMap map(rows);
		world = new World(gc, &resources, map.width, map.height, map.release());
	}
	void TearDown() override { delete world; }

	void block(int x, int y) { *world->get_tile(x, y) = WorldTile(WORLD_OBSTACLE, 0, nullptr); }

	Enemy *put_enemy(int x, int y)
	{
		Enemy *enemy = new Enemy(0, 1, x, y);
		world->set_enemy(enemy, x, y);
		return enemy;
	}

	CL_GraphicContext gc;
	CL_ResourceManager resources;
	World *world = nullptr;
};

TEST_F(EnemyTurn, DirectionFollowsTheSignsOfTheOffsets)
{
	struct Case
	{
		int player_x, player_y, direction;
	} cases[] = {
		{10, 4, DIR_NORTH}, {15, 2, DIR_NORTH_EAST}, {12, 10, DIR_EAST}, {11, 11, DIR_SOUTH_EAST},
		{10, 19, DIR_SOUTH}, {7, 12, DIR_SOUTH_WEST}, {9, 10, DIR_WEST}, {0, 0, DIR_NORTH_WEST},
		{10, 10, DIR_WEST},  // the same cell
	};
	Enemy enemy(0, 1, 10, 10);
	for (const Case &c : cases)
	{
		Player player(c.player_x, c.player_y);
		EXPECT_EQ(c.direction, enemy.direction_to(&player)) << c.player_x << "," << c.player_y;
	}
}

TEST_F(EnemyTurn, TriesFiveCellsInOrderAndTakesTheFirstFree)
{
	struct Case
	{
		int direction;
		std::vector<std::string> order;
	} cases[] = {
		{DIR_NORTH, {"N", "NE", "NW", "E", "W"}},
		{DIR_NORTH_EAST, {"NE", "N", "E", "NW", "SE"}},
		{DIR_EAST, {"E", "NE", "SE", "N", "S"}},
		{DIR_SOUTH_EAST, {"SE", "E", "S", "NE", "SW"}},
		{DIR_SOUTH, {"S", "SE", "SW", "E", "W"}},
		{DIR_SOUTH_WEST, {"SW", "S", "W", "SE", "NW"}},
		{DIR_WEST, {"W", "NW", "SW", "S", "N"}},
		{DIR_NORTH_WEST, {"NW", "W", "N", "SW", "NE"}},
	};
	Player player(0, 0);
	for (const Case &c : cases)
	{
		// Block the first `blocked` candidates; the enemy takes the next one,
		// or stays when all five are blocked.
		for (size_t blocked = 0; blocked <= c.order.size(); blocked++)
		{
			SCOPED_TRACE(testing::Message() << "direction " << c.direction << ", " << blocked << " blocked");
			TearDown();
			SetUp();
			Enemy *enemy = put_enemy(10, 10);
			for (size_t i = 0; i < blocked; i++)
			{
				auto step = COMPASS.at(c.order[i]);
				// Alternate obstacles and other enemies: both stop a step.
				if (i % 2 == 0)
					block(10 + step.first, 10 + step.second);
				else
					put_enemy(10 + step.first, 10 + step.second);
			}
			enemy->move_towards(world, &player, c.direction);
			int want_x = 10, want_y = 10;
			if (blocked < c.order.size())
			{
				want_x += COMPASS.at(c.order[blocked]).first;
				want_y += COMPASS.at(c.order[blocked]).second;
			}
			EXPECT_EQ(want_x, enemy->get_x());
			EXPECT_EQ(want_y, enemy->get_y());
			EXPECT_EQ(enemy, world->get_tile(want_x, want_y)->get_enemy()) << "the cell holds the enemy";
			if (want_x != 10 || want_y != 10)
			{
				EXPECT_EQ(nullptr, world->get_tile(10, 10)->get_enemy()) << "the old cell is cleared";
			}
		}
	}
}

TEST_F(EnemyTurn, NeverStepsOntoThePlayer)
{
	// West's first candidate is the player's own cell: the move check answers
	// an attack there, which is not a step.
	Player player(9, 10);
	Enemy *enemy = put_enemy(10, 10);
	EXPECT_FALSE(enemy->try_step(world, &player, DIR_WEST));
	EXPECT_EQ(10, enemy->get_x());
}

TEST_F(EnemyTurn, StrikesWhenNextToThePlayerElseSteps)
{
	struct Case
	{
		int player_x, player_y;
		bool strikes;
		int end_x, end_y;
	} cases[] = {
		{11, 11, true, 10, 10}, {9, 10, true, 10, 10}, {10, 9, true, 10, 10}, {9, 11, true, 10, 10},
		// Two columns away: it steps next to the player and does not strike.
		{12, 11, false, 11, 11},
		{10, 12, false, 10, 11},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.player_x << "," << c.player_y);
		TearDown();
		SetUp();
		Player player(c.player_x, c.player_y);
		Enemy *enemy = put_enemy(10, 10);
		reset_rand_count();
		enemy->take_turn(world, &player, &resources);
		EXPECT_EQ(c.strikes, player.get_hit_points() < 5000);
		EXPECT_EQ(c.strikes ? 2 : 0, rand_count()) << "only a strike draws: its damage roll";
		EXPECT_EQ(c.end_x, enemy->get_x());
		EXPECT_EQ(c.end_y, enemy->get_y());
	}
}

// ---------------------------------------------------------------- the blows

class Blows : public ::testing::Test
{
protected:
	void SetUp() override
	{
		for (int i = 0; i < MESSAGE_LOG_LINES; i++)
			MessageLog::get_instance()->add("");
	}

	static std::string newest() { return MessageLog::get_instance()->get_line(MESSAGE_LOG_LINES - 1); }
	static std::string name_of(int index) { return NameList::get_instance()->get_name(index); }

	WorkingDirectory directory;
};

TEST_F(Blows, ThePlayersBlowSoundsRollsLogsAndHurts)
{
	ASSERT_TRUE(WorkingDirectory::enter(OSTRIVALE_DATA_DIR));
	Player player(5, 5);
	Enemy enemy(4, 2, 6, 5);
	int plays = CL_SoundBuffer_Session::get_play_count();
	int hit_points = enemy.get_hit_points();
	{
		ScriptedRand rolls({1, 0});  // 10 - 1
		player_attack(&player, &enemy, nullptr);
		EXPECT_EQ(2, rolls.used());
	}
	EXPECT_EQ(plays + 1, CL_SoundBuffer_Session::get_play_count());
	EXPECT_EQ("You have hit the " + name_of(5) + " for 9 hit points with your " + name_of(31), newest());
	EXPECT_EQ(hit_points - 9, enemy.get_hit_points());
	EXPECT_EQ(5000, player.get_hit_points());
}

TEST_F(Blows, AnEnemysBlowLogsAndHurtsWithoutAnySoundFile)
{
	// No attack sound here: an enemy's blow never reads it.
	ASSERT_TRUE(WorkingDirectory::enter("/"));
	Player player(5, 5);
	Enemy enemy(29, 3, 6, 5);
	int plays = CL_SoundBuffer_Session::get_play_count();
	player.set_hit_points(4);
	{
		ScriptedRand rolls({0, 0});
		enemy_attack(&enemy, &player, nullptr);
	}
	EXPECT_EQ("The " + name_of(30) + " has hit you for 9 hit points with a " + name_of(60), newest());
	EXPECT_EQ(-5, player.get_hit_points()) << "nothing is clamped";
	EXPECT_FALSE(player.is_dead()) << "death is not the blow's to decide";
	EXPECT_EQ(plays, CL_SoundBuffer_Session::get_play_count());
}

TEST_F(Blows, AMissingAttackSoundEndsTheBlowBeforeAnythingHappens)
{
	ASSERT_TRUE(WorkingDirectory::enter(OSTRIVALE_DATA_DIR));
	Player player(5, 5);
	Enemy enemy(0, 1, 6, 5);
	player_attack(&player, &enemy, nullptr);  // the sound is read at every blow ...
	ASSERT_TRUE(WorkingDirectory::enter("/"));                // ... so a later blow misses it
	std::string before = newest();
	int hit_points = enemy.get_hit_points();
	reset_rand_count();
	try
	{
		player_attack(&player, &enemy, nullptr);
		FAIL() << "no exception";
	}
	catch (const CL_Exception &e)
	{
		EXPECT_NE(std::string::npos, e.message.find("resources/attack.wav")) << e.message;
	}
	EXPECT_EQ(0, rand_count());
	EXPECT_EQ(before, newest());
	EXPECT_EQ(hit_points, enemy.get_hit_points());
}
} // namespace
