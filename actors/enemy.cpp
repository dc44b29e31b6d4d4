/*
 * Keeps an enemy's position, hit points, experience worth and owned weapon, and decides its turn.
 * Next to the player it strikes through enemy_attack. Otherwise it picks a direction from the
 * signs of the offsets to the player and takes the first free cell in that direction's candidate
 * list. Each step is reported to the world. Base values come from the per-type tables in stats,
 * which must be filled before any enemy is built.
 */
#include "actors/enemy.h"

#include "actors/combat.h"
#include "actors/player.h"
#include "actors/stats.h"
#include "actors/weapon.h"
#include "world/move_code.h"
#include "world/world.h"

Enemy::Enemy(int type, int level, int x, int y)
	: x(x), y(y), type(type), level(level), experience(0), hit_points(0), weapon(nullptr)
{
	// Example: type 2 at level 3 has 100 * 3 = 300 hit points and (9 * 3) * 2.5 = 67.5 experience,
	// truncated to 67.
	hit_points = enemy_hit_points[type] * level;
	experience = static_cast<int>((enemy_experience[type] * level) * 2.5);
	// Five quality per level, capped at 100 from level 20 on; Weapon::set_quality does nothing
	// with it.
	int quality = level * 5;
	if (quality > 100)
		quality = 100;
	weapon = new Weapon(type, level, quality);
}

Enemy::~Enemy()
{
	// The enemy owns its weapon; copying is deleted, so it is freed exactly once.
	delete weapon;
}

int Enemy::get_x()
{
	return x;
}

int Enemy::get_y()
{
	return y;
}

void Enemy::set_x(int x)
{
	this->x = x;
}

void Enemy::set_y(int y)
{
	this->y = y;
}

int Enemy::get_hit_points()
{
	return hit_points;
}

void Enemy::set_hit_points(int hit_points)
{
	this->hit_points = hit_points;
}

int Enemy::get_type()
{
	return type;
}

Weapon *Enemy::get_weapon()
{
	return weapon;
}

int Enemy::get_experience()
{
	return experience;
}

const int DIRECTION_DX[DIRECTION_COUNT] = {0, 1, 1, 1, 0, -1, -1, -1};
const int DIRECTION_DY[DIRECTION_COUNT] = {-1, -1, 0, 1, 1, 1, 0, -1};

// The direction itself, its neighbours, then the right angles. North and
// west break the pattern of the other six on purpose: the table is the rule.
const int MOVE_CANDIDATES[DIRECTION_COUNT][CANDIDATE_COUNT] = {
	{DIR_NORTH, DIR_NORTH_EAST, DIR_NORTH_WEST, DIR_EAST, DIR_WEST},
	{DIR_NORTH_EAST, DIR_NORTH, DIR_EAST, DIR_NORTH_WEST, DIR_SOUTH_EAST},
	{DIR_EAST, DIR_NORTH_EAST, DIR_SOUTH_EAST, DIR_NORTH, DIR_SOUTH},
	{DIR_SOUTH_EAST, DIR_EAST, DIR_SOUTH, DIR_NORTH_EAST, DIR_SOUTH_WEST},
	{DIR_SOUTH, DIR_SOUTH_EAST, DIR_SOUTH_WEST, DIR_EAST, DIR_WEST},
	{DIR_SOUTH_WEST, DIR_SOUTH, DIR_WEST, DIR_SOUTH_EAST, DIR_NORTH_WEST},
	{DIR_WEST, DIR_NORTH_WEST, DIR_SOUTH_WEST, DIR_SOUTH, DIR_NORTH},
	{DIR_NORTH_WEST, DIR_WEST, DIR_NORTH, DIR_SOUTH_WEST, DIR_NORTH_EAST},
};

// y grows downwards, so a smaller player y means north. Example: enemy (5,5), player (7,2) gives
// north-east, whatever the sizes of the offsets.
int Enemy::direction_to(Player *player)
{
	int px = player->get_x();
	int py = player->get_y();
	if (y > py)
	{
		if (x < px)
			return DIR_NORTH_EAST;
		if (x > px)
			return DIR_NORTH_WEST;
		return DIR_NORTH;
	}
	if (y < py)
	{
		if (x < px)
			return DIR_SOUTH_EAST;
		if (x > px)
			return DIR_SOUTH_WEST;
		return DIR_SOUTH;
	}
	// Same row; the same cell also answers west.
	if (x < px)
		return DIR_EAST;
	return DIR_WEST;
}

void Enemy::move_towards(World *world, Player *player, int direction)
{
	for (int candidate : MOVE_CANDIDATES[direction])
	{
		if (try_step(world, player, candidate))
			return;
	}
}

bool Enemy::try_step(World *world, Player *player, int direction)
{
	int target_x = x + DIRECTION_DX[direction];
	int target_y = y + DIRECTION_DY[direction];
	// Any answer but MOVE_FREE refuses the step and leaves both the enemy and the world unchanged.
	if (world->check_enemy_move(target_x, target_y, player->get_x(), player->get_y()) != MOVE_FREE)
		return false;
	// The old cell is cleared before the new one is set, so the world never holds this enemy in
	// two cells.
	world->set_enemy(nullptr, x, y);
	x = target_x;
	y = target_y;
	world->set_enemy(this, x, y);
	return true;
}

void Enemy::take_turn(World *world, Player *player, CL_ResourceManager *resources)
{
	int dx = player->get_x() - x;
	int dy = player->get_y() - y;
	// Diagonal neighbours count as adjacent: at dx = 1, dy = -1 the enemy strikes instead of
	// moving.
	if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1)
	{
		enemy_attack(this, player, resources);
		return;
	}
	move_towards(world, player, direction_to(player));
}
