// The outdoor map model: move checks, buildings and floors, enemies on cells,
// whole worlds from create_world.
#include "world/world.h"
#include "world/world_generator.h"

#include "actors/enemy.h"
#include "actors/player.h"
#include "actors/stats.h"
#include "building/building.h"
#include "support/scripted_rand.h"
#include "world/move_code.h"
#include "world_test_support.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Fixture for tests that need a whole World: each test gets a fresh resource manager, and every
// world it builds shares one default graphic context.
class WorldModel : public ::testing::Test
{
protected:
	// The resources are loaded again before each test, so no test sees sprites or state left by
	// another.
	void SetUp() override { resources.load(std::string(OSTRIVALE_DATA_DIR) + "/ostrivale.xml"); }

	// A world over a hand-made map; the world takes the cells over.
	World *make_world(const std::vector<std::string> &rows)
	{
		TextMap map(rows);
		// release() hands the cell array over, so the TextMap going out of scope does not free
		// cells the World now holds.
		return new World(gc, &resources, map.width, map.height, map.release());
	}

	CL_GraphicContext gc;
	CL_ResourceManager resources;
};

// ---------------------------------------------------------------- move checks

struct MoveCase
{
	// Type put on the centre cell (1, 1) of a 3 x 3 map.
	int type;
	// Whether a fresh enemy stands on that cell.
	bool enemy;
	// Expected answer of check_player_move for that cell.
	int player_move;
	// Expected answer of check_enemy_move for that cell while the player stands at (0, 0).
	int enemy_move;
};

// Only plain ground and its variant let an enemy step on when empty; every other type blocks
// enemies, and an entrance answers the player with entering even when an enemy is on it.
const MoveCase move_cases[] = {
	{WORLD_GROUND, false, MOVE_FREE, MOVE_FREE},
	{WORLD_GROUND, true, MOVE_ATTACK, MOVE_BLOCKED},
	{WORLD_GROUND_VARIANT, false, MOVE_FREE, MOVE_FREE},
	{WORLD_GROUND_VARIANT, true, MOVE_ATTACK, MOVE_BLOCKED},
	// The type answers before the enemy test.
	{WORLD_OBSTACLE, false, MOVE_BLOCKED, MOVE_BLOCKED},
	{WORLD_OBSTACLE, true, MOVE_BLOCKED, MOVE_BLOCKED},
	{WORLD_BORDER, false, MOVE_BLOCKED, MOVE_BLOCKED},
	{WORLD_BORDER, true, MOVE_BLOCKED, MOVE_BLOCKED},
	{WORLD_FEATURE, false, MOVE_FREE, MOVE_BLOCKED},
	{WORLD_FEATURE, true, MOVE_ATTACK, MOVE_BLOCKED},
	{WORLD_START, false, MOVE_FREE, MOVE_BLOCKED},
	{WORLD_START, true, MOVE_ATTACK, MOVE_BLOCKED},
	{WORLD_START_AREA, false, MOVE_FREE, MOVE_BLOCKED},
	{WORLD_START_AREA, true, MOVE_ATTACK, MOVE_BLOCKED},
	{WORLD_ENTRANCE, false, MOVE_ENTER_BUILDING, MOVE_BLOCKED},
	{WORLD_ENTRANCE, true, MOVE_ENTER_BUILDING, MOVE_BLOCKED},
};

TEST_F(WorldModel, MoveChecksFollowTheTable)
{
	for (const MoveCase &c : move_cases)
	{
		SCOPED_TRACE("type " + std::to_string(c.type) + (c.enemy ? " with an enemy" : " without an enemy"));
		// A new world for each row, so an enemy from an earlier row never lingers; deleting it
		// also frees the enemy put on the cell.
		World *world = make_world({"...", "...", "..."});
		*world->get_tile(1, 1) = WorldTile(c.type, 0, c.enemy ? new Enemy(3, 1, 1, 1) : nullptr);
		EXPECT_EQ(world->check_player_move(1, 1), c.player_move);
		// Arguments are the target cell first and the player's cell second.
		EXPECT_EQ(world->check_enemy_move(1, 1, 0, 0), c.enemy_move);
		// The player's own cell answers an enemy with an attack, whatever it is.
		EXPECT_EQ(world->check_enemy_move(1, 1, 1, 1), MOVE_ATTACK);
		delete world;
	}
}

