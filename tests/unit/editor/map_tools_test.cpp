// The map tools driven as a user drives them, by key and mouse states without a window: Shift-drag fills,
// Ctrl-drag selections with copy, cut, Delete and the pasting stamp, the middle-click pick, the wheel and the
// overview. Every change must be one undo step and reach the autosave.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "editor/undo.h"
#include "editor_fixture.h"
#include "stage/catalogue.h"

namespace {

// Pixels of the middle of a cell in the map view at the current scroll.
int PX(int column) { return MapViewLeft + 32 * (column - Editor.MapScrollColumn) + 16; }
int PY(int row) { return 32 * (row - Editor.MapScrollRow) + 16; }

class MapToolsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ResetEditorHistory(EditorStageSet);
  }
  // A press at (x1, y1) with the keys held, a move half way and to (x2, y2), the release there, and a quiet
  // frame in which the history sees the change.
  static void Drag(int buttons, std::initializer_list<int> held, int x1, int y1, int x2, int y2) {
    Frame(held, x1, y1, buttons);
    Frame(held, (x1 + x2) / 2, (y1 + y2) / 2, buttons);
    Frame(held, x2, y2, buttons);
    Frame(held, x2, y2, NoButton);
    Frame({}, x2, y2, NoButton);
  }
  static void Click(int x, int y, int buttons = LeftButton, std::initializer_list<int> held = {}) {
    Frame(held, x, y, buttons);
    Frame(held, x, y, NoButton);
    Frame({}, x, y, NoButton);
  }
  static void Chord(std::initializer_list<int> keys) {
    Frame(keys);
    Frame({});
  }
  static std::vector<uint8_t> StageCells(int stage) {
    const uint8_t* first = EditorStageSet.Maps + stage * CustomCells;
    return std::vector<uint8_t>(first, first + CustomCells);
  }
  // A stage with a different part in every cell (ids 1..250), so that a cell put in the wrong place shows.
  static void Pattern(int stage) {
    for (int c = 0; c < CustomColumns; ++c)
      for (int r = 0; r < CustomRows; ++r)
        EditorStageSet.Maps[(stage * CustomColumns + c) * CustomRows + r] = static_cast<uint8_t>(1 + (c * 7 + r * 3) % 250);
  }
  static void Select(int c1, int r1, int c2, int r2) { Drag(LeftButton, {KeyLeftCtrl}, PX(c1), PY(r1), PX(c2), PY(r2)); }
  static int CellsHolding(int stage, int part) {
    int n = 0;
    for (int i = 0; i < CustomCells; ++i) n += EditorStageSet.Maps[stage * CustomCells + i] == part;
    return n;
  }
};

