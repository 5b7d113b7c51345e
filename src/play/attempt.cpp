#include "play/attempt.h"

#include "play/death_replay.h"
#include "play/playstate.h"
#include "stage/stagedata.h"

Attempt CurrentAttempt;

RecordKey BuiltinRecordKey(int n) { return RecordKey{false, n, 0}; }

RecordKey CustomRecordKey(int t) {
  RecordKey key{true, t + 1, 0};
  // The stage as the set holds it (the pristine copy), not as play has changed it.
  if (t >= 0 && t < CustomStageCount) key.CellHash = CustomCellHash(CustomPristineMap + t * CustomCells, CustomCells);
  return key;
}

void BeginAttempt(const RecordKey& key, bool keepsRecord) {
  ForgetDeathReplay();
  CurrentAttempt = Attempt{};
  CurrentAttempt.Active = true;
  CurrentAttempt.KeepsRecord = keepsRecord;
  CurrentAttempt.Key = key;
}

void DropAttempt() {
  ForgetDeathReplay();
  CurrentAttempt = Attempt{};
}

void AttemptBeforeFrame() {
  Attempt& a = CurrentAttempt;
  a.PhaseBefore = Play.PlayPhase;
  // A frame that begins paused is frozen from its start; the one that pauses is still played.
  if (a.Active && !a.Cleared && Play.Paused == 0) a.Frames += 1;
}

void AttemptAfterFrame() {
  Attempt& a = CurrentAttempt;
  if (a.Active && !a.Cleared && a.PhaseBefore != 1 && Play.PlayPhase == 1) a.Deaths += 1;
}

void FinishAttempt() {
  Attempt& a = CurrentAttempt;
  if (!a.Active || a.Cleared) return;
  a.Cleared = true;
  if (!a.KeepsRecord) {
    a.Outcome = ClearOutcome{a.Frames, a.Deaths, false, false, false};
    return;
  }
  a.Outcome = AddClearToRecords(a.Key, a.Frames, a.Deaths);
  StoreRecords();
}
