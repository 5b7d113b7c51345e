// Filling, copying and pasting rectangles of cells of the editor's set.
#include "editor/cell_blocks.h"

#include <algorithm>

namespace {

// Stages lie one after another, each column-major: for stage 1, column 2, row 3 the index is (1 *
// CustomColumns + 2) * CustomRows + 3. Nothing here checks the range.
uint8_t* CellOf(StageSet* set, int stage, int column, int row) {
  return &set->Maps[(stage * CustomColumns + column) * CustomRows + row];
}

bool OnStage(int column, int row) { return column >= 0 && column < CustomColumns && row >= 0 && row < CustomRows; }

}  // namespace

// Each side is clamped on its own, so a rectangle wholly past an edge shrinks to the edge row or
// column: c1 = -5, c2 = -2 gives Left = Right = 0.
CellRect CellRectBetween(int c1, int r1, int c2, int r2) {
  CellRect rect;
  rect.Left = std::clamp(std::min(c1, c2), 0, CustomColumns - 1);
  rect.Right = std::clamp(std::max(c1, c2), 0, CustomColumns - 1);
  rect.Top = std::clamp(std::min(r1, r2), 0, CustomRows - 1);
  rect.Bottom = std::clamp(std::max(r1, r2), 0, CustomRows - 1);
  return rect;
}

CellRect WholeStageRect() { return CellRectBetween(0, 0, CustomColumns - 1, CustomRows - 1); }

bool FillCells(StageSet* set, int stage, const CellRect& rect, uint8_t part) {
  bool changed = false;
  for (int c = rect.Left; c <= rect.Right; ++c) {
    for (int r = rect.Top; r <= rect.Bottom; ++r) {
      // Guards rectangles not made by CellRectBetween.
      if (!OnStage(c, r)) continue;
      uint8_t* cell = CellOf(set, stage, c, r);
      // Every cell is still written; the flag only records whether any differed.
      changed = changed || *cell != part;
      *cell = part;
    }
  }
  return changed;
}

CellBlock CopyCells(const StageSet& set, int stage, const CellRect& rect) {
  CellBlock block;
  if (rect.Empty()) return block;
  // Cut again so that the column reads below stay inside the stage.
  const CellRect cut = CellRectBetween(rect.Left, rect.Top, rect.Right, rect.Bottom);
  block.Columns = cut.Columns();
  block.Rows = cut.Rows();
  block.WholeStage = block.Columns == CustomColumns && block.Rows == CustomRows;
  for (int c = cut.Left; c <= cut.Right; ++c) {
    // A column's rows are contiguous, so one insert takes the whole run.
    const uint8_t* column = &set.Maps[(stage * CustomColumns + c) * CustomRows + cut.Top];
    block.Cells.insert(block.Cells.end(), column, column + block.Rows);
  }
  return block;
}

bool PasteCells(StageSet* set, int stage, int column, int row, const CellBlock& block) {
  bool changed = false;
  for (int c = 0; c < block.Columns; ++c) {
    for (int r = 0; r < block.Rows; ++r) {
      if (!OnStage(column + c, row + r)) continue;
      uint8_t* cell = CellOf(set, stage, column + c, row + r);
      // Same column-major layout that CopyCells builds.
      const uint8_t part = block.Cells[static_cast<size_t>(c) * block.Rows + r];
      changed = changed || *cell != part;
      *cell = part;
    }
  }
  return changed;
}