TEST_F(MapToolsTest, ShiftDragFillsTheRectangleWithThatButtonsPartOnRelease) {
  struct Case {
    const char* what;
    int buttons;
    int scrollColumn, scrollRow;
    int x1, y1, x2, y2;  // pixels
    int left, top, right, bottom;  // the cells expected filled
  };
  // Scroll (5, 3): the cell under pixel (x, y) of the map view is (5 + (x - 160) / 32, 3 + y / 32).
  const Case cases[] = {
      {"left, down and right", LeftButton, 5, 3, 200, 40, 300, 120, 6, 4, 9, 6},
      {"left, up and left", LeftButton, 5, 3, 300, 120, 200, 40, 6, 4, 9, 6},
      {"right, up and right", RightButton, 5, 3, 200, 120, 300, 40, 6, 4, 9, 6},
      {"right, down and left", RightButton, 5, 3, 300, 40, 200, 120, 6, 4, 9, 6},
      {"a click fills one cell", LeftButton, 5, 3, 200, 40, 200, 40, 6, 4, 6, 4},
      {"released over the palette: cut at column 0", LeftButton, 0, 0, 200, 40, 10, 100, 0, 1, 1, 3},
      {"released over the legend at the last rows: cut at row 44", RightButton, 40, 30, 790, 400, 700, 599, 56, 42,
       59, 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetEditor();
    ResetEditorHistory(EditorStageSet);
    Editor.MapScrollColumn = c.scrollColumn;
    Editor.MapScrollRow = c.scrollRow;
    Editor.CurrentStage = 2;
    Editor.RightPart = 2;
    const int part = c.buttons == LeftButton ? Editor.LeftPart : Editor.RightPart;
    Frame({KeyLeftShift}, c.x1, c.y1, c.buttons);
    Frame({KeyLeftShift}, c.x2, c.y2, c.buttons);
    EXPECT_EQ(CellsHolding(2, part), 0) << "nothing changes while dragging";
    Frame({KeyLeftShift}, c.x2, c.y2, NoButton);
    Frame({});
    const int want = (c.right - c.left + 1) * (c.bottom - c.top + 1);
    EXPECT_EQ(CellsHolding(2, part), want);
    EXPECT_EQ(Cell(2, c.left, c.top), part);
    EXPECT_EQ(Cell(2, c.right, c.bottom), part);
    EXPECT_EQ(UndoStepCount(), 1);
  }
}

TEST_F(MapToolsTest, PlainDragsStillPaintAndCtrlRightStillPlaces) {
  // Shift let go before the press: an ordinary stroke, cell by cell.
  Drag(LeftButton, {}, PX(1), PY(1), PX(4), PY(1));
  EXPECT_EQ(CellsHolding(0, Block), 3) << "the three cells the frames passed";
  Editor.RightPart = 2;
  Click(PX(8), PY(8), RightButton, {KeyLeftCtrl});
  EXPECT_EQ(Cell(0, 8, 8), 2);
}

TEST_F(MapToolsTest, SelectionCopiedIntoAnotherStageDropsWhatFallsPastItsEdges) {
  struct Case {
    const char* what;
    int column, row;  // the pointer's cell when pasting
  };
  const Case cases[] = {
      {"inside", 20, 10}, {"at the right edge", 58, 10}, {"at the bottom edge", 20, 43}, {"in the last cell", 59, 44}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetEditor();
    Pattern(3);
    Editor.CurrentStage = 3;
    Select(2, 5, 5, 7);  // 4 x 3 cells
    Chord({KeyLeftCtrl, KeyC});
    Press(KeyX);
    Press(KeyX);
    ASSERT_EQ(Editor.CurrentStage, 5);
    Editor.MapScrollColumn = std::min(c.column, MaxScrollColumn);
    Editor.MapScrollRow = std::min(c.row, MaxScrollRow);
    Chord({KeyRightCtrl, KeyV});
    Click(PX(c.column), PY(c.row));
    int placed = 0;
    for (int dc = 0; dc < 4; ++dc) {
      for (int dr = 0; dr < 3; ++dr) {
        if (c.column + dc >= CustomColumns || c.row + dr >= CustomRows) continue;
        EXPECT_EQ(Cell(5, c.column + dc, c.row + dr), Cell(3, 2 + dc, 5 + dr)) << dc << "," << dr;
        ++placed;
      }
    }
    EXPECT_EQ(CustomCells - CellsHolding(5, Empty), placed) << "no cell past an edge lands anywhere else";
    for (int t = 0; t < CustomStageCount; ++t) {
      if (t == 3 || t == 5) continue;
      EXPECT_EQ(CellsHolding(t, Empty), CustomCells) << "stage " << t;
    }
  }
}

TEST_F(MapToolsTest, WholeStageCopyPastesIdenticallyWhereverThePointerIs) {
  Pattern(0);
  ResetEditorHistory(EditorStageSet);
  Editor.MapScrollColumn = 17;
  Editor.MapScrollRow = 9;
  Chord({KeyLeftCtrl, KeyA});
  Chord({KeyLeftCtrl, KeyC});
  Press(KeyX);
  Editor.MapScrollColumn = 33;
  Editor.MapScrollRow = 21;
  Chord({KeyLeftCtrl, KeyV});
  Click(PX(45), PY(30));
  EXPECT_EQ(StageCells(1), StageCells(0));
  EXPECT_EQ(UndoStepCount(), 1);
}

// Fill, cut, Delete and paste: each one undo step that Ctrl+Z takes back (saying which stage) and Ctrl+Y
// brings again, each reaching the autosave.
TEST_F(MapToolsTest, EachChangeIsOneUndoStepAndIsAutosaved) {
  struct Case {
    const char* what;
    std::function<void()> prepare, act;
  };
  const Case cases[] = {
      {"Shift-drag fill", [] {}, [] { Drag(LeftButton, {KeyRightShift}, PX(1), PY(1), PX(6), PY(4)); }},
      {"cut", [] { Select(1, 1, 6, 4); }, [] { Chord({KeyLeftCtrl, KeyX}); }},
      {"Delete", [] { Select(1, 1, 6, 4); }, [] { Chord({KeyDelete}); }},
      {"paste", [] { Select(1, 1, 6, 4); Chord({KeyLeftCtrl, KeyC}); Chord({KeyLeftCtrl, KeyV}); },
       [] { Click(PX(10), PY(9)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetEditor();
    Pattern(0);
    ResetEditorHistory(EditorStageSet);
    c.prepare();
    AutosaveNow();
    std::filesystem::remove(AutosavePath());
    const std::vector<uint8_t> before = StageCells(0);
    c.act();
    const std::vector<uint8_t> after = StageCells(0);
    EXPECT_NE(after, before);
    EXPECT_EQ(UndoStepCount(), 1);
    AutosaveNow();
    EXPECT_TRUE(std::filesystem::exists(AutosavePath())) << "marked for the autosave";
    Press(KeyX);  // undone from another stage: the stage it changed is shown and named
    Chord({KeyLeftCtrl, KeyZ});
    EXPECT_EQ(StageCells(0), before);
    EXPECT_EQ(Editor.CurrentStage, 0);
    EXPECT_EQ(Editor.Confirmation, u"元に戻しました (ステージ1)");
    Chord({KeyLeftCtrl, KeyY});
    EXPECT_EQ(StageCells(0), after);
  }
}

TEST_F(MapToolsTest, CutAndDeleteEmptyTheSelectionOnlyCutCopies) {
  Pattern(0);
  Select(3, 3, 4, 4);
  const int corner = Cell(0, 3, 3);
  Chord({KeyDelete});
  EXPECT_EQ(CustomCells - CellsHolding(0, Empty), CustomCells - 4);
  Chord({KeyLeftCtrl, KeyV});
  EXPECT_FALSE(Editor.StampOn) << "Delete copied nothing";
  Pattern(0);
  Chord({KeyLeftCtrl, KeyX});
  EXPECT_EQ(Cell(0, 3, 3), Empty);
  EXPECT_EQ(Editor.CurrentStage, 0) << "Ctrl+X does not switch the stage";
  Chord({KeyLeftCtrl, KeyV});
  Click(PX(10), PY(10));
  EXPECT_EQ(Cell(0, 10, 10), corner);
  // The selection belongs to the stage it was made on: Delete on another stage empties nothing.
  Press(KeyX);
  Pattern(1);
  Chord({KeyDelete});
  EXPECT_EQ(CellsHolding(1, Empty), 0);
}

TEST_F(MapToolsTest, TheStampPastesOnEachClickUntilTheRightButtonOrCtrlV) {
  Pattern(0);
  Select(0, 0, 0, 0);
  Chord({KeyLeftCtrl, KeyC});
  const int part = Cell(0, 0, 0);
  Press(KeyX);
  Chord({KeyLeftCtrl, KeyV});
  ASSERT_TRUE(Editor.StampOn);
  Click(PX(2), PY(2));
  Click(PX(4), PY(2));
  Frame({KeyDown}, PX(6), PY(2));  // the arrows scroll under the stamp
  EXPECT_EQ(Editor.MapScrollRow, 1);
  Click(PX(6), PY(2));
  EXPECT_EQ(Cell(1, 2, 2), part);
  EXPECT_EQ(Cell(1, 4, 2), part);
  EXPECT_EQ(Cell(1, 6, 2), part) << "pasted at the pointer's cell after scrolling";
  EXPECT_EQ(CellsHolding(1, Block), 0) << "the left button's own part is never placed meanwhile";
  Click(PX(2), PY(2), 4);
  EXPECT_EQ(Editor.LeftPart, part) << "a middle click picks under the stamp too";
  EXPECT_TRUE(Editor.StampOn);
  Editor.LeftPart = Block;
  // The right button puts the stamp away and places nothing, also while it stays held.
  Editor.RightPart = 2;
  Frame({}, PX(8), PY(5), RightButton);
  Frame({}, PX(9), PY(5), RightButton);
  Frame({}, PX(9), PY(5), NoButton);
  EXPECT_FALSE(Editor.StampOn);
  EXPECT_EQ(CellsHolding(1, 2), 0);
  Click(PX(8), PY(5));
  EXPECT_EQ(Cell(1, 8, 5), Block) << "back to placing";
  Chord({KeyLeftCtrl, KeyV});
  Chord({KeyLeftCtrl, KeyV});
  EXPECT_FALSE(Editor.StampOn) << "Ctrl+V again";
}

TEST_F(MapToolsTest, MiddleClickPicksThePartUnderThePointer) {
  struct Case {
    const char* what;
    int part;
    bool shift;
    int scrollBefore, scrollAfter;
  };
  const Case cases[] = {
      {"left pick, page already showing it", 20, false, 0, 0},
      {"left pick, palette pages to it", 130, false, 0, 8},
      {"right pick with Shift", 77, true, 4, 4},
      {"the last part: the last page", 255, true, 0, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetEditor();
    Editor.PaletteScroll = c.scrollBefore;
    EditorStageSet.Maps[(0 * CustomColumns + 7) * CustomRows + 6] = static_cast<uint8_t>(c.part);
    if (c.shift) Click(PX(7), PY(6), 4, {KeyLeftShift});
    else Click(PX(7), PY(6), 4);
    EXPECT_EQ(c.shift ? Editor.RightPart : Editor.LeftPart, c.part);
    EXPECT_EQ(c.shift ? Editor.LeftPart : Editor.RightPart, c.shift ? Block : Empty);
    EXPECT_EQ(Editor.PaletteScroll, c.scrollAfter);
    EXPECT_EQ(Cell(0, 7, 6), c.part) << "the map is not changed";
  }
}

TEST_F(MapToolsTest, TheWheelScrollsWithinTheClamps) {
  struct Case {
    const char* what;
    int x, y;
    bool shift;
    int dx, dy;
    int column, row, palette;  // before
    int wantColumn, wantRow, wantPalette;
  };
  const Case cases[] = {
      {"three notches down over the map", 400, 200, false, 0, 3, 0, 0, 0, 0, 3, 0},
      {"up at row 1 stops at 0", 400, 200, false, 0, -3, 0, 1, 0, 0, 0, 0},
      {"down at row 29 stops at 30", 400, 200, false, 0, 5, 0, 29, 0, 0, 30, 0},
      {"Shift turns it into columns", 400, 200, true, 0, 2, 39, 4, 0, 40, 4, 0},
      {"a sideways wheel scrolls columns", 400, 200, false, -2, 0, 5, 4, 0, 3, 4, 0},
      {"over the palette: a page a notch", 60, 150, false, 0, 2, 0, 0, 13, 0, 0, 14},
      {"over the palette's help lines, up", 60, 450, false, 0, -1, 0, 0, 3, 0, 0, 2},
      {"over the legend: nothing", 400, 540, false, 0, 3, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetEditor();
    Editor.MapScrollColumn = c.column;
    Editor.MapScrollRow = c.row;
    Editor.PaletteScroll = c.palette;
    AddMouseWheel(c.dx, c.dy);
    if (c.shift) Frame({KeyLeftShift}, c.x, c.y);
    else Frame({}, c.x, c.y);
    EXPECT_EQ(Editor.MapScrollColumn, c.wantColumn);
    EXPECT_EQ(Editor.MapScrollRow, c.wantRow);
    EXPECT_EQ(Editor.PaletteScroll, c.wantPalette);
  }
  // During the cooldown after a dialog the notches are dropped, not saved up for later.
  ResetEditor();
  Editor.InputCooldown = 2;
  AddMouseWheel(0, 4);
  for (int f = 0; f < 4; ++f) Frame({}, 400, 200);
  EXPECT_EQ(Editor.MapScrollRow, 0);
}

TEST_F(MapToolsTest, OverviewClickScrollsThereAndClosesWithoutPainting) {
  Chord({KeyTab});
  ASSERT_TRUE(Editor.OverviewOn);
  // The overview's 480 x 360 pixels lie in the middle of the map view: cell (c, r) at (240 + 8c, 60 + 8r).
  Frame({}, 240 + 8 * 50 + 4, 60 + 8 * 40 + 4, LeftButton);
  Frame({}, 240 + 8 * 50 + 4, 60 + 8 * 40 + 4, LeftButton);
  Frame({}, 240 + 8 * 50 + 4, 60 + 8 * 40 + 4, NoButton);
  EXPECT_FALSE(Editor.OverviewOn);
  EXPECT_EQ(Editor.MapScrollColumn, 40);
  EXPECT_EQ(Editor.MapScrollRow, 30);
  EXPECT_EQ(CellsHolding(0, Block), 0) << "the click that closed it";
  Chord({KeyTab});
  Frame({}, 200, 450, LeftButton);  // on the map beside it while it is shown: nothing placed
  Frame({}, 200, 450, NoButton);
  EXPECT_EQ(CellsHolding(0, Block), 0);
  Frame({}, 240 + 8 * 12, 60 + 8 * 3, LeftButton);
  Frame({}, 240 + 8 * 12, 60 + 8 * 3, NoButton);
  EXPECT_EQ(Editor.MapScrollColumn, 2);
  EXPECT_EQ(Editor.MapScrollRow, 0);
  Chord({KeyTab});
  Chord({KeyTab});
  EXPECT_FALSE(Editor.OverviewOn) << "Tab again closes it";
}

}  // namespace
