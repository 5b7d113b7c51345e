// The editor screen: its input handling, the map view with its grid and screen frames, and the key legend.
#include <algorithm>

#include "editor/editor.h"
#include "editor/file_commands.h"
#include "game/assets.h"
#include "game/scenes.h"
#include "game/state.h"
#include "game/texts.h"
#include "media/media.h"
#include "stage/catalogue.h"
#include "stage/stageset.h"

namespace {

bool DialogRequested() { return Editor.SignboardEditState != 0 || Editor.DifficultyRequest != 0; }

uint8_t* CellOf(int stage, int column, int row) {
  return &EditorStageSet.Maps[(stage * CustomColumns + column) * CustomRows + row];
}

void PlacePart(int x, int y, int part) {
  if (!InMapView(x, y)) return;
  uint8_t* cell = CellOf(Editor.CurrentStage, Editor.MapScrollColumn + (x - MapViewLeft) / 32,
                         Editor.MapScrollRow + y / 32);
  if (*cell == part) return;
  *cell = static_cast<uint8_t>(part);
  MarkEditorSetChanged();
}

// Each arrow acts only once the repeat counter is above 3, so a held key scrolls every fourth frame.
void ScrollMapWithArrows() {
  struct Arrow {
    int key, dColumn, dRow;
  };
  static const Arrow Arrows[] = {{KeyLeft, -1, 0}, {KeyRight, 1, 0}, {KeyUp, 0, -1}, {KeyDown, 0, 1}};
  for (const Arrow& arrow : Arrows) {
    if (KeyState[arrow.key] == 1 && Editor.RepeatCounter > 3) {
      Editor.MapScrollColumn += arrow.dColumn;
      Editor.MapScrollRow += arrow.dRow;
      Editor.RepeatCounter = 0;
    }
  }
}

// A press acted on: marked so that no later handler of this frame acts on it again.
bool TakePress(int key) {
  if (!KeyPressed(key)) return false;
  ConsumeKey(key);
  return true;
}

void DialogAndExitKeys() {
  static const int SignboardKeys[] = {KeyF5, KeyF6, KeyF7, KeyF8};
  for (int s = 0; s < 4; ++s) {
    if (KeyPressed(SignboardKeys[s]) && !DialogRequested()) {
      ConsumeKey(SignboardKeys[s]);
      Editor.SignboardEditState = s + 1;
    }
  }
  if (KeyPressed(KeyF9) && !DialogRequested()) {
    ConsumeKey(KeyF9);
    Editor.DifficultyRequest = 1;
  }
  if (KeyPressed(KeyF11) && !DialogRequested()) {
    ConsumeKey(KeyF11);
    AutosaveNow();
    SceneId = SceneCloseEditor;
  }
}

// With Ctrl held, Z and X belong to undo and redo.
void StageKeys() {
  if (CtrlHeld()) return;
  if (TakePress(KeyZ)) --Editor.CurrentStage;
  if (TakePress(KeyX)) ++Editor.CurrentStage;
  Editor.CurrentStage = std::clamp(Editor.CurrentStage, 0, CustomStageCount - 1);
}

void FileAndHelpKeys() {
  if (TakePress(KeyF4)) EditorCommands.Save();
  if (CtrlHeld() && TakePress(KeyS)) EditorCommands.SaveAgain();
  if (TakePress(KeyF3) && EditorCommands.Open() == 0) MarkEditorSetChanged();
  if (TakePress(KeyF1)) EditorCommands.Help();
}

void AdditionKeys() {
  if (!DialogRequested() && TakePress(KeyF12)) Editor.TrapOverlayOn = !Editor.TrapOverlayOn;
  ClearCheckKeys(DialogRequested());
  OverviewKeys(DialogRequested());
}

// The mouse's part of the input handling, only while no dialog is requested and the cooldown has run out.
void HandleMouse(int x, int y, int buttons, int wheelX, int wheelY) {
  const bool left = (buttons & 1) != 0, right = (buttons & 2) != 0, middle = (buttons & 4) != 0;
  ScrollPalette(x, y, left);
  Editor.PaletteScroll = std::clamp(Editor.PaletteScroll, 0, MaxPaletteScroll);
  // A rectangle dragged from the map over the palette keeps the part it began with.
  if (Editor.MapDrag == MapDragNone) PickPaletteParts(x, y, left, right);
  if (left && !Editor.LeftWasDown) ClickWarningStrip(x, y);
  // The overview and the map tools take the presses that are theirs; the rest place parts as they always did.
  if (!OverviewMouse(x, y, left) && MapToolsMouse(x, y, left, right, middle)) {
    if (left) PlacePart(x, y, Editor.LeftPart);
    if (right) PlacePart(x, y, Editor.RightPart);
  }
  ScrollMapWithArrows();
  ScrollWithWheel(x, y, wheelX, wheelY);
}

}  // namespace

