// The autosave target's stand-ins for the editor's screen: its warning line and notices draw nothing here.
#include "editor/editor.h"
#include "game/assets.h"
#include "media/media.h"

FontHandle EditorFont12 = -1;
void ShowEditorNotice(const std::u16string&) {}
Color MakeColor(int r, int g, int b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }
int DrawRect(int, int, int, int, Color, int) { return 0; }
int DrawTextWithFont(int, int, const char16_t*, Color, FontHandle, Color, int) { return 0; }
int MeasureText(const char16_t*, int, FontHandle) { return 0; }
