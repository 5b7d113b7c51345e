// The game's spine: entry point, main loop, scene machine and fades.
#pragma once

// The program entry: 0 after a normal end, -1 when "data.bin" is missing or the media layer cannot start.
int RunGame();
