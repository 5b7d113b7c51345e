// The fuzz targets read stages and sets in Japanese, the game's default; the settings file is not theirs.
#include "game/settings.h"

int Language = LanguageJapanese;