TEST_F(WorldModel, EnemyCheckTestsThePlayersCellBeforeAskingTheBuilding)
{
	// No building exists: asking one would read past the list.
	World *world = make_world({"...", "...", "..."});
	world->set_current_building(0);
	world->set_current_floor(3);
	// Target and player cell are both (2, 1), so the answer must come from that comparison alone
	// while the state claims building 0, floor 3.
	EXPECT_EQ(world->check_enemy_move(2, 1, 2, 1), MOVE_ATTACK);
	delete world;
}

TEST_F(WorldModel, StartsOutdoorsWithNoReturnPoint)
{
	World *world = make_world({"..", ".."});
	EXPECT_EQ(world->get_current_building(), NO_BUILDING);
	EXPECT_EQ(world->get_return_x(), -1);
	EXPECT_EQ(world->get_return_y(), -1);
	EXPECT_EQ(world->get_width(), 2);
	EXPECT_EQ(world->get_height(), 2);
	// Cells are row-major: (1, 1) in a 2-wide map is index 1 * 2 + 1 = 3.
	EXPECT_EQ(world->get_tile(1, 1), world->get_tiles() + 3);
	// Counts of zero and below make no buildings at all.
	world->create_buildings(0);
	world->create_buildings(-2);
	EXPECT_TRUE(world->get_buildings().empty());
	delete world;
}

// ---------------------------------------------------------------- enemies on cells

TEST_F(WorldModel, SetEnemyMovesOwnershipWithoutDeletingAndKillDeletes)
{
	World *world = make_world({"...", "...", "..."});
	Enemy *enemy = new Enemy(0, 1, 0, 0);
	world->set_enemy(enemy, 0, 0);
	EXPECT_EQ(world->get_tile(0, 0)->get_enemy(), enemy);
	EXPECT_EQ(world->check_player_move(0, 0), MOVE_ATTACK);

	// A step: clear the old cell, fill the new one. The enemy stays alive.
	world->set_enemy(nullptr, 0, 0);
	world->set_enemy(enemy, 1, 0);
	EXPECT_EQ(world->get_tile(0, 0)->get_enemy(), nullptr);
	// Reading the enemy after the old cell was cleared shows set_enemy(nullptr, ...) did not
	// delete it.
	EXPECT_EQ(enemy->get_type(), 0);

	// Killing an empty cell changes nothing; killing the enemy's cell frees it.
	world->get_tile(2, 2)->kill_enemy();
	EXPECT_EQ(world->get_tile(2, 2)->get_enemy(), nullptr);
	world->get_tile(1, 0)->kill_enemy();
	EXPECT_EQ(world->get_tile(1, 0)->get_enemy(), nullptr);
	// After the kill the cell answers the player as plain ground again.
	EXPECT_EQ(world->check_player_move(1, 0), MOVE_FREE);

	// Enemies left standing are freed with the world (the leak checker
	// watches this).
	world->set_enemy(new Enemy(5, 2, 2, 1), 2, 1);
	delete world;
}

// With copying disabled, an enemy can only pass between cells by moves, which leave the source
// empty.
static_assert(!std::is_copy_constructible<WorldTile>::value, "two cells would own one enemy");
static_assert(!std::is_copy_assignable<WorldTile>::value, "two cells would own one enemy");

