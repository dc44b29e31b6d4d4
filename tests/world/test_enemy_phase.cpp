// The enemy phase: the spawn and its draws, the window of acting enemies and
// the order in which they act.
#include "world/world.h"

#include "actors/enemy.h"
#include "actors/player.h"
#include "app/text_services.h"
#include "building/building.h"
#include "support/scripted_rand.h"
#include "world_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
class EnemyPhase : public ::testing::Test
{
protected:
	// Loaded before every test because each World is built with this resource manager.
	void SetUp() override { resources.load(std::string(OSTRIVALE_DATA_DIR) + "/ostrivale.xml"); }
	void TearDown() override { delete world; }

	void make_world(const std::vector<std::string> &rows)
	{
		// A test may build several worlds, as the window test does once per case, and each
		// replaces the last.
		delete world;
		TextMap map(rows);
		world = new World(gc, &resources, map.width, map.height, map.release());
	}

	void open_world(int size) { make_world(std::vector<std::string>(size, std::string(size, '.'))); }

	Enemy *put_enemy(int x, int y)
	{
		// The enemy's own position and its cell get the same coordinates; enemy_cells later checks
		// that they stay in step after the phase.
		Enemy *enemy = new Enemy(0, 1, x, y);
		world->set_enemy(enemy, x, y);
		return enemy;
	}

	// Every enemy on the map with its cell, row by row.
	std::vector<std::pair<int, int>> enemy_cells()
	{
		std::vector<std::pair<int, int>> cells;
		for (int y = 0; y < world->get_height(); y++)
			for (int x = 0; x < world->get_width(); x++)
				if (Enemy *enemy = world->get_tile(x, y)->get_enemy())
				{
					EXPECT_EQ(x, enemy->get_x());
					EXPECT_EQ(y, enemy->get_y());
					cells.push_back({x, y});
				}
		return cells;
	}

	CL_GraphicContext gc;
	CL_ResourceManager resources;
	World *world = nullptr;
};

using Cells = std::vector<std::pair<int, int>>;

TEST_F(EnemyPhase, SpawnsAtTheDrawnCellWithTheDrawnType)
{
	open_world(31);
	Player player(15, 15);
	// Chance 2 (below 3); the first cell (10, 10) is an obstacle, so a second
	// attempt draws (13, 14); then the type.
	*world->get_tile(10, 10) = WorldTile(WORLD_OBSTACLE, 0, nullptr);
	// The drawn cell is the player's cell minus 5 plus the draw. With the player at (15, 15), the
	// draws 0, 0 give (10, 10) and 3, 4 give (13, 14).
	ScriptedRand draws({2, 0, 0, 3, 4, 7});
	world->update_enemies(&player);
	EXPECT_EQ(6, draws.used());
	// The script has exactly six values, so any further draw would show as an overrun.
	EXPECT_EQ(0, draws.overrun()) << "the new enemy steps without drawing";
	ASSERT_EQ(Cells({{14, 15}}), enemy_cells()) << "spawned at (13, 14), then a step south-east";
	Enemy *enemy = world->get_tile(14, 15)->get_enemy();
	EXPECT_EQ(7, enemy->get_type());
	EXPECT_EQ(player.get_level(), enemy->get_level());
}

TEST_F(EnemyPhase, NoSpawnFromThreeUp)
{
	open_world(31);
	Player player(15, 15);
	for (int chance : {3, 50, 99})
	{
		// Each chance gets a fresh script; one draw used means no cell was drawn.
		ScriptedRand draws({chance});
		world->update_enemies(&player);
		EXPECT_EQ(1, draws.used());
		EXPECT_TRUE(enemy_cells().empty());
	}
}

TEST_F(EnemyPhase, ASquareWithNoRoomEndsTheSpawnAfterItsFirstDraw)
{
	std::vector<std::string> rows(31, std::string(31, '.'));
	// The obstacles cover columns and rows 10 to 20, every cell the draw can reach from (15, 15).
	for (int y = 10; y <= 20; y++)
		rows[y].replace(10, 11, std::string(11, '*'));
	make_world(rows);
	Player player(15, 15);
	// A chance of 0 would spawn, and endless zeros would keep an attempt loop going; a single draw
	// used shows the phase stops first.
	ScriptedRand draws = ScriptedRand::always(0);
	world->update_enemies(&player);
	EXPECT_EQ(1, draws.used());
	EXPECT_TRUE(enemy_cells().empty());
}

