// Rectangles of cells in one stage of the editor's set: filled with one part, copied out, pasted back (also
// into another stage). Cells that would fall outside the stage are dropped.
#pragma once

#include <cstdint>
#include <vector>

#include "stage/stageset.h"

// A rectangle of cells, its corners included.
struct CellRect {
  int Left = 0, Top = 0, Right = -1, Bottom = -1;
  bool Empty() const { return Right < Left || Bottom < Top; }
  int Columns() const { return Empty() ? 0 : Right - Left + 1; }
  int Rows() const { return Empty() ? 0 : Bottom - Top + 1; }
};

// Cells copied from a stage, column-major like the stages themselves.
struct CellBlock {
  int Columns = 0, Rows = 0;
  bool WholeStage = false;  // a copy of a whole stage is pasted at cell (0, 0), wherever the pointer is
  std::vector<uint8_t> Cells;
  bool Empty() const { return Cells.empty(); }
};

// The rectangle with corners (c1, r1) and (c2, r2) in any order, cut to the stage.
CellRect CellRectBetween(int c1, int r1, int c2, int r2);
CellRect WholeStageRect();
// Each returns true when a cell of the set changed.
bool FillCells(StageSet* set, int stage, const CellRect& rect, uint8_t part);
CellBlock CopyCells(const StageSet& set, int stage, const CellRect& rect);
// The block's top-left cell lands on (column, row); its cells past the stage's right and bottom edges (or
// left and top, for a place off the stage) are dropped.
bool PasteCells(StageSet* set, int stage, int column, int row, const CellBlock& block);
