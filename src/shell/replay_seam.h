// PELVORO_REPLAY=FILE, a seam for tests: the keyboard is read from a replay file (the pelvoro-sim format) from
// the first play frame of the first stage started on, so that the real game plays deterministically, while
// the keyboard's Esc still ends the game; after the replay's last frame the keyboard is read again.
#pragma once

// Start-up: reads the file named by PELVORO_REPLAY, if any. A file that cannot be read or parsed ends the
// game with a message naming it.
void LoadReplaySeam();
// The first stage has started and its first play frame is about to run in this pass of the main loop: from
// that frame on the keys come from the replay, as pelvoro-sim plays them.
void ReplaySeamStageStarted();
