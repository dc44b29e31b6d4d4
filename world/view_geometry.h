// The map view's geometry, shared by the outdoor map and the building floors
// that are drawn in its place.
#pragma once

const int TILE_SIZE = 32;
const int VIEW_COLUMNS = 21;
const int VIEW_ROWS = 15;