TEST(WorldTileOwnership, MovesHandTheEnemyOverAndAnOccupiedTargetRefuses)
{
	Enemy *enemy = new Enemy(2, 1, 4, 4);
	WorldTile source(WORLD_GROUND_VARIANT, 0, enemy);
	WorldTile moved(std::move(source));
	EXPECT_EQ(moved.get_enemy(), enemy);
	EXPECT_EQ(moved.get_type(), WORLD_GROUND_VARIANT);
	// The moved-from cell gives up its enemy, so only one cell frees it.
	EXPECT_EQ(source.get_enemy(), nullptr);

	WorldTile target;
	target = std::move(moved);
	EXPECT_EQ(target.get_enemy(), enemy);
	EXPECT_EQ(target.get_type(), WORLD_GROUND_VARIANT);
	EXPECT_EQ(moved.get_enemy(), nullptr);

	// Replacing a cell that holds an enemy would lose it: refused, nothing moves.
	Enemy *other = new Enemy(3, 1, 5, 5);
	WorldTile incoming(WORLD_OBSTACLE, 0, other);
	// The move is refused because target already holds an enemy; both cells keep what they had.
	EXPECT_THROW(target = std::move(incoming), CL_Exception);
	EXPECT_EQ(target.get_enemy(), enemy);
	EXPECT_EQ(target.get_type(), WORLD_GROUND_VARIANT);
	EXPECT_EQ(incoming.get_enemy(), other);
	// Moving a cell into itself keeps its enemy and does not count as replacing an occupied cell.
	target = std::move(target);
	EXPECT_EQ(target.get_enemy(), enemy);

	// A second enemy cannot be put on the cell; the same one again is fine.
	EXPECT_THROW(target.set_enemy(other), CL_Exception);
	target.set_enemy(enemy);
	EXPECT_EQ(target.get_enemy(), enemy);
	// Both enemies are freed with their cells (the leak checker watches this).
}

// ---------------------------------------------------------------- buildings

FloorTile *first_cell_of(Building *building, int floor, int type, int *x, int *y)
{
	// Returns the floor's cell array and writes the column and row of the first matching cell in
	// row-major order; with no match it returns nullptr and leaves x and y untouched.
	FloorTile *tiles = building->get_floor(floor);
	for (int row = 0; row < building->get_height(); row++)
		for (int column = 0; column < building->get_width(); column++)
			if (tiles[row * building->get_width() + column].get_type() == type)
			{
				*x = column;
				*y = row;
				return tiles;
			}
	return nullptr;
}

