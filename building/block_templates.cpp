/*
 * Turns the constant block templates into live building blocks. The TemplateBlock constructor
 * reads a template's part lists and writes its tile value into freshly allocated 5 x 5 parts,
 * leaving every other cell empty. The nineteen templates below are the shapes the BlockOf types
 * are built from, so making a block reads no file and needs no setup call.
 */
#include "building/block_templates.h"

#include "building/building.h"
#include "building/building_generator.h"

TemplateBlock::TemplateBlock(const BlockTemplate &shape)
{
	// Slots past part_count stay null, so a double block has no south or south_east part and a
	// single block has only a center.
	FloorTile *parts[4] = {nullptr, nullptr, nullptr, nullptr};
	for (int p = 0; p < shape.part_count; p++)
	{
		// A new FloorTile array starts all FLOOR_EMPTY through the default constructor, so only
		// the listed cells need writing; the index is row-major with BLOCK_SIZE as the row length.
		parts[p] = new FloorTile[BLOCK_PART_TILES];
		for (const BlockCell &cell : shape.parts[p])
			parts[p][cell.x + cell.y * BLOCK_SIZE] = FloorTile(shape.tile_value);
	}
	// The base block starts with every slot null, so nothing held before is freed here; from now
	// on the block owns and deletes these arrays.
	set_parts(parts[0], parts[1], parts[2], parts[3]);
}

// Each template: its floor type, then one line per part (center, east, south,
// south_east) listing the part's solid cells as {x, y}.
// clang-format off
constexpr BlockTemplate QUAD_BLOCK_1 = {FLOOR_SOLID_4, {
	{{4, 1}, {4, 2}, {4, 3}, {4, 4}, {3, 4}, {2, 4}, {1, 4}},
	{{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}},
	{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}},
	{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0}, {3, 0}},
}};

constexpr BlockTemplate QUAD_BLOCK_2 = {FLOOR_SOLID_4, {
	{{4, 1}, {4, 2}, {4, 3}, {4, 4}, {3, 4}, {2, 4}, {1, 4}, {1, 1}, {2, 1}, {1, 2}, {2, 2}},
	{{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {2, 1}, {3, 1}, {2, 2}, {3, 2}},
	{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {1, 2}, {2, 2}, {1, 3}, {2, 3}},
	{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0}, {3, 0}, {2, 2}, {3, 2}, {2, 3}, {3, 3}},
}};

// Read as one 10 x 10 block, the parts fill the square from (1, 1) to (8, 8): the center's columns
// 1 to 4 run on into the east part's columns 0 to 3, leaving a one-cell empty rim.
constexpr BlockTemplate QUAD_BLOCK_3 = {FLOOR_SOLID_4, {
	{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {1, 4}, {2, 4},
		{3, 4}, {4, 4}},
	{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 4}, {1, 4},
		{2, 4}, {3, 4}},
	{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {1, 3}, {2, 3},
		{3, 3}, {4, 3}},
	{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 3}, {1, 3},
		{2, 3}, {3, 3}},
}};

constexpr BlockTemplate QUAD_BLOCK_4 = {FLOOR_SOLID_4, {
	{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {1, 3}, {2, 3}, {1, 4}, {2, 4}},
	{{0, 1}, {2, 1}, {3, 1}, {0, 2}, {2, 2}, {3, 2}, {2, 3}, {3, 3}, {2, 4}, {3, 4}},
	{{1, 0}, {2, 0}, {1, 1}, {2, 1}, {1, 2}, {2, 2}, {4, 2}, {1, 3}, {2, 3}, {4, 3}},
	{{2, 0}, {3, 0}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}},
}};

constexpr BlockTemplate QUAD_BLOCK_5 = {FLOOR_SOLID_4, {
	{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {1, 3}, {4, 4}},
	{{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {0, 4}},
	{{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 0}},
	{{1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {0, 0}},
}};

// Combined, the parts draw both diagonals of the 10 x 10 block: the center's (4, 4) continues into
// the south_east part's (0, 0), and the east part's (0, 4) meets the south part's (4, 0).
constexpr BlockTemplate QUAD_BLOCK_6 = {FLOOR_SOLID_4, {
	{{1, 1}, {2, 2}, {3, 3}, {4, 4}},
	{{3, 1}, {2, 2}, {1, 3}, {0, 4}},
	{{1, 3}, {2, 2}, {3, 1}, {4, 0}},
	{{0, 0}, {1, 1}, {2, 2}, {3, 3}},
}};

constexpr BlockTemplate QUAD_BLOCK_7 = {FLOOR_SOLID_4, {
	{{2, 1}, {2, 2}, {2, 3}, {2, 4}},
	{{2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}, {2, 4}},
	{{2, 0}, {2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}},
	{{2, 0}, {2, 1}, {2, 2}, {2, 3}},
}};

constexpr BlockTemplate DOUBLE_BLOCK_1 = {FLOOR_SOLID_2, {
	{{2, 3}, {2, 2}, {2, 1}, {3, 1}, {4, 1}},
	{{0, 1}, {1, 1}, {2, 1}, {2, 2}, {2, 3}},
}};

constexpr BlockTemplate DOUBLE_BLOCK_2 = {FLOOR_SOLID_2, {
	{{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}, {4, 1}, {4, 2}, {4, 3}},
	{{0, 1}, {1, 1}, {2, 1}, {2, 2}, {2, 3}},
}};

constexpr BlockTemplate DOUBLE_BLOCK_3 = {FLOOR_SOLID_2, {
	{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}},
	{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}},
}};

constexpr BlockTemplate DOUBLE_BLOCK_4 = {FLOOR_SOLID_2, {
	{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}, {4, 3}},
	{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {2, 2}, {3, 2}, {0, 3}, {2, 3}, {3, 3}},
}};

constexpr BlockTemplate DOUBLE_BLOCK_5 = {FLOOR_SOLID_1, {
	{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 3}, {2, 3}, {3, 3}, {4, 3}},
	{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 3}, {1, 3}, {2, 3}, {3, 3}},
}};

// The two parts give one unbroken row: row 2 runs from x = 1 in the center through x = 3 in the
// east part, eight cells across the 10-wide pair.
constexpr BlockTemplate DOUBLE_BLOCK_6 = {FLOOR_SOLID_3, {
	{{1, 2}, {2, 2}, {3, 2}, {4, 2}},
	{{0, 2}, {1, 2}, {2, 2}, {3, 2}},
}};

constexpr BlockTemplate SINGLE_BLOCK_1 = {FLOOR_SOLID_2, {
	{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}},
}};

constexpr BlockTemplate SINGLE_BLOCK_2 = {FLOOR_SOLID_3, {
	{{2, 1}, {2, 2}, {2, 3}, {2, 4}},
}};

constexpr BlockTemplate SINGLE_BLOCK_3 = {FLOOR_SOLID_3, {
	{{0, 3}, {1, 3}, {1, 4}, {3, 0}, {3, 1}, {4, 1}},
}};

constexpr BlockTemplate SINGLE_BLOCK_4 = {FLOOR_SOLID_4, {
	{{1, 1}, {3, 1}, {2, 2}, {1, 3}, {3, 3}},
}};

constexpr BlockTemplate SINGLE_BLOCK_5 = {FLOOR_SOLID_4, {
	{{2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}},
}};

constexpr BlockTemplate SINGLE_BLOCK_6 = {FLOOR_SOLID_1, {
	{{1, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 2}, {3, 1}, {3, 0}},
}};
// clang-format on
