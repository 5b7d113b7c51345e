// Tab: the whole stage at a quarter of its size (8 x 8 pixels a cell) over the map view, with the screens'
// frames and the part of the stage the map view shows; a left click on it scrolls the map there.
#include <algorithm>

#include "editor/editor.h"
#include "game/assets.h"
#include "game/state.h"
#include "game/texts.h"
#include "media/media.h"
#include "stage/catalogue.h"
#include "stage/stageset.h"

namespace {

constexpr int CellSize = 8;
constexpr int Width = CellSize * CustomColumns, Height = CellSize * CustomRows;  // 480 x 360
// Centred in the map view.
constexpr int Left = MapViewLeft + (640 - Width) / 2, Top = (480 - Height) / 2;

bool OnOverview(int x, int y) { return x >= Left && x < Left + Width && y >= Top && y < Top + Height; }

}  // namespace

void OverviewKeys(bool dialogRequested) {
  if (dialogRequested || !KeyPressed(KeyTab)) return;
  ConsumeKey(KeyTab);
  Editor.OverviewOn = !Editor.OverviewOn;
  if (Editor.OverviewOn) CancelMapDrag();
}

bool OverviewMouse(int x, int y, bool left) {
  if (!Editor.OverviewOn) return false;
  if (left && !Editor.LeftWasDown && OnOverview(x, y)) {
    // The clicked cell near the middle of the map view, as far as the clamps let it.
    Editor.MapScrollColumn = std::clamp((x - Left) / CellSize - MapViewColumns / 2, 0, MaxScrollColumn);
    Editor.MapScrollRow = std::clamp((y - Top) / CellSize - MapViewRows / 2, 0, MaxScrollRow);
    Editor.OverviewOn = false;
    Editor.ButtonsMustRise = true;  // the click that closed it paints nothing
  }
  return true;
}

void DrawOverview() {
  if (!Editor.OverviewOn) return;
  const Color dark = MakeColor(32, 32, 32), red = MakeColor(255, 0, 0), white = MakeColor(255, 255, 255);
  DrawRect(Left - 8, Top - 28, Left + Width + 8, Top + Height + 8, dark, 1);
  DrawRect(Left - 8, Top - 28, Left + Width + 8, Top + Height + 8, MakeColor(160, 160, 160), 0);
  DrawTextWithFont(Left, Top - 22, Text("tools.overview_title"), white, EditorFont14Edge, 0, 0);
  const uint8_t* cells = EditorStageSet.Maps + Editor.CurrentStage * CustomCells;
  for (int c = 0; c < CustomColumns; ++c) {
    for (int r = 0; r < CustomRows; ++r) {
      const int part = cells[c * CustomRows + r];
      DrawPictureRegionScaled(Left + CellSize * c, Top + CellSize * r, CellSize, CellSize, PartIconX(part),
                              PartIconY(part), 32, 32, ImgParts, 0);
    }
  }
  // The three by three screens, then the map view's part of the stage.
  for (int k = 0; k <= 3; ++k) {
    DrawLine(Left + 160 * k, Top, Left + 160 * k, Top + Height, red);
    DrawLine(Left, Top + 120 * k, Left + Width, Top + 120 * k, red);
  }
  const int viewX = Left + CellSize * Editor.MapScrollColumn, viewY = Top + CellSize * Editor.MapScrollRow;
  DrawRect(viewX, viewY, viewX + 160, viewY + 120, white, 0);
  DrawRect(viewX + 1, viewY + 1, viewX + 159, viewY + 119, white, 0);
  DrawRect(viewX - 1, viewY - 1, viewX + 161, viewY + 121, MakeColor(0, 0, 0), 0);
}
