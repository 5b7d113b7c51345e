// The route the clear check derives from a stage's cells: what the stage asks for, in the order it asks.
#include <gtest/gtest.h>

#include "play/clear_route.h"
#include "stage/catalogue.h"
#include "stage_sources.h"

namespace {

struct RouteCase {
  const char* name;
  std::vector<std::string> rows;
  std::string route;
};

const std::map<char, int> Legend = {
    {'k', Key1}, {'K', LockBlock1}, {'b', BalloonBlock6}, {'c', CountBalloon36},
};

const RouteCase RouteCases[] = {
    {"a walk needs no route", {"S.....G", "#######"}, ""},
    {"the key is fetched from its shelf before the door",
     {"....k...#.",
      "...###..#.",
      "S.......KG",
      "##########"},
     "4,0"},
    {"ceilings of brittle blocks are broken in the order of the climb",
     {"...........G",
      "##BB########",
      "............",
      "#########BB#",
      "S...........",
      "############"},
     "9,3:hit 3,1:hit"},
    {"a balloon block is headbutted and its balloon taken for the climb",
     {".......#G",
      ".......##",
      ".......#.",
      ".......#.",
      ".......#.",
      ".......#.",
      "...b...#.",
      "S........",
      "#########"},
     "3,6:hit 3,5:balloon"},
    {"a staircase that turns back is climbed by its turn",
     {"G..........",
      "##.........",
      "...........",
      "...##......",
      "...........",
      "......##...",
      "...........",
      ".........##",
      "...........",
      "......##...",
      "...........",
      "...##......",
      "S..........",
      "###########"},
     "9,6 1,0"},
    {"a goal out of reach gives no route", {"S..#G", "#####"}, ""},
};

TEST(ClearRoute, IsPlannedThroughWhatTheStageAsksFor) {
  for (const RouteCase& c : RouteCases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> cells = EditorStageFromRows(c.rows, Legend);
    EXPECT_EQ(DeriveClearRoute(cells.data(), CustomColumns, CustomRows), c.route);
  }
}

}  // namespace

// Eight long balloons and three keys over open air multiply the model's states: with the goal walled in, the
// planner must give up within its bound rather than fill the memory.
TEST(ClearRoute, GivesUpOnAWalledInGoalInOpenAirFullOfBalloons) {
  std::vector<std::string> rows(CustomRows, std::string(CustomColumns, '.'));
  rows[44] = std::string(CustomColumns, '#');
  rows[43][0] = 'S';
  for (int i = 0; i < 8; i++) rows[43][5 + 6 * i] = 'c';
  rows[5][10] = 'k';
  rows[5][20] = 'l';
  rows[5][30] = 'm';
  rows[0][58] = 'G';
  rows[0][57] = rows[1][57] = rows[1][58] = rows[1][59] = '#';
  std::map<char, int> legend = Legend;
  legend['l'] = Key2;
  legend['m'] = Key3;
  std::vector<uint8_t> cells = EditorStageFromRows(rows, legend);
  EXPECT_EQ(DeriveClearRoute(cells.data(), CustomColumns, CustomRows), "");
}