EditorKeyCommands EditorCommands = {SaveEditorSet, OpenIntoEditorSet, OpenEditorHelp, SaveEditorSetAgain};

void EditorInput() {
  Editor.PaletteArrowHighlight = 0;
  int x = 0, y = 0;
  GetMousePosition(&x, &y);
  int buttons = GetMouseButtons();
  // Notches turned while the mouse is not heard (a dialog, the cooldown) are dropped, not saved up.
  int wheelX = 0, wheelY = 0;
  TakeMouseWheel(&wheelX, &wheelY);
  bool left = (buttons & 1) != 0, right = (buttons & 2) != 0;
  WatchEditorEdits(left || right, DialogRequested());
  if (!DialogRequested() && Editor.InputCooldown <= 0) HandleMouse(x, y, buttons, wheelX, wheelY);
  else CancelMapDrag();
  Editor.MapScrollColumn = std::clamp(Editor.MapScrollColumn, 0, MaxScrollColumn);
  Editor.MapScrollRow = std::clamp(Editor.MapScrollRow, 0, MaxScrollRow);
  DialogAndExitKeys();
  HistoryKeys(DialogRequested());
  MapToolKeys(DialogRequested());
  StageKeys();
  FileAndHelpKeys();
  AdditionKeys();
  Editor.RepeatCounter = std::min(Editor.RepeatCounter + 1, 31);
  if (!DialogRequested()) Editor.InputCooldown = std::max(Editor.InputCooldown - 1, 0);
  Editor.LeftWasDown = left;
  Editor.RightWasDown = right;
  Editor.MiddleWasDown = (buttons & 4) != 0;
  AutosaveTick();
  // Last, since it leaves the editor: the map, scroll and picks of this frame are what test play returns to.
  TestPlayKeys(DialogRequested(), x, y);
}

void DrawEditorMap() {
  for (int c = 0; c < MapViewColumns; ++c) {
    for (int r = 0; r < MapViewRows; ++r) {
      int part = *CellOf(Editor.CurrentStage, Editor.MapScrollColumn + c, Editor.MapScrollRow + r);
      DrawPictureRegion(MapViewLeft + 32 * c, 32 * r, PartIconX(part), PartIconY(part), 32, 32, ImgParts, 0, 0);
    }
  }
}

// The grey cell grid, then a red frame two pixels wide inside each of the map's three by three screens.
void DrawEditorGrid() {
  Color grey = MakeColor(128, 128, 128);
  for (int y = 0; y <= 480; y += 32) DrawLine(MapViewLeft, y, 800, y, grey);
  for (int x = MapViewLeft; x <= 800; x += 32) DrawLine(x, 0, x, 480, grey);
  Color red = MakeColor(255, 0, 0);
  for (int sc = 0; sc < 3; ++sc) {
    for (int sr = 0; sr < 3; ++sr) {
      int left = MapViewLeft + 32 * (20 * sc - Editor.MapScrollColumn);
      int top = 32 * (15 * sr - Editor.MapScrollRow);
      DrawRect(left, top, left + 640, top + 480, red, 0);
      DrawRect(left + 1, top, left + 639, top + 480, red, 0);
      DrawRect(left, top + 1, left + 640, top + 479, red, 0);
      DrawRect(left + 1, top + 1, left + 639, top + 479, red, 0);
    }
  }
}

// The marks over the map come first, so that the panels cover what spills over the map view's edges.
void DrawEditorPanels() {
  DrawMapMarks();
  DrawMapTools();
  DrawOverview();
  DrawEditorNotice();
  DrawEditorConfirmation();
  DrawAutosaveWarning();
  DrawPalettePanel();
  DrawLegendPanel();
  DrawWarningStrip();
  DrawClearCheckStatus();
}

void DrawLegendPanel() {
  struct LegendLine {
    int x, y;
    const char* text;  // text key
  };
  static const LegendLine Lines[] = {
      {164, 484, "editor.legend.click"}, {164, 502, "editor.legend.scroll"},
      {164, 520, "editor.legend.signs"},    {164, 538, "editor.legend.difficulty"},
      {164, 556, "editor.legend.leave"},   {470, 484, "editor.legend.previous"},
      {470, 502, "editor.legend.next"},         {470, 520, "editor.legend.open"},
      {470, 538, "editor.legend.save"},    {470, 556, "editor.legend.help"},
  };
  DrawRect(160, 480, 800, 600, MakeColor(80, 80, 80), 1);
  Color white = MakeColor(255, 255, 255);
  for (const LegendLine& line : Lines) DrawTextWithFont(line.x, line.y, Text(line.text), white, EditorFont14Edge, 0, 0);
  DrawFormattedTextWithFont(470, 574, MakeColor(127, 255, 127), EditorFont14Edge,
                            Text("editor.legend.stage"), Editor.CurrentStage + 1);
}
