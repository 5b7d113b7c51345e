// What the editor draws over the current stage besides its cells: the live stage checks (a yellow frame on
// each cell a warning is about, and the warnings themselves in the free corner of the legend panel, where a
// click scrolls the map to the cell) and the trap-logic overlay that F12 toggles.
#include <algorithm>
#include <cstring>
#include <vector>

#include "editor/editor.h"
#include "editor/stage_checks.h"
#include "stage/trap_overlay.h"
#include "game/assets.h"
#include "game/state.h"
#include "game/texts.h"
#include "play/trap_overlay_draw.h"
#include "media/media.h"
#include "stage/stageset.h"

namespace {

const uint8_t* CurrentCells() { return EditorStageSet.Maps + Editor.CurrentStage * CustomCells; }

// Both are worked out again only when the stage's cells change.
struct Marks {
  std::vector<uint8_t> Cells;
  std::vector<StageWarning> Warnings;
  TrapOverlay Overlay;
  bool OverlayDone = false;
};
Marks Cache;

void Refresh() {
  const uint8_t* cells = CurrentCells();
  if (Cache.Cells.size() == static_cast<size_t>(CustomCells) && std::memcmp(Cache.Cells.data(), cells, CustomCells) == 0)
    return;
  Cache.Cells.assign(cells, cells + CustomCells);
  Cache.Warnings = CheckEditorStage(cells);
  Cache.OverlayDone = false;
}

const TrapOverlay& Overlay() {
  Refresh();
  if (!Cache.OverlayDone) {
    Cache.Overlay = ComputeTrapOverlay(CurrentCells());
    Cache.OverlayDone = true;
  }
  return Cache.Overlay;
}

// Pixel of a cell's top-left corner in the map view.
int CellX(int column) { return MapViewLeft + 32 * (column - Editor.MapScrollColumn); }
int CellY(int row) { return 32 * (row - Editor.MapScrollRow); }

void Box(int x1, int y1, int x2, int y2, Color color) {
  DrawRect(x1, y1, x2, y2, color, 0);
  DrawRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, color, 0);
}

// The warnings' corner of the legend panel: left of the second column, below the first column's last line.
constexpr int StripLeft = 164, StripTop = 574, StripRight = 466, LineHeight = 13;
constexpr int NextLeft = 426;  // "次へ" when there are more than two
const Color WarningColor = MakeColor(255, 224, 64);

std::u16string WarningLine(const StageWarning& w) {
  if (w.Col < 0) return w.Text;
  return FormatTextV(u"(%d,%d) ", w.Col + 1, w.Row + 1) + w.Text;
}

}  // namespace

void DrawMapMarks() {
  Refresh();
  for (const StageWarning& w : Cache.Warnings)
    if (w.Col >= 0) Box(CellX(w.Col), CellY(w.Row), CellX(w.Col) + 32, CellY(w.Row) + 32, WarningColor);
  if (Editor.TrapOverlayOn) DrawTrapOverlay(Overlay(), CellX(0), CellY(0));
}

void DrawWarningStrip() {
  Refresh();
  const int n = static_cast<int>(Cache.Warnings.size());
  if (n == 0) return;
  if (Editor.WarningFirst >= n) Editor.WarningFirst = 0;
  for (int i = 0; i < 2 && Editor.WarningFirst + i < n; ++i)
    DrawTextWithFont(StripLeft, StripTop + LineHeight * i, WarningLine(Cache.Warnings[Editor.WarningFirst + i]).c_str(),
                     WarningColor, EditorFont12, 0, 0);
  if (n > 2) {
    DrawRect(NextLeft, StripTop + 1, StripRight, 599, MakeColor(112, 112, 112), 1);
    DrawFormattedTextWithFont(NextLeft + 3, StripTop + 1, WarningColor, EditorFont12, u"%d/%d", Editor.WarningFirst / 2 + 1,
                              (n + 1) / 2);
    DrawTextWithFont(NextLeft + 3, StripTop + LineHeight, Text("check.next"), WarningColor, EditorFont12, 0, 0);
  }
}

bool ClickWarningStrip(int x, int y) {
  if (x < StripLeft || x > StripRight || y < StripTop || y > 599) return false;
  Refresh();
  const int n = static_cast<int>(Cache.Warnings.size());
  if (n == 0) return false;
  if (n > 2 && x >= NextLeft) {
    Editor.WarningFirst = Editor.WarningFirst + 2 >= n ? 0 : Editor.WarningFirst + 2;
    return true;
  }
  const int i = Editor.WarningFirst + std::min((y - StripTop) / LineHeight, 1);
  if (i >= n || Cache.Warnings[i].Col < 0) return true;
  // The cell near the middle of the view, as far as the map's edges let it.
  Editor.MapScrollColumn = std::clamp(Cache.Warnings[i].Col - MapViewColumns / 2, 0, MaxScrollColumn);
  Editor.MapScrollRow = std::clamp(Cache.Warnings[i].Row - MapViewRows / 2, 0, MaxScrollRow);
  return true;
}

std::vector<StageWarning> CurrentStageWarnings() {
  Refresh();
  return Cache.Warnings;
}