TEST_F(WorldModel, EnterClimbDescendAndLeave)
{
	std::vector<std::string> rows(30, std::string(30, '.'));
	// 'X' marks the one entrance at (13, 20), the cell that building 0 belongs to.
	rows[20][13] = 'X';
	// Find a seed whose building has a second floor.
	World *world = nullptr;
	// Floors above the first depend on the draws, so seeds are tried until building 0 has a floor
	// 2; each world without one is deleted before the next try.
	for (unsigned seed = 1; seed < 200; seed++)
	{
		srand(seed);
		world = make_world(rows);
		world->create_buildings(1);
		if (world->get_buildings()[0]->get_floor(2) != nullptr)
			break;
		delete world;
		world = nullptr;
	}
	ASSERT_NE(world, nullptr) << "no building with two floors in 200 seeds";
	Building *building = world->get_buildings()[0];
	ASSERT_EQ(building->get_width(), BUILDING_WIDTH);
	ASSERT_EQ(building->get_height(), BUILDING_HEIGHT);

	// The player starts just left of the entrance; that cell is what the world must record as the
	// return point.
	Player player(12, 20);
	ASSERT_EQ(world->check_player_move(13, 20), MOVE_ENTER_BUILDING);
	// Entering records the player's position, makes building 0 floor 1 current and puts the player
	// on that floor's entrance cell.
	world->enter_building(13, 20, &player);
	EXPECT_EQ(world->get_return_x(), 12);
	EXPECT_EQ(world->get_return_y(), 20);
	EXPECT_EQ(world->get_current_building(), 0);
	EXPECT_EQ(world->get_current_floor(), 1);
	int x = -1, y = -1;
	ASSERT_NE(first_cell_of(building, 1, FLOOR_ENTRANCE, &x, &y), nullptr);
	EXPECT_EQ(player.get_x(), x);
	EXPECT_EQ(player.get_y(), y);

	// Indoors every check is the building's, on the current floor.
	for (int floor : {1, 2})
	{
		if (floor == 2)
		{
			world->go_upstairs(&player);
			EXPECT_EQ(world->get_current_floor(), 2);
			ASSERT_NE(first_cell_of(building, 2, FLOOR_STAIRS_DOWN, &x, &y), nullptr);
			EXPECT_EQ(player.get_x(), x);
			EXPECT_EQ(player.get_y(), y);
		}
		for (int cy = 0; cy < BUILDING_HEIGHT; cy++)
			for (int cx = 0; cx < BUILDING_WIDTH; cx++)
			{
				ASSERT_EQ(world->check_player_move(cx, cy), building->check_player_move(cx, cy, floor));
				// The player's own cell is skipped for enemies because the world answers it with
				// an attack before asking the building.
				if (cx != player.get_x() || cy != player.get_y())
				{
					ASSERT_EQ(world->check_enemy_move(cx, cy, player.get_x(), player.get_y()),
						building->check_enemy_move(cx, cy, floor));
				}
			}
	}

	// Going down lands the player on the stairs-up cell of floor 1.
	world->go_downstairs(&player);
	EXPECT_EQ(world->get_current_floor(), 1);
	ASSERT_NE(first_cell_of(building, 1, FLOOR_STAIRS_UP, &x, &y), nullptr);
	EXPECT_EQ(player.get_x(), x);
	EXPECT_EQ(player.get_y(), y);

	// Leaving, as the player action does it.
	player.set_x(world->get_return_x());
	player.set_y(world->get_return_y());
	world->set_current_building(NO_BUILDING);
	world->set_current_floor(-1);
	EXPECT_EQ(world->get_return_x(), 12);
	EXPECT_EQ(world->get_return_y(), 20);
	// With no current building, checks are outdoor ones again: the entrance still leads in and
	// open ground is free.
	EXPECT_EQ(world->check_player_move(13, 20), MOVE_ENTER_BUILDING);
	EXPECT_EQ(world->check_player_move(11, 20), MOVE_FREE);
	delete world;
}

TEST_F(WorldModel, CreateWorldBuildsOneBuildingPerEntrance)
{
	srand(99);
	World *world = create_world(gc, &resources, 60, 60);
	EXPECT_EQ(world->get_width(), 60);
	EXPECT_EQ(world->get_height(), 60);
	// A 60 x 60 map gets 60 / 10 = 6 entrances, and one building is made for each.
	ASSERT_EQ(world->get_buildings().size(), 6u);
	int starts = 0;
	for (int i = 0; i < 60 * 60; i++)
	{
		const WorldTile &tile = world->get_tiles()[i];
		starts += tile.get_type() == WORLD_START;
		if (tile.get_type() == WORLD_ENTRANCE)
		{
			EXPECT_LT(tile.get_building_index(), 6);
		}
	}
	EXPECT_EQ(starts, 1);
	for (Building *building : world->get_buildings())
	{
		ASSERT_NE(building, nullptr);
		EXPECT_NE(building->get_floor(1), nullptr);
	}
	delete world;
}

TEST_F(WorldModel, CreateWorldPassesRefusalsOn)
{
	// The generator's size refusal reaches the caller of create_world unchanged.
	EXPECT_THROW(create_world(gc, &resources, 12, 60), CL_Exception);
}

TEST_F(WorldModel, AWorldWithoutItsSpritesIsRefusedAndLeaksNothing)
{
	// An empty resource manager holds no sprites, so building the world must throw, and the leak
	// checker verifies that cells and buildings made before the throw are freed.
	CL_ResourceManager empty;
	srand(5);
	EXPECT_THROW(create_world(gc, &empty, 60, 60), CL_Exception);
}
} // namespace
