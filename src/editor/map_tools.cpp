// The map tools beside placing one cell at a time: Shift + drag fills a rectangle with a button's part,
// Ctrl + drag selects one, which Ctrl+C copies, Ctrl+X cuts and Delete empties; Ctrl+V shows the copied cells
// as a stamp under the pointer that each left click pastes (also into another stage); a middle click picks the
// part under the pointer; the wheel scrolls. Each change is one undo step: the history sees the set change
// while no button is held.
#include <algorithm>

#include "editor/cell_blocks.h"
#include "editor/editor.h"
#include "game/assets.h"
#include "game/state.h"
#include "game/texts.h"
#include "media/media.h"
#include "stage/catalogue.h"
#include "stage/stageset.h"

namespace {

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool TakePress(int key) {
  if (!KeyPressed(key)) return false;
  ConsumeKey(key);
  return true;
}

bool SelectionHere() { return !Editor.Selection.Empty() && Editor.SelectionStage == Editor.CurrentStage; }

void ConfirmSize(const char* text, int columns, int rows) {
  ShowEditorConfirmation(FormatTextV(Text(text), columns, rows));
}

// Where the stamp's top-left cell lies now: at the pointer's cell, a whole stage at (0, 0). false when the
// pointer is off the map view.
bool StampCell(int x, int y, int* column, int* row) {
  if (!InMapView(x, y)) return false;
  if (Editor.Clipboard.WholeStage) {
    *column = *row = 0;
  } else {
    CellUnderPointer(x, y, column, row);
  }
  return true;
}

void PasteStamp(int x, int y) {
  int column = 0, row = 0;
  if (!StampCell(x, y, &column, &row)) return;
  if (PasteCells(&EditorStageSet, Editor.CurrentStage, column, row, Editor.Clipboard)) MarkEditorSetChanged();
  ConfirmSize("tools.pasted", Editor.Clipboard.Columns, Editor.Clipboard.Rows);
}

void BeginDrag(int kind, int x, int y) {
  Editor.MapDrag = kind;
  CellUnderPointer(x, y, &Editor.DragColumn, &Editor.DragRow);
  Editor.DragEndColumn = Editor.DragColumn;
  Editor.DragEndRow = Editor.DragRow;
}

void FinishDrag() {
  const CellRect rect = CellRectBetween(Editor.DragColumn, Editor.DragRow, Editor.DragEndColumn, Editor.DragEndRow);
  const int kind = Editor.MapDrag;
  Editor.MapDrag = MapDragNone;
  if (kind == MapDragSelect) {
    Editor.Selection = rect;
    Editor.SelectionStage = Editor.CurrentStage;
    return;
  }
  const int part = kind == MapDragFillRight ? Editor.RightPart : Editor.LeftPart;
  if (FillCells(&EditorStageSet, Editor.CurrentStage, rect, static_cast<uint8_t>(part))) MarkEditorSetChanged();
}

// The part under the pointer becomes a button's pick, and the palette shows it if it did not.
void PickFromMap(int x, int y, bool forRight) {
  int column = 0, row = 0;
  CellUnderPointer(x, y, &column, &row);
  const int part = EditorStageSet.Maps[(Editor.CurrentStage * CustomColumns + column) * CustomRows + row];
  (forRight ? Editor.RightPart : Editor.LeftPart) = part;
  const int first = 16 * Editor.PaletteScroll;
  if (part < first || part > first + 31) Editor.PaletteScroll = std::min(part / 16, MaxPaletteScroll);
}

bool CopySelection(const char* done) {
  if (!SelectionHere()) return false;
  Editor.Clipboard = CopyCells(EditorStageSet, Editor.CurrentStage, Editor.Selection);
  ConfirmSize(done, Editor.Selection.Columns(), Editor.Selection.Rows());
  return true;
}

void EmptySelection() {
  if (FillCells(&EditorStageSet, Editor.CurrentStage, Editor.Selection, Empty)) MarkEditorSetChanged();
}

// Pixels of a cell's corner in the map view.
int CellX(int column) { return MapViewLeft + 32 * (column - Editor.MapScrollColumn); }
int CellY(int row) { return 32 * (row - Editor.MapScrollRow); }

bool CellInView(int column, int row) {
  return column >= Editor.MapScrollColumn && column < Editor.MapScrollColumn + MapViewColumns &&
         row >= Editor.MapScrollRow && row < Editor.MapScrollRow + MapViewRows;
}

// A frame two pixels wide, dark outside and light inside, seen on any part.
void Frame(const CellRect& rect, Color light) {
  const int x1 = CellX(rect.Left), y1 = CellY(rect.Top), x2 = CellX(rect.Right + 1), y2 = CellY(rect.Bottom + 1);
  DrawRect(x1 - 1, y1 - 1, x2 + 1, y2 + 1, MakeColor(0, 0, 0), 0);
  DrawRect(x1, y1, x2, y2, light, 0);
  DrawRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, light, 0);
}

void TranslucentIcon(int column, int row, int part) {
  if (CellInView(column, row))
    DrawPictureRegion(CellX(column), CellY(row), PartIconX(part), PartIconY(part), 32, 32, ImgParts, 0, 0);
}

