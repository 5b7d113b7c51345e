// Entry point, main loop, scene machine and fades.
#include "shell/game.h"

#include <cstring>

#include "game/assets.h"
#include "game/records.h"
#include "game/savedata.h"
#include "game/settings.h"
#include "game/scenes.h"
#include "game/state.h"
#include "game/texts.h"
#include "play/attempt.h"
#include "play/death_replay.h"
#include "play/play_frame.h"
#include "play/playstate.h"
#include "shell/credits.h"
#include "shell/menus.h"
#include "shell/replay_seam.h"

// Esc ends the game at once, unless the editor holds changes it could not autosave: then the first press asks.
static bool EscSeenDown = false;
static bool EscEndsGame() {
  const bool down = KeyState[KeyEsc] != 0;
  const bool newPress = down && !EscSeenDown;
  EscSeenDown = down;
  return down && EscMayEndGame(newPress);
}

// The routines that keep a scene visible under the fade veil.
static void DrawSceneUnderFade(int mode) {
  if (SceneId == SceneTitle || SceneId == SceneBuiltinSelect || SceneId == SceneStartBuiltinStage ||
      SceneId == SceneCustomSelect || SceneId == SceneStartCustomStage || (mode == 0 && SceneId == SceneOpenEditor)) {
    UpdateMenuScenes();
  } else if ((SceneId >= ScenePlay && SceneId <= SceneStartCredits) ||
             (mode == 0 && SceneId == SceneReturnTestPlay)) {
    RunPlayRoutines();
  } else if (SceneId == SceneCredits || SceneId == SceneCreditsFinished) {
    UpdateCredits();
  } else if ((mode == 0 && (SceneId == SceneCloseEditor || SceneId == SceneStartTestPlay)) ||
             (mode == 1 && SceneId == SceneEditor)) {
    DrawEditorMap();
    DrawEditorGrid();
    DrawEditorPanels();
  }
}

void FadeTransition(int mode) {
  FadeActive = 1;
  int opacity = mode == 0 ? 0 : 255;
  for (int frame = 0; frame < 51; ++frame) {
    // The fade does not read the keyboard: this is the Esc of the pass that started it.
    if (KeyState[KeyEsc] != 0) break;
    if (PumpMessages() != 0) break;
    opacity += mode == 0 ? 5 : -5;
    ClearSurface();
    MeasureFps();
    DrawSceneUnderFade(mode);
    SetBlendMode(BlendAlpha, opacity);
    DrawRect(0, 0, FadeBoxWidth, FadeBoxHeight, MakeColor(0, 0, 0), 1);
    SetBlendMode(BlendNone, 0);
    PresentFrame();
    WaitFrameDue();
  }
  if (KeyState[KeyEsc] == 1 && EscEndsGame()) ExitGame(0);
  DiscardPresses();
  FadeActive = 0;
}

static void PacedFrame(void (*routine)()) {
  ClearSurface();
  MeasureFps();
  routine();
  CopyKeyState();
  PresentFrame();
  if (SceneId == SceneTitle) MarkStartupMoment("title");
  WaitFrameDue();
}

static void PlayFrame() {
  const bool testPlay = TestPlaying();
  if (testPlay) TestPlayBeforeFrame();
  RunMainLoopPlayFrame();
  if (ShowFps == 1) DrawFormattedText(560, 0, MakeColor(255, 255, 255), u"%.2fFPS", MeasuredFps);
  if (testPlay) TestPlayAfterFrame();
}

static void StageStartSequence(int scene) {
  FadeTransition(0);
  if (scene == SceneStartBuiltinStage) {
    StartBuiltinStage();
  } else if (scene == SceneStartCustomStage) {
    // A stage of a loaded set that cannot be played is refused without ending the program (the editor may
    // hold unsaved work): the message, then the custom stage select again with that stage current.
    if (const char* refusal = StartCustomStage()) {
      ShowMessageBox("Pelvoro!!", refusal);
      SceneId = SceneCustomSelect;
      FadeTransition(1);
      return;
    }
  } else {
    StartNextBuiltinStage();
  }
  BeginAttempt(scene == SceneStartCustomStage ? CustomRecordKey(CustomStageIndex) : BuiltinRecordKey(SelectedStage), true);
  SceneId = ScenePlay;
  FadeTransition(1);
  if (scene != SceneNextBuiltinStage) StopSound(MusicHandle[0]);
  PlayMusic(1);
  ReplaySeamStageStarted();
}

static void ReturnSequence(int target) {
  FadeTransition(0);
  DropAttempt();
  Play.GoalReached = 0;
  Play.PlayPhase = 0;
  SceneId = target;
  Play.Paused = 0;
  FadeTransition(1);
  StopSound(MusicHandle[1]);
  PlayMusic(0);
}

