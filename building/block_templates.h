#pragma once

#include "building/building_block.h"

#include <initializer_list>

// A solid cell of a template part: column x and row y inside the 5 x 5 part.
struct BlockCell
{
	int x;
	int y;
};

// The solid cells of one template part, listed in a fixed array so that the
// templates are constant data, there before any code runs.
struct BlockPart
{
	int count = 0;
	BlockCell cells[BLOCK_PART_TILES] = {};

	constexpr BlockPart() = default;
	constexpr BlockPart(std::initializer_list<BlockCell> list)
	{
		for (const BlockCell &cell : list)
			cells[count++] = cell;
	}
	constexpr const BlockCell *begin() const { return cells; }
	constexpr const BlockCell *end() const { return cells + count; }
};

// A block template: the floor type its solid cells take and, for each part it
// has, the list of its solid cells. Parts are listed in slot order, center,
// east, south, south_east; a quad block has all four, a double block center
// and east, a single block center only.
struct BlockTemplate
{
	int tile_value = 0;
	int part_count = 0;
	BlockPart parts[4] = {};

	constexpr BlockTemplate(int tile_value, std::initializer_list<BlockPart> list) : tile_value(tile_value)
	{
		for (const BlockPart &part : list)
			parts[part_count++] = part;
	}
};

// A block whose parts are filled from a template: each listed cell takes the
// template's tile value, every other cell stays empty.
class TemplateBlock : public BuildingBlock
{
public:
	explicit TemplateBlock(const BlockTemplate &shape);
};

// The nineteen templates, as data (block_templates.cpp).
extern const BlockTemplate QUAD_BLOCK_1, QUAD_BLOCK_2, QUAD_BLOCK_3, QUAD_BLOCK_4, QUAD_BLOCK_5, QUAD_BLOCK_6,
	QUAD_BLOCK_7;
extern const BlockTemplate DOUBLE_BLOCK_1, DOUBLE_BLOCK_2, DOUBLE_BLOCK_3, DOUBLE_BLOCK_4, DOUBLE_BLOCK_5,
	DOUBLE_BLOCK_6;
extern const BlockTemplate SINGLE_BLOCK_1, SINGLE_BLOCK_2, SINGLE_BLOCK_3, SINGLE_BLOCK_4, SINGLE_BLOCK_5,
	SINGLE_BLOCK_6;

// The block types the generator makes: `new QuadBlock1()` is a fresh block of
// template QUAD_BLOCK_1.
template <const BlockTemplate &shape>
class BlockOf : public TemplateBlock
{
public:
	BlockOf() : TemplateBlock(shape) {}
};

using QuadBlock1 = BlockOf<QUAD_BLOCK_1>;
using QuadBlock2 = BlockOf<QUAD_BLOCK_2>;
using QuadBlock3 = BlockOf<QUAD_BLOCK_3>;
using QuadBlock4 = BlockOf<QUAD_BLOCK_4>;
using QuadBlock5 = BlockOf<QUAD_BLOCK_5>;
using QuadBlock6 = BlockOf<QUAD_BLOCK_6>;
using QuadBlock7 = BlockOf<QUAD_BLOCK_7>;
using DoubleBlock1 = BlockOf<DOUBLE_BLOCK_1>;
using DoubleBlock2 = BlockOf<DOUBLE_BLOCK_2>;
using DoubleBlock3 = BlockOf<DOUBLE_BLOCK_3>;
using DoubleBlock4 = BlockOf<DOUBLE_BLOCK_4>;
using DoubleBlock5 = BlockOf<DOUBLE_BLOCK_5>;
using DoubleBlock6 = BlockOf<DOUBLE_BLOCK_6>;
using SingleBlock1 = BlockOf<SINGLE_BLOCK_1>;
using SingleBlock2 = BlockOf<SINGLE_BLOCK_2>;
using SingleBlock3 = BlockOf<SINGLE_BLOCK_3>;
using SingleBlock4 = BlockOf<SINGLE_BLOCK_4>;
using SingleBlock5 = BlockOf<SINGLE_BLOCK_5>;
using SingleBlock6 = BlockOf<SINGLE_BLOCK_6>;