void DrawDragPreview() {
  const CellRect rect = CellRectBetween(Editor.DragColumn, Editor.DragRow, Editor.DragEndColumn, Editor.DragEndRow);
  if (Editor.MapDrag == MapDragSelect) {
    Frame(rect, MakeColor(255, 255, 255));
    return;
  }
  const bool right = Editor.MapDrag == MapDragFillRight;
  SetBlendMode(BlendAlpha, 144);
  for (int c = rect.Left; c <= rect.Right; ++c)
    for (int r = rect.Top; r <= rect.Bottom; ++r) TranslucentIcon(c, r, right ? Editor.RightPart : Editor.LeftPart);
  SetBlendMode(BlendNone, 0);
  Frame(rect, right ? MakeColor(127, 127, 255) : MakeColor(255, 127, 127));
}

void DrawStamp() {
  int x = 0, y = 0, column = 0, row = 0;
  GetMousePosition(&x, &y);
  if (!StampCell(x, y, &column, &row)) return;
  const CellBlock& block = Editor.Clipboard;
  SetBlendMode(BlendAlpha, 160);
  for (int c = 0; c < block.Columns; ++c) {
    for (int r = 0; r < block.Rows; ++r) {
      if (column + c >= CustomColumns || row + r >= CustomRows) continue;
      TranslucentIcon(column + c, row + r, block.Cells[static_cast<size_t>(c) * block.Rows + r]);
    }
  }
  SetBlendMode(BlendNone, 0);
  Frame(CellRectBetween(column, row, column + block.Columns - 1, row + block.Rows - 1), MakeColor(127, 255, 127));
}

}  // namespace

bool InMapView(int x, int y) { return x >= MapViewLeft && x <= 799 && y >= 0 && y <= 479; }

void CellUnderPointer(int x, int y, int* column, int* row) {
  *column = Editor.MapScrollColumn + FloorDiv(x - MapViewLeft, 32);
  *row = Editor.MapScrollRow + FloorDiv(y, 32);
  *column = std::clamp(*column, 0, CustomColumns - 1);
  *row = std::clamp(*row, 0, CustomRows - 1);
}

bool MapToolsMouse(int x, int y, bool left, bool right, bool middle) {
  const bool leftPress = left && !Editor.LeftWasDown, rightPress = right && !Editor.RightWasDown,
             middlePress = middle && !Editor.MiddleWasDown;
  if (Editor.ButtonsMustRise) {
    if (left || right) return false;
    Editor.ButtonsMustRise = false;
  }
  // A rectangle follows the pointer (the map may scroll meanwhile) and is filled or selected where its button
  // is let go; the frame of a quick click that shows the button up already is that place too.
  if (Editor.MapDrag != MapDragNone) {
    CellUnderPointer(x, y, &Editor.DragEndColumn, &Editor.DragEndRow);
    if (!(Editor.MapDrag == MapDragFillRight ? right : left)) FinishDrag();
    return false;
  }
  if (middlePress && InMapView(x, y)) PickFromMap(x, y, ShiftHeld());
  if (Editor.StampOn) {
    if (rightPress) {
      Editor.StampOn = false;
      Editor.ButtonsMustRise = true;
    } else if (leftPress) {
      PasteStamp(x, y);
    }
    return false;
  }
  if (!InMapView(x, y)) return true;
  if (leftPress && (CtrlHeld() || ShiftHeld())) {
    BeginDrag(CtrlHeld() ? MapDragSelect : MapDragFillLeft, x, y);
    return false;
  }
  if (rightPress && ShiftHeld() && !CtrlHeld()) {
    BeginDrag(MapDragFillRight, x, y);
    return false;
  }
  return true;
}

void CancelMapDrag() { Editor.MapDrag = MapDragNone; }

void MapToolKeys(bool dialogRequested) {
  if (dialogRequested) return;
  if (CtrlHeld()) {
    if (TakePress(KeyA)) {
      Editor.Selection = WholeStageRect();
      Editor.SelectionStage = Editor.CurrentStage;
    }
    if (TakePress(KeyC)) CopySelection("tools.copied");
    if (TakePress(KeyX) && CopySelection("tools.cut")) EmptySelection();
    if (TakePress(KeyV) && (Editor.StampOn || !Editor.Clipboard.Empty())) {
      Editor.StampOn = !Editor.StampOn;
      Editor.OverviewOn = false;
    }
  }
  if (TakePress(KeyDelete) && SelectionHere()) {
    EmptySelection();
    ConfirmSize("tools.deleted", Editor.Selection.Columns(), Editor.Selection.Rows());
  }
}

void ScrollWithWheel(int x, int y, int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  if (InMapView(x, y)) {
    (ShiftHeld() ? Editor.MapScrollColumn : Editor.MapScrollRow) += dy;
    Editor.MapScrollColumn += dx;
    Editor.MapScrollColumn = std::clamp(Editor.MapScrollColumn, 0, MaxScrollColumn);
    Editor.MapScrollRow = std::clamp(Editor.MapScrollRow, 0, MaxScrollRow);
  } else if (x >= 0 && x < MapViewLeft && y >= 0 && y < 600) {
    Editor.PaletteScroll = std::clamp(Editor.PaletteScroll + dy, 0, MaxPaletteScroll);
  }
}

void DrawMapTools() {
  if (SelectionHere()) Frame(Editor.Selection, MakeColor(255, 255, 255));
  if (Editor.MapDrag != MapDragNone) DrawDragPreview();
  if (Editor.StampOn) DrawStamp();
}
