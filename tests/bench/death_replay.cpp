// The cost of the records and the replay of the last death, drawing off: a play frame of the main loop (the
// attempt's counting and the recorder around the play routines) against the play routines alone, and a frame
// of the replay being shown (the game's state kept aside and put back, the replayed frame played), on a stage
// with 100 moving spikes.
//
// usage: pelvoro-bench-death_replay [FRAMES]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "game/savedata.h"
#include "game/state.h"
#include "media/media.h"
#include "play/attempt.h"
#include "play/death_replay.h"
#include "play/play_frame.h"
#include "play/playstate.h"
#include "stage/scan.h"
#include "stage/stagedata.h"

namespace {

void Put(int c, int r, int id) { StageMap[c * StageMapRows + r] = static_cast<uint8_t>(id); }

// As the play benchmark's stage: a floor, 60 bouncing, 20 roving and 20 trap spikes.
void BuildStage() {
  std::memset(StageMap, 0, sizeof StageMap);
  StageWidth = 200;
  StageHeight = 45;
  for (int c = 0; c < 200; ++c) {
    Put(c, 14, 3);
    Put(c, 0, 190);
    Put(c, 44, 3);
  }
  Put(2, 13, 1);
  Put(190, 13, 2);
  for (int i = 0; i < 60; ++i) Put(25 + (i % 15) * 10, 20 + (i / 15) * 5, 189);
  for (int i = 0; i < 20; ++i) {
    const int c = 30 + i * 8, r = 2;
    Put(c, r, 161);
    Put(c + 4, r, 171);
    Put(c + 4, r + 4, 168);
    Put(c, r + 4, 170);
    Put(c, r - 1, 169);
  }
  for (int i = 0; i < 20; ++i) Put(40 + i * 7, 5, 20);
  Play = PlayState{};
  GoalPlaced = 1;
  ScanStage(StageMap, StageWidth, StageHeight);
  Play.RespawnX = Play.StartX;
  Play.RespawnY = Play.StartY;
}

void Keys(long f) {
  std::memset(KeyState, 0, sizeof KeyState);
  KeyState[(f / 90) % 2 == 0 ? KeyRight : KeyLeft] = 1;
}

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::atol(argv[1]) : 200000;
  SaveDataPath = nullptr;
  RecordsPath = nullptr;
  SetDrawingEnabled(0);
  SceneId = ScenePlay;
  MusicOn = SoundEffectsOn = 0;

  BuildStage();
  double start = CpuSeconds();
  for (long f = 0; f < frames; ++f) {
    Keys(f);
    RunPlayRoutines();
    CopyKeyState();
  }
  const double plain = (CpuSeconds() - start) / frames;

  BuildStage();
  BeginAttempt(BuiltinRecordKey(1), false);
  start = CpuSeconds();
  for (long f = 0; f < frames; ++f) {
    Keys(f);
    RunMainLoopPlayFrame();
    CopyKeyState();
  }
  const double recorded = (CpuSeconds() - start) / frames;

  // A death (giving up), then the replay shown again and again.
  Play.DeadState = 5;
  std::memset(KeyState, 0, sizeof KeyState);
  RunMainLoopPlayFrame();
  CopyKeyState();
  long shown = 0;
  double replaying = 0;
  for (int round = 0; round < 20; ++round) {
    KeyState[KeyV] = 1;
    RunMainLoopPlayFrame();
    CopyKeyState();
    KeyState[KeyV] = 0;
    start = CpuSeconds();
    while (DeathReplayShowing()) {
      RunMainLoopPlayFrame();
      CopyKeyState();
      ++shown;
    }
    replaying += CpuSeconds() - start;
  }
  std::printf("play frame, routines alone:         %8.2f us\n", plain * 1e6);
  std::printf("play frame, counted and recorded:   %8.2f us\n", recorded * 1e6);
  std::printf("replay frame shown (state swapped): %8.2f us  (%ld frames)\n", replaying / shown * 1e6, shown);
  return 0;
}
