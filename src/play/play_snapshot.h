// The whole state that the play routines read and change, kept whole so that play can be put back exactly as
// it was: the replay of the last death plays again from one, and puts the live game back afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "play/playstate.h"
#include "stage/stagedata.h"

struct PlaySnapshot {
  PlayState State;
  std::vector<uint8_t> Map;  // the map being played, every cell its storage holds
  int Width = 0, Height = 0, Goal = 0;
  std::vector<StageObject> Objects;
  int Killer = 0, KillerIndex = -1;
  int Blood = 0;
  std::array<BloodDrop, BloodDropCount> Drops;
  std::array<DebrisSlot, DebrisSlotCount> Debris;
  uint8_t RestartPoints[6] = {};
  int PrevKeys[256] = {};
  std::string RandomState;
  int Scene = 0;
};

void TakePlaySnapshot(PlaySnapshot* snapshot);
void RestorePlaySnapshot(const PlaySnapshot& snapshot);
