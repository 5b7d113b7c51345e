// The custom stage start: the play slot is rebuilt from the pristine copy, then scanned like a built-in map.
#include "stage/custom_stage.h"

#include <cstdint>

#include "play/playstate.h"
#include "stage/catalogue.h"
#include "stage/scan.h"
#include "stage/stagedata.h"

// Reads the pristine copy in row-major order and writes the play slot column by column with a
// stride of CustomRows. The scan's refusal is handed back to the caller instead of ending the
// program.
const char* PrepareCustomStage(int t) {
  const bool restart = Play.PlayPhase == 2;
  uint8_t* slot = CustomStageMap + t * CustomCells;
  const uint8_t* pristine = CustomPristineMap + t * CustomCells;
  int goal = 0;
  for (int c = 0; c < CustomColumns; ++c) {
    for (int r = 0; r < CustomRows; ++r) {
      const uint8_t b = pristine[r * CustomColumns + c];  // the pristine copy is row-major
      uint8_t& cell = slot[c * CustomRows + r];
      if (!restart) {
        cell = b;
      } else {
        // On the restart, only balloon and breakable blocks come back from the pristine copy;
        // every other cell keeps its state from play.
        if (b >= BalloonBlock6 && b <= BreakableBlock) cell = b;
        // This tests the cell as play left it, not the pristine cell.
        if (cell >= CountBalloon6 && cell <= CountBalloon36) cell = b;
      }
      // GoalPlaced comes from the pristine copy, and TryScanStage reads it for its no-goal check.
      if (b == GoalFlag) goal = 1;
    }
  }
  GoalPlaced = goal;
  return TryScanStage(slot, CustomColumns, CustomRows);
}

// An index outside the set is simply not ready. Only presence matters here, so the pristine slot
// is read in storage order.
bool CustomStageReady(int t) {
  if (t < 0 || t >= CustomStageCount) return false;
  const uint8_t* pristine = CustomPristineMap + t * CustomCells;
  bool start = false, goal = false;
  for (int i = 0; i < CustomCells; ++i) {
    start = start || pristine[i] == StartPoint;
    goal = goal || pristine[i] == GoalFlag;
  }
  return start && goal;
}
