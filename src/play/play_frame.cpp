/*
 * One play frame, in order: later routines draw over earlier ones.
 */
#include "play/play_frame.h"

#include "game/scenes.h"

void RunPlayRoutines() {
  DrawPlayBackground();
  DrawPlayMap();
  ControlPlayer();
  CollidePlayer();
  PlayObjectPass();
  InPlayFlow();
}
