// One attempt at a stage: the play frames from its start to the frame the goal is reached and the game overs
// on the way. Every play frame counts, game-over frames and restarts included; frames that begin paused do
// not, and fades are no play frames. The attempt ends with the clear (which goes into the records when the
// attempt keeps them) or is dropped when the player leaves the stage.
#pragma once

#include <cstdint>

#include "game/records.h"

struct Attempt {
  bool Active = false;
  bool KeepsRecord = false;  // test play from the editor counts, but keeps no record
  RecordKey Key;
  int64_t Frames = 0;
  int64_t Deaths = 0;
  bool Cleared = false;
  ClearOutcome Outcome;  // once Cleared
  int PhaseBefore = 0;   // PlayPhase when the frame began
};
extern Attempt CurrentAttempt;

// The key of built-in stage n, and of slot t (0..29) of the custom set being played.
RecordKey BuiltinRecordKey(int n);
RecordKey CustomRecordKey(int t);

void BeginAttempt(const RecordKey& key, bool keepsRecord);
void DropAttempt();
// Around the play routines of each play frame that the main loop runs.
void AttemptBeforeFrame();
void AttemptAfterFrame();
// The clear, seen by the in-play flow in the frame the goal is reached: merges it into the records and
// writes them (for an attempt that keeps them). Does nothing without an attempt or a second time.
void FinishAttempt();
