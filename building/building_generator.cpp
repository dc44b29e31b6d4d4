#include "building/building_generator.h"

#include "building/block_templates.h"
#include "building/building.h"

#include <algorithm>
#include <cstdlib>
#include <string>

void check_floor_size(int width, int height)
{
	if (width < BLOCK_SIZE || height < BLOCK_SIZE || width % BLOCK_SIZE != 0 || height % BLOCK_SIZE != 0)
		throw CL_Exception("Building floors must be a multiple of " + std::to_string(BLOCK_SIZE) +
			" cells across and down, not " + std::to_string(width) + " x " + std::to_string(height));
}

Building *generate_building(int width, int height, CL_ResourceManager *resources, CL_GraphicContext gc)
{
	FloorTile *floors[MAX_FLOORS];
	generate_floors(width, height, floors);
	// The building owns the floors from here, also when its sprite fails to load.
	return new Building(width, height, resources, gc, floors[0], floors[1], floors[2], floors[3]);
}

int generate_floors(int width, int height, FloorTile **floors, std::vector<PartPlacement> *placements)
{
	check_floor_size(width, height);
	int count = rand() % MAX_FLOORS + 1;
	for (int k = 0; k < MAX_FLOORS; k++)
		floors[k] = nullptr;
	for (int k = 0; k < count; k++)
		floors[k] = lay_out_floor(width, height, k, placements);
	connect_floors(width, height, floors[0], floors[1], floors[2], floors[3]);
	return count;
}

FloorTile *lay_out_floor(int width, int height, int floor_index, std::vector<PartPlacement> *placements)
{
	check_floor_size(width, height);
	int columns = width / BLOCK_SIZE;
	int rows = height / BLOCK_SIZE;
	FloorTile *floor = new FloorTile[width * height];
	bool *grid = new bool[columns * rows]();

	for (int row = 0; row < rows; row++)
	{
		for (int column = 0; column < columns; column++)
		{
			// A two-part block turned three quarters leaves its own square free;
			// the second pass then always puts a single block there.
			while (!grid[row * columns + column])
			{
				bool east_free = column + 1 < columns && !grid[row * columns + column + 1];
				bool south_free = row + 1 < rows && !grid[(row + 1) * columns + column];
				bool south_east_free =
					column + 1 < columns && row + 1 < rows && !grid[(row + 1) * columns + column + 1];
				BuildingBlock *block = choose_block(east_free, south_free, south_east_free, grid, column, row, columns);

				FloorTile *parts[4] = {block->get_center(), block->get_east(), block->get_south(),
					block->get_south_east()};
				int offset_x[4] = {0, 1, 0, 1};
				int offset_y[4] = {0, 0, 1, 1};
				for (int p = 0; p < 4; p++)
				{
					if (!parts[p])
						continue;
					int part_column = column + offset_x[p];
					int part_row = row + offset_y[p];
					copy_block(part_column * BLOCK_SIZE, part_row * BLOCK_SIZE, width, floor, parts[p]);
					if (placements)
						placements->push_back(PartPlacement{floor_index, part_column, part_row});
				}
				delete block;
			}
		}
	}

	delete[] grid;
	return floor;
}

BuildingBlock *choose_block(bool east_free, bool south_free, bool south_east_free, bool *grid, int column, int row,
	int columns)
{
	BuildingBlock *block;
	if (east_free && south_free && south_east_free)
	{
		if (rand() % 2 == 0)
		{
			int kind = rand() % 10;
			if (kind == 0)
				block = random_quad_block();
			else if (kind <= 4)
				block = random_double_block();
			else
				block = random_single_block();
		}
		else
		{
			if (rand() % 2 == 0)
				block = random_double_block();
			else
				block = random_single_block();
		}
	}
	else
	{
		block = random_single_block();
	}

	block->rotate_random();

	if (block->get_center())
		grid[row * columns + column] = true;
	if (block->get_east())
		grid[row * columns + column + 1] = true;
	if (block->get_south())
		grid[(row + 1) * columns + column] = true;
	if (block->get_south_east())
		grid[(row + 1) * columns + column + 1] = true;
	return block;
}

BuildingBlock *random_quad_block()
{
	switch (rand() % 7)
	{
	case 0:
		return new QuadBlock1();
	case 1:
		return new QuadBlock2();
	case 2:
		return new QuadBlock3();
	case 3:
		return new QuadBlock4();
	case 4:
		return new QuadBlock5();
	case 5:
		return new QuadBlock6();
	default:
		return new QuadBlock7();
	}
}

