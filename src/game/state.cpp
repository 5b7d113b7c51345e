// The shared state's start-up values and the end-of-frame copy of the keyboard.
#include "game/state.h"

int SceneId = SceneTitle;
int FadeActive = 0;
int FadeBoxWidth = 800;
int FadeBoxHeight = 600;
int BackgroundNo = 0;
uint8_t AllStagesCleared = 0;
int PrevKeyState[256] = {};

void CopyKeyState() {
  for (int k = 0; k < 256; ++k) PrevKeyState[k] = static_cast<int8_t>(KeyState[k]);
}
