// Stage clear (recording, the three clear screens) and the pause screen.
#include "game/assets.h"
#include "game/savedata.h"
#include "game/state.h"
#include "play/attempt.h"
#include "play/death_replay.h"
#include "play/inplay_flow.h"
#include "play/playstate.h"
#include "play/record_screens.h"

// Unlocks the stage after the cleared one, which Z then loads; custom stages keep no progress.
static void RecordClear() {
  PlaySoundEffect(SeStageClear);
  StopSound(MusicHandle[1]);
  if (Play.PlaySource == 0) {
    if (SelectedStage < 30) {
      SelectedStage += 1;
      if (SelectedStage >= 1 && SelectedStage <= 32) StageUnlocked[SelectedStage - 1] = 1;
    } else if (SelectedStage == 30) {
      AllStagesCleared = 1;
    }
    SaveDataIo(2);
  }
  FinishAttempt();
  Play.GoalReached = 2;
}

// Accepts a press of key that asks for a scene change: only one scene change per frame.
static bool SceneKey(int key) {
  if (!KeyPressed(key) || SceneId != ScenePlay) return false;
  PlaySoundEffect(SeConfirm);
  ConsumeKey(key);
  return true;
}

// The screen's picture, with the clear's time and deaths below it.
static void DrawClearPicture(GraphHandle picture) {
  if (FlowPicturesHidden) return;
  DrawPicture(0, 0, picture, 1);
  DrawClearRecord();
}

static void ClearScreen() {
  if (Play.PlaySource != 0) {
    DrawClearPicture(InLanguage(ImgStageClear2));
    if (SceneKey(KeyS)) SceneId = SceneBackToCustomSelect;
  } else if (AllStagesCleared == 0) {
    DrawClearPicture(InLanguage(ImgStageClear));
    if (SceneKey(KeyZ)) SceneId = SceneNextBuiltinStage;
    if (SceneKey(KeyS)) SceneId = SceneBackToBuiltinSelect;
  } else {
    DrawClearPicture(InLanguage(ImgAllStageClear));
    if (SceneKey(KeyZ)) SceneId = SceneStartCredits;
  }
}

void StageClearStep() {
  if (Play.GoalReached == 1) RecordClear();
  if (Play.GoalReached == 2) ClearScreen();
}

void PauseStep() {
  // The Tab press is left unconsumed; holding Tab does not toggle again, since it needs a new press.
  if (KeyPressed(KeyTab) && Play.GoalReached == 0 && Play.PlayPhase == 0 && FadeActive == 0) {
    PlaySoundEffect(SeConfirm);
    Play.Paused = 1 - Play.Paused;
  }
  if (Play.Paused != 1) return;
  if (!FlowPicturesHidden) {
    DrawPicture(0, 0, InLanguage(ImgPause), 1);
    DrawPauseRecord();
  }
  if (SceneKey(KeyS)) SceneId = Play.PlaySource == 0 ? SceneBackToBuiltinSelect : SceneBackToCustomSelect;
  // Giving up: the game over starts in the next frame, when the flow sees the kill.
  if (SceneKey(KeyD)) {
    Play.DeadState = 5;
    Play.Paused = 0;
  }
}
