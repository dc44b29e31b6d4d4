// The outdoor map: its cells, the move checks, the player's way into and
// through buildings, and the drawing of the view around the player.
#include "world/world.h"

#include "actors/enemy.h"
#include "actors/player.h"
#include "actors/stats.h"
#include "building/building.h"
#include "building/building_generator.h"
#include "world/move_code.h"

#include <cstdlib>

WorldTile::WorldTile() : type(WORLD_GROUND), building_index(0), enemy(nullptr)
{
}

WorldTile::WorldTile(int type, int building_index, Enemy *enemy)
	: type(type), building_index(building_index), enemy(enemy)
{
}

WorldTile::~WorldTile()
{
	// Each cell owns its enemy, so destroying the cell frees it; delete on null does nothing, so
	// empty cells need no check.
	delete enemy;
}

WorldTile::WorldTile(WorldTile &&other) noexcept
	: type(other.type), building_index(other.building_index), enemy(other.enemy)
{
	// Clearing the source leaves one owner, so the moved-from cell's destructor frees nothing.
	other.enemy = nullptr;
}

WorldTile &WorldTile::operator=(WorldTile &&other)
{
	if (this == &other)
		return *this;
	// The check comes before any field changes, so on the throw both cells keep their type,
	// building index and enemy.
	if (enemy)
		throw CL_Exception("A cell with an enemy on it cannot be replaced");
	type = other.type;
	building_index = other.building_index;
	enemy = other.enemy;
	other.enemy = nullptr;
	return *this;
}

void WorldTile::set_enemy(Enemy *value)
{
	// Setting null, or the enemy already standing here, always passes; only a second, different
	// enemy is refused.
	if (enemy && value && value != enemy)
		throw CL_Exception("An enemy cannot step onto a cell where another enemy stands");
	enemy = value;
}

void WorldTile::kill_enemy()
{
	delete enemy;
	// Reset so that the destructor or a later kill does not free the same enemy again.
	enemy = nullptr;
}

World::World(CL_GraphicContext gc, CL_ResourceManager *resources, int width, int height, WorldTile *tiles)
	: width(width), height(height), current_building(NO_BUILDING), current_floor(-1), return_x(-1), return_y(-1),
	  resources(resources), gc(gc), tiles(tiles)
{
	// draw picks the tile frame by the cell's type value and the enemy frame by the enemy's type.
	tile_sprite = CL_Sprite(this->gc, "Game/spr_maptiles", resources);
	enemy_sprite = CL_Sprite(this->gc, "Game/spr_enemies", resources);
}

World::~World()
{
	// Enemies still standing on the map go with their cells.
	delete[] tiles;
	for (Building *building : buildings)
		delete building;
}

void World::create_buildings(int count)
{
	for (int i = 0; i < count; i++)
	{
		// The generator gives entrance i the building index i, and enter_building looks buildings
		// up by that index, so count must match the entrances on the map.
		Building *curBuilding = generate_building(BUILDING_WIDTH, BUILDING_HEIGHT, resources, gc);
		buildings.push_back(curBuilding);
	}
}

WorldTile *World::get_tiles()
{
	return tiles;
}

WorldTile *World::get_tile(int x, int y)
{
	// No bounds check: callers keep x and y on the map, as enemy_may_stand does with on_map.
	return tiles + y * width + x;
}

int World::get_width()
{
	return width;
}

int World::get_height()
{
	return height;
}

int World::check_player_move(int x, int y)
{
	// Inside a building the floor's own check answers and the outdoor cells are ignored.
	if (current_building != NO_BUILDING)
		return buildings[current_building]->check_player_move(x, y, current_floor);

	WorldTile *tile = get_tile(x, y);
	int type = tile->get_type();
	// Blocking types are tested first, and an entrance answers before any enemy standing on it.
	if (type == WORLD_OBSTACLE || type == WORLD_BORDER)
		return MOVE_BLOCKED;
	if (type == WORLD_ENTRANCE)
		return MOVE_ENTER_BUILDING;
	if (tile->get_enemy() != nullptr)
		return MOVE_ATTACK;
	return MOVE_FREE;
}

int World::check_enemy_move(int x, int y, int player_x, int player_y)
{
	// The player's cell counts as an attack before the indoor test, so this holds on a floor too.
	if (x == player_x && y == player_y)
		return MOVE_ATTACK;
	if (current_building != NO_BUILDING)
		return buildings[current_building]->check_enemy_move(x, y, current_floor);

	WorldTile *tile = get_tile(x, y);
	int type = tile->get_type();
	// Enemies stay off features, the start plus and entrances, all of which the player may step
	// onto.
	if (type == WORLD_OBSTACLE || type == WORLD_BORDER || type == WORLD_FEATURE || type == WORLD_START ||
		type == WORLD_START_AREA || type == WORLD_ENTRANCE)
		return MOVE_BLOCKED;
	if (tile->get_enemy() != nullptr)
		return MOVE_BLOCKED;
	return MOVE_FREE;
}

void World::enter_building(int x, int y, Player *player)
{
	// Saved before place_player moves the player, so this is where the player stood outdoors.
	return_x = player->get_x();
	return_y = player->get_y();
	current_building = get_tile(x, y)->get_building_index();
	// Floors count from 1 here; go_upstairs and go_downstairs step from it without a range check.
	current_floor = 1;
	buildings[current_building]->place_player(player, current_floor, FLOOR_ENTRANCE);
}

