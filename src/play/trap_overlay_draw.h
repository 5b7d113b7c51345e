// Drawing the trap-logic overlay over a map, wherever the map is shown (the editor, the replay of a death).
#pragma once

#include "stage/trap_overlay.h"

// Draws every item of the overlay, with the top-left corner of cell (0, 0) at (originX, originY).
void DrawTrapOverlay(const TrapOverlay& overlay, int originX, int originY);