BuildingBlock *random_double_block()
{
	switch (rand() % 6)
	{
	case 0:
		return new DoubleBlock1();
	case 1:
		return new DoubleBlock2();
	case 2:
		return new DoubleBlock3();
	case 3:
		return new DoubleBlock4();
	case 4:
		return new DoubleBlock5();
	default:
		return new DoubleBlock6();
	}
}

BuildingBlock *random_single_block()
{
	switch (rand() % 6)
	{
	case 0:
		return new SingleBlock1();
	case 1:
		return new SingleBlock2();
	case 2:
		return new SingleBlock3();
	case 3:
		return new SingleBlock4();
	case 4:
		return new SingleBlock5();
	default:
		return new SingleBlock6();
	}
}

void copy_block(int x, int y, int width, FloorTile *floor, FloorTile *part)
{
	for (int j = 0; j < BLOCK_SIZE; j++)
		for (int i = 0; i < BLOCK_SIZE; i++)
			floor[(y + j) * width + x + i] = part[j * BLOCK_SIZE + i];
}

void connect_floors(int width, int height, FloorTile *floor1, FloorTile *floor2, FloorTile *floor3, FloorTile *floor4)
{
	place_entrance(width, height, floor1);
	if (floor2)
	{
		place_stairs(width, height, floor1, FLOOR_STAIRS_UP);
		place_stairs(width, height, floor2, FLOOR_STAIRS_DOWN);
	}
	if (floor3)
	{
		place_stairs(width, height, floor2, FLOOR_STAIRS_UP);
		place_stairs(width, height, floor3, FLOOR_STAIRS_DOWN);
	}
	if (floor4)
	{
		place_stairs(width, height, floor3, FLOOR_STAIRS_UP);
		place_stairs(width, height, floor4, FLOOR_STAIRS_DOWN);
	}
}

namespace
{
bool is_connection(int type)
{
	return type == FLOOR_ENTRANCE || type == FLOOR_STAIRS_UP || type == FLOOR_STAIRS_DOWN;
}

bool area_is_empty(const std::list<int> &area, FloorTile *floor)
{
	for (int index : area)
		if (floor[index].get_type() != FLOOR_EMPTY)
			return false;
	return true;
}

bool area_has_connection(const std::list<int> &area, FloorTile *floor)
{
	for (int index : area)
		if (is_connection(floor[index].get_type()))
			return true;
	return false;
}

// A place for the door or for stairs: the point handed to neighbour_area and
// the side it is moved to.
struct Place
{
	int x;
	int y;
	int side;
};

// Every place the search could pick, in scan order: for the door the sides
// west, north, east, south, each along its edge from the low end; for stairs
// the points off the outer ring, row by row. The point is given before
// neighbour_area moves it onto its edge.
std::vector<Place> scan_places(int width, int height, bool entrance)
{
	std::vector<Place> places;
	if (entrance)
	{
		for (int side = EDGE_WEST; side <= EDGE_SOUTH; side++)
		{
			bool vertical = side == EDGE_WEST || side == EDGE_EAST;
			int length = vertical ? height : width;
			for (int t = 1; t < length - 1; t++)
				places.push_back(vertical ? Place{1, t, side} : Place{t, 1, side});
		}
	}
	else
	{
		for (int y = 1; y < height - 1; y++)
			for (int x = 1; x < width - 1; x++)
				places.push_back(Place{x, y, EDGE_NONE});
	}
	return places;
}

// Moves a point onto the edge of its side, as neighbour_area does before it
// lists the area: the door stands on the outer ring; stairs stay where they are.
void move_onto_side(int *x, int *y, int width, int height, int side)
{
	if (side == EDGE_WEST)
		*x = 0;
	else if (side == EDGE_NORTH)
		*y = 0;
	else if (side == EDGE_EAST)
		*x = width - 1;
	else if (side == EDGE_SOUTH)
		*y = height - 1;
}

bool place_is_free(Place place, int width, int height, FloorTile *floor)
{
	std::list<int> *area = neighbour_area(&place.x, &place.y, width, height, place.side);
	bool free = area_is_empty(*area, floor);
	delete area;
	return free;
}

// Writes tile_value at the place, moved onto its side.
void put_at(Place place, int width, int height, FloorTile *floor, int tile_value)
{
	move_onto_side(&place.x, &place.y, width, height, place.side);
	floor[place.y * width + place.x] = FloorTile(tile_value);
}

const Place *first_free_place(const std::vector<Place> &places, int width, int height, FloorTile *floor)
{
	for (const Place &place : places)
		if (place_is_free(place, width, height, floor))
			return &place;
	return nullptr;
}

// One random place, three draws in this order for the door (side, x, y) and
// two for stairs (x, y); x and y are kept off the ends of their range.
Place random_place(int width, int height, bool entrance)
{
	Place place{0, 0, EDGE_NONE};
	if (entrance)
		place.side = rand() % 4;
	place.x = rand() % width;
	place.y = rand() % height;
	place.x = std::min(std::max(place.x, 1), width - 2);
	place.y = std::min(std::max(place.y, 1), height - 2);
	return place;
}

// First strategy: up to MAX_PLACE_TRIES random places; the first whose whole
// area is free takes tile_value. False when every try failed.
bool place_by_random_tries(int width, int height, FloorTile *floor, int tile_value, bool entrance)
{
	for (int tries = 0; tries < MAX_PLACE_TRIES; tries++)
	{
		Place place = random_place(width, height, entrance);
		if (place_is_free(place, width, height, floor))
		{
			put_at(place, width, height, floor, tile_value);
			return true;
		}
	}
	return false;
}

// Third strategy, for a floor without a free place, which still gets its door
// or stairs so that every floor stays reachable: at the first place whose area
// holds no door or stairs, with the area cleared to empty floor; failing that
// (only the second stairs of a 5 x 5 floor), at the first place whose own cell
// is no door or stairs, clearing the rest of its area but the door and stairs.
void force_place(const std::vector<Place> &places, int width, int height, FloorTile *floor, int tile_value)
{
	for (int pass = 0; pass < 2; pass++)
	{
		for (const Place &place : places)
		{
			int x = place.x;
			int y = place.y;
			std::list<int> *area = neighbour_area(&x, &y, width, height, place.side);
			bool usable = pass == 0 ? !area_has_connection(*area, floor) : !is_connection(floor[y * width + x].get_type());
			if (usable)
			{
				for (int index : *area)
					if (!is_connection(floor[index].get_type()))
						floor[index] = FloorTile(FLOOR_EMPTY);
				floor[y * width + x] = FloorTile(tile_value);
			}
			delete area;
			if (usable)
				return;
		}
	}
}

// Places tile_value (the door when entrance, else stairs). Unbounded random
// tries would never end on a floor without a free place, so: when a scan finds
// no free place there are no tries and the place is forced; otherwise random
// tries, and after MAX_PLACE_TRIES failed ones the second strategy, the first
// free place in scan order.
void place_connection(int width, int height, FloorTile *floor, int tile_value, bool entrance)
{
	check_floor_size(width, height);
	std::vector<Place> places = scan_places(width, height, entrance);
	const Place *first_free = first_free_place(places, width, height, floor);
	if (!first_free)
		force_place(places, width, height, floor, tile_value);
	else if (!place_by_random_tries(width, height, floor, tile_value, entrance))
		put_at(*first_free, width, height, floor, tile_value);
}
} // namespace

