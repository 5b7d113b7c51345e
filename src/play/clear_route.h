// The route the clear check steers its search by, derived from a stage's cells alone.
#pragma once

#include <cstdint>
#include <string>

// Cells of a stage of columns x rows, column-major with 45 bytes per column as every map is kept (cell (c, r)
// is byte c * 45 + r): an editor stage is 60 x 45, a built-in stage up to 200 x 45. Returns waypoints in the
// search's route form ("c,r c,r:hit c,r:balloon"), before the goal, along the shortest way a coarse model of
// her moves finds from the start to the goal: every key taken, count balloon taken, balloon block or breakable
// block headbutted on it, in order, and the floor cells where a walk turns back or a climb has risen six rows.
// "" when the way needs none of them, or when the model finds no way (the search then heads for the goal).
std::string DeriveClearRoute(const uint8_t* cells, int columns, int rows);

