// The stage scan, shared by the built-in stages and the stages of a custom set.
#include "stage/scan.h"

#include "media/media.h"
#include "play/playstate.h"
#include "stage/builtin_loader.h"
#include "stage/catalogue.h"
#include "stage/stagedata.h"

// One flag for each restart point 1 to 6. Each flag is set when the last scanned map holds that
// point, and each scan clears them all first.
uint8_t RestartPointInMap[6] = {};

// Hands out the next slot of the object table and counts it.
static StageObject& AppendObject() {
  // One object per cell would overrun the table only on a built-in map crowded beyond 60 x 45 spikes.
  if (ObjectCount >= MaxStageObjects) FatalError(StageLoadFailedMessage(), 0);
  return StageObjects[ObjectCount++];
}

// Walks columns, then rows, always with a stride of StageMapRows, whatever width and height are.
// Clearing ObjectCount and the restart flags first makes a rescan replace the previous stage's
// objects.
const char* TryScanStage(const uint8_t* map, int width, int height) {
  const bool restart = Play.PlayPhase == 2;
  bool startMet = false;
  ObjectCount = 0;
  for (int i = 0; i < 6; ++i) RestartPointInMap[i] = 0;
  for (int c = 0; c < width; ++c) {
    for (int r = 0; r < height; ++r) {
      const int p = map[c * StageMapRows + r];
      if (p == StartPoint) {
        // Only the first start point met places the player, and only on a fresh start. On the
        // restart (PlayPhase 2) the player's position is kept.
        if (!restart && !startMet) {
          Play.PlayerX = static_cast<float>(32 * c + 8);
          Play.PlayerY = static_cast<float>(32 * r);
          // The scroll is snapped to the 640 x 480 screen holding the player. Start cell column
          // 25, row 20 gives PlayerX 808 and PlayerY 640, so ScrollX is -(808/640)*640 = -640 and
          // ScrollY is -(640/480)*480 = -480.
          Play.ScrollX = -(static_cast<int>(Play.PlayerX) / 640) * 640;
          Play.ScrollY = -(static_cast<int>(Play.PlayerY) / 480) * 480;
          Play.StartX = Play.PlayerX;
          Play.StartY = Play.PlayerY;
        }
        startMet = true;
      } else if (p >= TrapSpikeFirst && p <= TrapSpikeLast) {
        const int k = p - TrapSpikeFirst;
        // Of each eight trap spike numbers, the first four move at 8 and the next four at 12. Dir
        // is k % 4. For example, k = 5 gives speed 12 and Dir 1.
        const float speed = k % 8 < 4 ? 8.0f : 12.0f;
        StageObject& o = AppendObject();
        o.Kind = k + 1;
        o.Dir = k % 4;
        o.VX = o.Dir == DirLeft ? -speed : o.Dir == DirRight ? speed : 0.0f;
        o.VY = o.Dir == DirUp ? -speed : o.Dir == DirDown ? speed : 0.0f;
        o.X = static_cast<float>(32 * c);
        o.Y = static_cast<float>(32 * r);
        o.State = 0;
      } else if (p >= RestartPoint1 && p <= RestartPoint6) {
        // When two cells hold the same number, the later cell in scan order overwrites the
        // earlier.
        Play.RestartPointX[p - RestartPoint1] = static_cast<float>(32 * c);
        Play.RestartPointY[p - RestartPoint1] = static_cast<float>(32 * r);
        RestartPointInMap[p - RestartPoint1] = 1;
      } else if (p >= RovingSpikeFirst && p <= RovingSpikeLast) {
        StageObject& o = AppendObject();
        o.Kind = p - 95;
        o.Dir = p - RovingSpikeFirst;
        o.PixelX = 32 * c;
        o.PixelY = 32 * r;
        o.State = 3;
      } else if (p == BouncingSpike) {
        StageObject& o = AppendObject();
        o.Kind = 73;
        o.Dir = 10;
        o.X = static_cast<float>(32 * c);
        o.Y = static_cast<float>(32 * r);
        o.CellCol = c;
        o.CellRow = r;
        o.VX = -4.0f;
        o.VY = -4.0f;
        o.State = 5;
      }
    }
  }
  // The start is checked first, so a stage lacking both reports the missing start. GoalPlaced must
  // be set by the caller before the scan.
  if (!startMet) return NoStartPointMessage();
  if (GoalPlaced == 0) return NoGoalMessage();
  return nullptr;
}

// The same scan, but a refusal ends the program through FatalError.
void ScanStage(const uint8_t* map, int width, int height) {
  if (const char* refusal = TryScanStage(map, width, height)) FatalError(refusal, 1);
}
