// Debug aids for the outdoor world: a text dump of generated maps and a timing
// test of whole-world generation. A normal run calls none of them; the
// world_debug tool and the tests do.
#pragma once

#include "sdk/sdk.h"

#include <ostream>

class WorldTile;

// One character per cell type: "_" ground, "*" obstacle, "W" border,
// "O" feature, "B" start, "b" start area, "X" entrance.
char tile_char(const WorldTile &tile);
// Writes the cells as print_world does: each cell's character and a space,
// one line per row, top row first.
void print_tiles(std::ostream &out, WorldTile *tiles, int width, int height);
// Generates a map from the current state of rand() and prints it.
void print_world(int width, int height);
// Builds runs complete worlds (cells, World, buildings) and prints the
// seconds that took.
void test_world_generation(CL_GraphicContext gc, CL_ResourceManager *resources, int width, int height, int runs);
