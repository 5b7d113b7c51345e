// The replay of the last death: on the game-over screen V plays the last three seconds of play before the
// death again, at half speed, with the way of the spike that killed her drawn over the map, and then returns
// to the game-over screen; R and S act there as on the game-over screen, and V returns at once. It is played
// again from the keys of those frames and a snapshot of the play state before them (play is deterministic),
// with the game's own state kept aside meanwhile.
#pragma once

#include "play/play_snapshot.h"
#include "stage/trap_overlay.h"

// Forgets what was recorded: every attempt records afresh.
void ForgetDeathReplay();
// A replay of the death being mourned on the game-over screen can be shown.
bool DeathReplayAvailable();
bool DeathReplayShowing();

// The play frame of the main loop: a frame of the replay while one is shown, else the play routines with the
// attempt's counting and the recorder around them.
void RunMainLoopPlayFrame();

// Tests: plays the kept frames before the last death again, unseen, and gives the state after the last of them
// (the frame of the death); false when no death is kept. The game's own state is left as it was.
bool ReplayLastDeathUnseen(PlaySnapshot* end);
// The way of the spike that killed, as the replay draws it (empty for a fixed spike or giving up).
const TrapOverlay& DeathReplayKillerWay();

// While the replay plays frames again, the in-play flow leaves out the pictures it lays over the stage (the
// game-over, clear and pause screens), so that the stage itself is seen.
extern bool FlowPicturesHidden;
