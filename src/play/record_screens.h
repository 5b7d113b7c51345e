// The attempt's numbers on the screens of the in-play flow, drawn over their pictures in the room the
// pictures leave free: the pause screen's time and deaths so far, the clear's time and deaths with what they
// beat, and the game-over screen's hint at the replay of the death.
#pragma once

void DrawPauseRecord();
void DrawClearRecord();
void DrawGameOverHint();