void World::go_upstairs(Player *player)
{
	current_floor++;
	// Going up lands on the new floor's stairs down, and going down lands on its stairs up.
	buildings[current_building]->place_player(player, current_floor, FLOOR_STAIRS_DOWN);
}

void World::go_downstairs(Player *player)
{
	current_floor--;
	buildings[current_building]->place_player(player, current_floor, FLOOR_STAIRS_UP);
}

int World::get_return_x()
{
	return return_x;
}

int World::get_return_y()
{
	return return_y;
}

void World::set_current_building(int index)
{
	current_building = index;
}

void World::set_current_floor(int floor)
{
	current_floor = floor;
}

void World::set_enemy(Enemy *enemy, int x, int y)
{
	get_tile(x, y)->set_enemy(enemy);
}

void World::draw(int player_x, int player_y, CL_GraphicContext gc)
{
	if (current_building != NO_BUILDING)
	{
		buildings[current_building]->draw(player_x, player_y, current_floor, gc);
		return;
	}

	// With 21 columns and 15 rows, left is player_x - 10 and top is player_y - 7. The player sits
	// in column 10, row 7, drawn at pixel 320, 224.
	int left = player_x - VIEW_COLUMNS / 2;
	int top = player_y - VIEW_ROWS / 2;
	for (int r = 0; r < VIEW_ROWS; r++)
	{
		int y = top + r;
		for (int c = 0; c < VIEW_COLUMNS; c++)
		{
			int x = left + c;
			// Off the map: leave the cleared background showing.
			if (x < 0 || y < 0 || x > width - 1 || y > height - 1)
				continue;
			WorldTile *tile = get_tile(x, y);
			tile_sprite.set_frame(tile->get_type());
			tile_sprite.set_linear_filter(false);
			tile_sprite.draw(gc, TILE_SIZE * c, TILE_SIZE * r);
			Enemy *enemy = tile->get_enemy();
			if (enemy != nullptr)
			{
				enemy_sprite.set_frame(enemy->get_type());
				enemy_sprite.set_linear_filter(false);
				enemy_sprite.draw(gc, TILE_SIZE * c, TILE_SIZE * r);
			}
		}
	}
}

bool World::enemy_may_stand(int x, int y, int player_x, int player_y)
{
	// on_map comes first because check_enemy_move reads the cell without a bounds check.
	return on_map(x, y) && check_enemy_move(x, y, player_x, player_y) == MOVE_FREE;
}

bool World::spawn_square_has_room(int player_x, int player_y)
{
	// Scans the same 11 x 11 square that spawn_enemy draws from.
	for (int y = player_y - SPAWN_RADIUS; y <= player_y + SPAWN_RADIUS; y++)
		for (int x = player_x - SPAWN_RADIUS; x <= player_x + SPAWN_RADIUS; x++)
			if (enemy_may_stand(x, y, player_x, player_y))
				return true;
	return false;
}

void World::spawn_enemy(Player *player)
{
	int px = player->get_x();
	int py = player->get_y();
	// Outdoors, a square with no room would draw cells for ever: give up after
	// the chance draw instead. Indoors the first attempt is drawn and dropped.
	bool indoors = current_building != NO_BUILDING;
	if (!indoors && !spawn_square_has_room(px, py))
		return;
	for (;;)
	{
		// rand() % 11 gives 0 to 10, so ex runs from px - 5 to px + 5; x is drawn before y.
		int ex = px - SPAWN_RADIUS + rand() % (2 * SPAWN_RADIUS + 1);
		int ey = py - SPAWN_RADIUS + rand() % (2 * SPAWN_RADIUS + 1);
		if (indoors)
			return;
		if (enemy_may_stand(ex, ey, px, py))
		{
			int type = rand() % ENEMY_TYPE_COUNT;
			get_tile(ex, ey)->set_enemy(new Enemy(type, player->get_level(), ex, ey));
			return;
		}
	}
}

void World::update_enemies(Player *player)
{
	// A dead player ends the phase before any rand() draw.
	if (player->is_dead())
		return;

	// The chance draw and spawn_enemy's draws also happen indoors, so the rand() sequence moves on
	// wherever the player is.
	if (rand() % 100 < SPAWN_CHANCE_PERCENT)
		spawn_enemy(player);

	// Enemies live on the outdoor map; while the player is on a floor of a
	// building, whose cells are another space, they rest.
	if (current_building != NO_BUILDING)
		return;

	// Unclamped, the scan covers x0 = player_x - 11 to x1 - 1, 23 columns; the clamps keep it on
	// the map.
	int x0 = player->get_x() - ACTIVE_COLUMNS / 2;
	int x1 = x0 + ACTIVE_COLUMNS;
	int y0 = player->get_y() - ACTIVE_ROWS / 2;
	int y1 = y0 + ACTIVE_ROWS;
	if (x0 < 0)
		x0 = 0;
	if (y0 < 0)
		y0 = 0;
	if (x1 > width - 1)
		x1 = width - 1;
	if (y1 > height - 1)
		y1 = height - 1;

	// Gathered before anyone moves, so an enemy that steps into a cell the
	// scan has yet to reach still acts once.
	std::vector<Enemy *> enemies;
	for (int y = y0; y < y1; y++)
		for (int x = x0; x < x1; x++)
			if (Enemy *enemy = get_tile(x, y)->get_enemy())
				enemies.push_back(enemy);

	// Enemies act in the row-major order of where they stood at the start of the phase.
	for (Enemy *enemy : enemies)
		enemy->take_turn(this, player, resources);
}
