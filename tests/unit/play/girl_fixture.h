// A clean play state on an empty 20 x 15 built-in map (or custom slot 0) for the girl's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "game/scenes.h"
#include "game/state.h"
#include "play/play_map.h"
#include "play/playstate.h"
#include "stage/stagedata.h"

// Before each test, every global the girl's tests read is reset, so no state carries over between
// tests.
class GirlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Play = PlayState{};
    std::memset(StageMap, 0, sizeof StageMap);
    std::memset(CustomStageMap, 0, sizeof CustomStageMap);
    StageWidth = 20;
    StageHeight = 15;
    CustomStageIndex = 0;
    ObjectCount = 0;
    for (DebrisSlot& slot : DebrisSlots) slot = DebrisSlot{};
    FadeActive = 0;
    std::memset(KeyState, 0, sizeof KeyState);
    std::memset(PrevKeyState, 0, sizeof PrevKeyState);
  }
  // Put and At go through PlayMapAt, so they address whichever map it picks for the current play
  // source.
  static void Put(int c, int r, int id) { PlayMapAt(c, r) = static_cast<uint8_t>(id); }
  static int At(int c, int r) { return PlayMapAt(c, r); }
  // The velocities default to zero, so a placed player starts at rest.
  static void Place(float px, float py, float vx = 0, float vy = 0) {
    Play.PlayerX = px;
    Play.PlayerY = py;
    Play.PlayerVX = vx;
    Play.PlayerVY = vy;
  }
};