TEST_F(EnemyPhase, IndoorsTheSpawnDrawsACellAndMakesNoEnemyAndNobodyActs)
{
	open_world(31);
	// Seeds the C library's rand, since no script is active yet while the buildings are made.
	srand(99);
	world->create_buildings(1);
	Player player(15, 15);
	put_enemy(16, 15);
	world->set_current_building(0);
	world->set_current_floor(1);
	// 0 spawns, and 5, 5 draws (15, 15); the last two zeros stay unused.
	ScriptedRand draws({0, 5, 5, 0, 0});
	world->update_enemies(&player);
	EXPECT_EQ(3, draws.used()) << "the chance, then exactly one cell";
	EXPECT_EQ(Cells({{16, 15}}), enemy_cells());
	EXPECT_EQ(5000, player.get_hit_points()) << "outdoor enemies rest while the player is inside";
}

TEST_F(EnemyPhase, AnEnemySpawnedNextToThePlayerStrikesAtOnce)
{
	open_world(31);
	Player player(15, 15);
	for (int i = 0; i < MESSAGE_LOG_LINES; i++)
		MessageLog::get_instance()->add("");
	ScriptedRand draws({0, 6, 5, 0, 0, 0});  // (16, 15), type 0, a roll of 10
	world->update_enemies(&player);
	EXPECT_EQ(6, draws.used());
	EXPECT_EQ(Cells({{16, 15}}), enemy_cells());
	// 5000 hit points less the roll of 10.
	EXPECT_EQ(4990, player.get_hit_points());
	EXPECT_EQ(0u, MessageLog::get_instance()->get_line(5).find("The "));
}

TEST_F(EnemyPhase, EnemiesActOnceEachTopRowFirstLeftToRight)
{
	open_world(31);
	Player player(15, 15);
	// Both want (15, 13); the one on the left acts first and takes it.
	put_enemy(14, 12);
	put_enemy(16, 12);
	// This one steps south into a row the scan has yet to reach, and still
	// acts only once.
	put_enemy(20, 9);
	// 99 is not below 3, so nothing spawns, and stepping enemies draw nothing.
	ScriptedRand no_spawn({99});
	world->update_enemies(&player);
	// The enemy at (16, 12) finds (15, 13) taken and steps to (16, 13).
	EXPECT_EQ(Cells({{19, 10}, {15, 13}, {16, 13}}), enemy_cells());
}

// With the player at 20, enemies act in columns 9 to 31 and rows 13 to 27. At 5, the low edges
// stop at 0. At 54 on a 60-cell map, the scan stops at 58.
TEST_F(EnemyPhase, TheActingWindowIsTheViewOneColumnWiderClampedToTheMap)
{
	struct Case
	{
		const char *what;
		int player_x, player_y;
		int enemy_x, enemy_y;
		bool acts;
	} cases[] = {
		{"eleven columns right", 20, 20, 31, 20, true},
		{"twelve columns right", 20, 20, 32, 20, false},
		{"eleven columns left", 20, 20, 9, 18, true},
		{"twelve columns left", 20, 20, 8, 18, false},
		{"seven rows up", 20, 20, 22, 13, true},
		{"eight rows up", 20, 20, 22, 12, false},
		{"seven rows down", 20, 20, 22, 27, true},
		{"eight rows down", 20, 20, 22, 28, false},
		{"near the top-left corner: x 16", 5, 5, 16, 12, true},
		{"near the top-left corner: x 17", 5, 5, 17, 10, false},
		{"near the top-left corner: y 13", 5, 5, 10, 13, false},
		{"near the top-left corner: the corner cell", 5, 5, 0, 0, true},
		{"near the bottom-right corner: x 43, y 47", 54, 54, 43, 47, true},
		{"near the bottom-right corner: x 42", 54, 54, 42, 50, false},
		{"the last row is never scanned", 54, 54, 50, 59, false},
		{"the last column is never scanned", 54, 54, 59, 52, false},
		{"the cell before them", 54, 54, 58, 58, true},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		open_world(60);
		Player player(c.player_x, c.player_y);
		put_enemy(c.enemy_x, c.enemy_y);
		ScriptedRand no_spawn({99});
		world->update_enemies(&player);
		Cells cells = enemy_cells();
		ASSERT_EQ(1u, cells.size());
		// On an open map an enemy that acted has always left its cell, so movement marks acting.
		EXPECT_EQ(c.acts, cells[0] != std::make_pair(c.enemy_x, c.enemy_y));
	}
}

TEST_F(EnemyPhase, ADeadPlayerStopsThePhaseBeforeAnyDraw)
{
	open_world(31);
	Player player(15, 15);
	player.set_dead(true);
	put_enemy(16, 15);
	put_enemy(12, 12);
	// Had the phase reached the chance, 0 would have spawned an enemy.
	ScriptedRand draws = ScriptedRand::always(0);
	world->update_enemies(&player);
	EXPECT_EQ(0, draws.used());
	EXPECT_EQ(Cells({{12, 12}, {16, 15}}), enemy_cells());
	EXPECT_EQ(5000, player.get_hit_points());
}
} // namespace