static void CreditsStart() {
  FadeTransition(0);
  DropAttempt();
  SceneId = SceneCredits;
  CreditsScrollY = 480.0f;
  FadeTransition(1);
  CreditsMusicVolume = 160;
  SetSoundVolume(160, MusicHandle[2]);
  PlayMusic(2);
}

static void EditorFrame() {
  ClearSurface();
  EditorInput();
  DrawEditorMap();
  DrawEditorGrid();
  DrawEditorPanels();
  PresentFrame();
  RunSignboardDialog();
  RunDifficultyDialog();
  CopyKeyState();
}

// How the keyboard is read in this pass: play sees only the bound keys; the menus the default keys as well,
// so that no binding locks a player out; the editor and a key being chosen see the keys as they are.
static int KeyBindingModeOfScene() {
  if (SceneId == ScenePlay) return KeyBindingsApplied;
  if (SceneId >= SceneOpenEditor || (SceneId == SceneKeySettings && KeyCaptureAction >= 0)) return KeyBindingsOff;
  return KeyBindingsWithDefaults;
}

// One pass of the main loop; false when the loop must end.
static bool MainLoopPass() {
  if (PumpMessages() != 0 || EscEndsGame()) return false;
  WaitWhileInactive();
  SetKeyBindingMode(KeyBindingModeOfScene());
  ReadKeyboard();
  if (SceneId == SceneTitle) PacedFrame(UpdateMenuScenes);
  if (SceneId == SceneMainMenu || SceneId == SceneMenuUnused || SceneId == SceneBuiltinSelect ||
      SceneId == SceneOptions || SceneId == SceneKeySettings || SceneId == SceneCustomSelect)
    PacedFrame(UpdateMenuScenes);
  if (SceneId == SceneStartBuiltinStage) StageStartSequence(SceneStartBuiltinStage);
  if (SceneId == SceneStartCustomStage) StageStartSequence(SceneStartCustomStage);
  if (SceneId == ScenePlay) PacedFrame(PlayFrame);
  if (SceneId == SceneNextBuiltinStage) StageStartSequence(SceneNextBuiltinStage);
  if (SceneId == SceneBackToBuiltinSelect) ReturnSequence(SceneBuiltinSelect);
  // Test play goes back to the editor instead.
  if (SceneId == SceneBackToCustomSelect && TestPlaying()) SceneId = SceneReturnTestPlay;
  if (SceneId == SceneBackToCustomSelect) ReturnSequence(SceneCustomSelect);
  if (SceneId == SceneStartCredits) CreditsStart();
  if (SceneId == SceneCredits) PacedFrame(UpdateCredits);
  if (SceneId == SceneCreditsFinished) {
    FadeTransition(0);
    SceneId = SceneTitle;
    FadeTransition(1);
    PlayMusic(0);
  }
  if (SceneId == SceneOpenEditor) {
    FadeTransition(0);
    SceneId = SceneEditor;
    FadeBoxHeight = 600;
    FadeBoxWidth = 800;
    SetWindowClientSize(800, 600);
    FadeTransition(1);
  }
  if (SceneId == SceneEditor) EditorFrame();
  if (SceneId == SceneCloseEditor) {
    FadeTransition(0);
    SceneId = SceneTitle;
    FadeBoxHeight = 480;
    FadeBoxWidth = 640;
    SetWindowClientSize(640, 480);
    FadeTransition(1);
  }
  if (SceneId == SceneStartTestPlay) StartTestPlay();
  if (SceneId == SceneReturnTestPlay) EndTestPlay();
  return true;
}

int RunGame() {
  const bool archiveFound = LocateDataArchive("data.bin");
  // First of all, so that every message and the loading screen speak the player's language.
  LoadSettings();
  SetMediaTextLookup(TextForMedia);
  if (!archiveFound) {
    ShowMessageBox("Pelvoro!!", TextUtf8("message.data_missing"));
    return -1;
  }
  // Before anything is read or written: a second copy would overwrite the first one's progress and edits.
  if (!LockWritableFolder()) {
    ShowMessageBox("Pelvoro!!", TextUtf8("message.second_copy"));
    return 1;
  }
  FadeBoxHeight = 600;
  FadeBoxWidth = 800;
  SetDrawingSurface(800, 600, 32, 60);
  SetWindowNotScaled();
  SetWindowClientSize(640, 480);
  SetWindowTitle("Pelvoro!!");
  SetWindowedMode(1);
  SetWindowIconId(101);
  if (InitMedia() == -1) {
    ShowMessageBox("Pelvoro!!", TextUtf8("message.graphics_failed"));
    return -1;
  }
  SetDrawTargetBack();
  AssetStartupFirstHalf();
  LoadRecords();
  LoadReplaySeam();
  ResetGameState();
  AssetStartupSecondHalf();
  SetExitHook(EditorShutdown);
  while (MainLoopPass()) {
  }
  EditorShutdown();
  FreeAllPictures();
  FreeAllSounds();
  FreeAllFonts();
  EndMedia();
  return 0;
}
