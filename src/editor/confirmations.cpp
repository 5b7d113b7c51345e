// The line in the map view's top right corner that says for about two seconds what was just done (a save, an
// open, an undo, a copy, a paste), and under it what a click does while a stamp is shown. Clear of the
// notices in the top left corner, the legend below the map and the dialogs in the middle.
#include <string>

#include "editor/editor.h"
#include "game/assets.h"
#include "game/texts.h"
#include "media/media.h"

namespace {

constexpr int ShownMs = 2000;
constexpr int Right = 792;

void CornerLine(const std::u16string& text, int top, Color color) {
  const int width = MeasureText(text.c_str(), static_cast<int>(text.size()), EditorFont14Edge);
  DrawRect(Right - width - 12, top, Right, top + 22, MakeColor(0, 0, 0), 1);
  DrawRect(Right - width - 12, top, Right, top + 22, color, 0);
  DrawTextWithFont(Right - width - 6, top + 4, text.c_str(), color, EditorFont14Edge, 0, 0);
}

}  // namespace

void ShowEditorConfirmation(const std::u16string& text) {
  Editor.Confirmation = text;
  Editor.ConfirmationUntilMs = NowMs() + ShownMs;
}

void DrawEditorConfirmation() {
  if (!Editor.Confirmation.empty() && ((Editor.ConfirmationUntilMs - NowMs()) & 0x7FFFFFFF) > ShownMs)
    Editor.Confirmation.clear();  // passed (the clock wraps at 31 bits)
  if (!Editor.Confirmation.empty()) CornerLine(Editor.Confirmation, 8, MakeColor(127, 255, 127));
  if (Editor.StampOn) CornerLine(Text("tools.stamp_hint"), 34, MakeColor(255, 255, 255));
}
