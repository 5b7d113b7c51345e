// The scene routines the main loop and the fades call, and the shell's fade that the editor's test play uses.
// Each subsystem defines its own; until a routine is built its hook draws nothing.
#pragma once

// Title, main menu, stage selects and options (shell/menus*.cpp).
void UpdateMenuScenes();
// Staff credits (shell/credits.cpp).
void UpdateCredits();

// Play: the routines of one play frame, in this order (play/).
void DrawPlayBackground();
void DrawPlayMap();
void ControlPlayer();
void CollidePlayer();
void PlayObjectPass();
void InPlayFlow();
// Stage entries run by the shell's one-shot scenes (play/stage_start.cpp): SceneStartBuiltinStage,
// SceneStartCustomStage and SceneNextBuiltinStage.
void StartBuiltinStage();
// A custom stage without start point or goal is not started: the game's message, else nullptr.
const char* StartCustomStage();
void StartNextBuiltinStage();

// Editor (editor/).
void EditorInput();
void DrawEditorMap();
void DrawEditorGrid();
void DrawEditorPanels();  // palette, part help and the legend
void RunSignboardDialog();
void RunDifficultyDialog();
// Test play from the editor (editor/test_play.cpp): SceneStartTestPlay starts it, play runs as ScenePlay around
// the two frame hooks, and SceneReturnTestPlay returns to the editor.
void StartTestPlay();
void EndTestPlay();
bool TestPlaying();
void TestPlayBeforeFrame();
void TestPlayAfterFrame();

// The fade to black (mode 0) and back (mode 1) that every scene change which loads something runs
// (shell/game.cpp, which draws the scene under the veil).
void FadeTransition(int mode);

// Start-up halves of the assets (shell/assets.cpp) and the reset of the game state.
void AssetStartupFirstHalf();
void AssetStartupSecondHalf();
// The English overlays, once English is shown (at start-up or from the options); those loaded stay.
void LoadEnglishOverlays();
void ResetGameState();
// The editor's start-up values, set at the end of the asset start-up (editor/).
void EditorStartup();
// Keeps the editor's unsaved work when the program ends, whichever way it ends (editor/).
void EditorShutdown();
// Esc is down: whether it may end the game. With changes that could not be autosaved, the first press asks
// (and says the next press ends the game); newPress is false while the same press is held.
bool EscMayEndGame(bool newPress);
// The main menu's load item: reads a custom stage set chosen in a file dialog into the play-side copy.
// 0 loaded, -1 dialog cancelled; any other result leaves the menu as it is (stage/).
int LoadCustomSetForPlay();
