// The outdoor map generator: free functions sharing no state; every choice is
// a rand() draw and the order of the draws is part of the result.
#pragma once

#include "sdk/sdk.h"

#include <list>

class World;
class WorldTile;

// The smallest map on which a start plus can be placed.
const int MIN_WORLD_SIZE = 13;

World *create_world(CL_GraphicContext gc, CL_ResourceManager *resources, int width, int height);
WorldTile *generate_world(int width, int height, int *num_buildings);
WorldTile random_ground_tile();
void fill_random_ground(WorldTile *tiles, int width, int height);
void make_border(WorldTile *tiles, int width, int height);
void clear_flags(int *flags, int width, int height);
void thin_obstacles(WorldTile *tiles, int *flags, int width, int height);
void flood_neighbours(WorldTile *tiles, int *flags, std::list<int> *cluster, int x, int y, int width, int height);
void flood_visit(WorldTile *tiles, int *flags, std::list<int> *cluster, int index, int x, int y, int width, int height);
bool is_obstacle(WorldTile *tiles, int index);
int count_obstacle_neighbours(WorldTile *tiles, int x, int y, int width, int height);
void erode_cluster(WorldTile *tiles, std::list<int> *cluster, int width, int height);
void place_start(WorldTile *tiles, int width, int height);
void place_building_entrances(WorldTile *tiles, int width, int height, int *count);
void place_features(WorldTile *tiles, int width, int height);
