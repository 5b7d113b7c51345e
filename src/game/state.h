// The state the whole game shares: the current scene, the fade flag, the key-press convention and the flags
// that outlive one scene. The shell's main loop, play and the editor all read and write it.
#pragma once

#include <cstdint>

#include "media/media.h"

// The top-level scenes. One-shot scenes do their work in the pass that sees them and move on.
constexpr int SceneTitle = 10;
constexpr int SceneMainMenu = 20;
constexpr int SceneMenuUnused = 21;  // counted among the menu scenes, though nothing sets it
constexpr int SceneBuiltinSelect = 30;
constexpr int SceneStartBuiltinStage = 31;  // one-shot
constexpr int SceneOptions = 40;
constexpr int SceneKeySettings = 41;
constexpr int SceneCustomSelect = 50;
constexpr int SceneStartCustomStage = 51;  // one-shot
constexpr int ScenePlay = 100;
constexpr int SceneNextBuiltinStage = 101;     // one-shot
constexpr int SceneBackToBuiltinSelect = 102;  // one-shot
constexpr int SceneBackToCustomSelect = 103;   // one-shot
constexpr int SceneStartCredits = 104;         // one-shot
constexpr int SceneCredits = 105;
constexpr int SceneCreditsFinished = 106;  // one-shot
constexpr int SceneOpenEditor = 200;       // one-shot
constexpr int SceneEditor = 201;
constexpr int SceneCloseEditor = 202;     // one-shot
constexpr int SceneStartTestPlay = 203;   // one-shot
constexpr int SceneReturnTestPlay = 204;  // one-shot

extern int SceneId;
extern int FadeActive;
extern int FadeBoxWidth;
extern int FadeBoxHeight;
extern int BackgroundNo;
extern uint8_t AllStagesCleared;
extern int PrevKeyState[256];

void CopyKeyState();

// A key is pressed in the frame where it is down now and was up at the end of the previous frame.
inline bool KeyPressed(int key) { return KeyState[key] == 1 && PrevKeyState[key] == 0; }
// A handler that acts on a press marks it, so that no later handler of the same frame acts on it again.
inline void ConsumeKey(int key) { PrevKeyState[key] = 1; }