void place_entrance(int width, int height, FloorTile *floor)
{
	place_connection(width, height, floor, FLOOR_ENTRANCE, true);
}

void place_stairs(int width, int height, FloorTile *floor, int tile_value)
{
	place_connection(width, height, floor, tile_value, false);
}

std::list<int> *neighbour_area(int *x, int *y, int width, int height, int side)
{
	std::list<int> *area = new std::list<int>();
	move_onto_side(x, y, width, height, side);
	int cx = *x;
	int cy = *y;
	auto add = [&](int ax, int ay) { area->push_back(ay * width + ax); };
	switch (side)
	{
	case EDGE_WEST:
		add(cx, cy);
		add(cx, cy + 1);
		add(cx, cy - 1);
		add(cx + 1, cy - 1);
		add(cx + 1, cy);
		add(cx + 1, cy + 1);
		break;
	case EDGE_NORTH:
		add(cx + 1, cy);
		add(cx, cy);
		add(cx - 1, cy);
		add(cx - 1, cy + 1);
		add(cx, cy + 1);
		add(cx + 1, cy + 1);
		break;
	case EDGE_EAST:
		add(cx, cy);
		add(cx, cy + 1);
		add(cx, cy - 1);
		add(cx - 1, cy - 1);
		add(cx - 1, cy);
		add(cx - 1, cy + 1);
		break;
	case EDGE_SOUTH:
		add(cx + 1, cy);
		add(cx, cy);
		add(cx - 1, cy);
		add(cx + 1, cy - 1);
		add(cx, cy - 1);
		add(cx - 1, cy - 1);
		break;
	default:
		for (int dy = -1; dy <= 1; dy++)
			for (int dx = -1; dx <= 1; dx++)
				add(cx + dx, cy + dy);
		break;
	}
	return area;
}
