// F10 in the editor: starts the clear check of the current stage, or cancels the one that runs, and shows
// what is known in the free corner of the palette panel (below the right part's help lines).
#include <algorithm>
#include <string>
#include <vector>

#include "editor/clear_check.h"
#include "editor/editor.h"
#include "game/assets.h"
#include "game/state.h"
#include "game/texts.h"
#include "media/media.h"

namespace {

constexpr int Left = 4, Top = 556, Right = 156;

}  // namespace

void ClearCheckKeys(bool dialogRequested) {
  UpdateClearCheck();
  if (dialogRequested || !KeyPressed(KeyF10)) return;
  ConsumeKey(KeyF10);
  if (ClearCheckRunning()) CancelClearCheck();
  else StartClearCheck(Editor.CurrentStage);
}

void DrawClearCheckStatus() {
  const Color white = MakeColor(255, 255, 255);
  const int t = Editor.CurrentStage;
  if (ClearCheckRunning()) {
    if (ClearCheckStage() == t) {
      DrawTextWithFont(Left, Top, Text("clearcheck.running"), white, EditorFont12, 0, 0);
    } else {
      DrawFormattedTextWithFont(Left, Top, white, EditorFont12, Text("clearcheck.running_stage"), ClearCheckStage() + 1);
    }
    // The bar fills with the time used of the budget: the search may end any time before.
    const double share = std::clamp(ClearCheckSeconds() / ClearCheckBudgetSeconds, 0.0, 1.0);
    DrawRect(Left, Top + 15, Right, Top + 27, MakeColor(51, 51, 51), 1);
    DrawRect(Left + 1, Top + 16, Left + 1 + static_cast<int>((Right - Left - 2) * share), Top + 26,
             MakeColor(64, 200, 96), 1);
    DrawFormattedTextWithFont(Left, Top + 30, white, EditorFont12, Text("clearcheck.seconds"), static_cast<int>(ClearCheckSeconds()),
                              static_cast<int>(ClearCheckBudgetSeconds));
    return;
  }
  int clearFrame = 0;
  switch (StageProof(t, &clearFrame)) {
    case ProofFound:
      DrawTextWithFont(Left, Top, Text("clearcheck.found"), MakeColor(127, 255, 127), EditorFont14Edge, 0, 0);
      DrawFormattedTextWithFont(Left, Top + 16, white, EditorFont12, Text("clearcheck.frames"), clearFrame);
      DrawTextWithFont(Left, Top + 30, Text("clearcheck.watch"), white, EditorFont12, 0, 0);
      break;
    case ProofNotFound:
      DrawFormattedTextWithFont(Left, Top, MakeColor(255, 200, 120), EditorFont12, Text("clearcheck.not_found1"),
                                static_cast<int>(ClearCheckBudgetSeconds));
      DrawFormattedTextWithFont(Left, Top + 14, MakeColor(255, 200, 120), EditorFont12, Text("clearcheck.not_found2"),
                                static_cast<int>(ClearCheckBudgetSeconds));
      DrawTextWithFont(Left, Top + 30, Text("clearcheck.again"), white, EditorFont12, 0, 0);
      break;
    case ProofNone:
      break;
  }
}

void ShowEditorNotice(const std::u16string& text) {
  Editor.Notice = text;
  Editor.NoticeUntilMs = NowMs() + 4000;
}

void DrawEditorNotice() {
  if (Editor.Notice.empty()) return;
  if (((Editor.NoticeUntilMs - NowMs()) & 0x7FFFFFFF) > 4000) {  // passed (the clock wraps at 31 bits)
    Editor.Notice.clear();
    return;
  }
  // One line per '\n', so that a long path gets a line of its own.
  std::vector<std::u16string> lines;
  for (size_t from = 0;;) {
    size_t end = Editor.Notice.find(u'\n', from);
    lines.push_back(Editor.Notice.substr(from, end == std::u16string::npos ? end : end - from));
    if (end == std::u16string::npos) break;
    from = end + 1;
  }
  int width = 0;
  for (const std::u16string& line : lines)
    width = std::max(width, MeasureText(line.c_str(), static_cast<int>(line.size()), EditorFont20));
  const int bottom = 42 + 26 * (static_cast<int>(lines.size()) - 1);
  const Color yellow = MakeColor(255, 224, 64);
  DrawRect(MapViewLeft + 8, 8, MapViewLeft + 24 + width, bottom, MakeColor(0, 0, 0), 1);
  DrawRect(MapViewLeft + 8, 8, MapViewLeft + 24 + width, bottom, yellow, 0);
  for (size_t i = 0; i < lines.size(); ++i)
    DrawTextWithFont(MapViewLeft + 16, 14 + 26 * static_cast<int>(i), lines[i].c_str(), yellow, EditorFont20, 0, 0);
}
