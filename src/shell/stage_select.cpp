// Stage selects: the thirty built-in stages on a 6 x 5 grid (locked ones cannot be chosen), and the thirty
// stages of a loaded custom set.
#include <cstdint>

#include <algorithm>
#include <string>

#include "game/assets.h"
#include "game/records.h"
#include "game/savedata.h"
#include "game/state.h"
#include "game/texts.h"
#include "play/attempt.h"
#include "play/playstate.h"
#include "shell/menus.h"
#include "stage/custom_stage.h"
#include "stage/stagedata.h"

int StageSelectMessageOn = 0;
int StageSelectMessageTimer = 0;

namespace {

constexpr int StageCount = 30;
constexpr int GridColumns = 6;
constexpr int CellWidth = 90;
constexpr int CellHeight = 40;
constexpr int LockedLabelsY = 200;
constexpr int BuiltinCursorY = 400;
constexpr int CustomCursorY = 200;
constexpr int LockedMessageFrames = 80;

const int BuiltinStars[StageCount] = {2, 3, 2, 3, 2, 4, 4, 6, 3, 5, 6, 9, 6, 7, 5,
                                      6, 7, 6, 3, 5, 5, 7, 8, 6, 6, 7, 8, 9, 10, 1};

int CellX(int index) { return 50 + CellWidth * (index % GridColumns); }
int CellY(int index) { return 150 + CellHeight * (index / GridColumns); }
int SheetX(int index) { return CellWidth * (index % GridColumns); }
int SheetY(int index) { return CellHeight * (index / GridColumns); }

void DrawLabel(int index, int sourceY, GraphHandle sheet) {
  DrawPictureRegion(CellX(index), CellY(index), SheetX(index), sourceY, CellWidth, CellHeight, sheet, 1, 0);
}

// The four arrows are tested in this order, so several of them can move the cursor in one frame.
void MoveStageCursor() {
  if (KeyPressed(KeyLeft)) {
    PlaySoundEffect(SeCursor);
    CustomStageIndex -= 1;
    ConsumeKey(KeyLeft);
  }
  if (KeyPressed(KeyRight)) {
    PlaySoundEffect(SeCursor);
    CustomStageIndex += 1;
    ConsumeKey(KeyRight);
  }
  if (KeyPressed(KeyUp)) {
    PlaySoundEffect(SeCursor);
    CustomStageIndex -= GridColumns;
    ConsumeKey(KeyUp);
  }
  if (KeyPressed(KeyDown)) {
    PlaySoundEffect(SeCursor);
    CustomStageIndex += GridColumns;
    ConsumeKey(KeyDown);
  }
}

// Up from the top row lands in the same column of the bottom row; Left from stage 1 lands on stage 30.
void WrapStageCursor() {
  if (CustomStageIndex < 0) CustomStageIndex += StageCount;
  if (CustomStageIndex > StageCount - 1) CustomStageIndex -= StageCount;
}

// A custom stage without a start point or a goal cannot be played: its label is dimmed and crossed in red, so
// that the player sees at once which stages of a set are ready.
void MarkUnreadyCustomStages() {
  for (int i = 0; i < StageCount; ++i) {
    if (CustomStageReady(i)) continue;
    SetBlendMode(BlendAlpha, 160);
    DrawRect(CellX(i), CellY(i), CellX(i) + CellWidth, CellY(i) + CellHeight, MakeColor(0, 0, 0), 1);
    SetBlendMode(BlendNone, 0);
    DrawTextAt(CellX(i) + CellWidth - 22, CellY(i) + 2, u"×", MakeColor(255, 64, 32), Font20Edge);
  }
}

// A cleared stage gets a green badge with a white tick in its label's top right corner, over the cursor frame.
void MarkClearedStage(int index) {
  const int x = CellX(index) + CellWidth - 21, y = CellY(index) + 3;
  DrawRect(x, y, x + 17, y + 17, MakeColor(16, 48, 24), 1);
  DrawRect(x + 1, y + 1, x + 16, y + 16, MakeColor(40, 170, 70), 1);
  const Color white = MakeColor(255, 255, 255);
  for (int t = 0; t < 2; ++t) {
    DrawLine(x + 4 + t, y + 8, x + 7 + t, y + 12, white);
    DrawLine(x + 7 + t, y + 12, x + 13 + t, y + 4, white);
  }
}

// Marks every cleared stage of the screen.
void MarkClearedStages(bool (*cleared)(int index)) {
  for (int i = 0; i < StageCount; ++i)
    if (cleared(i)) MarkClearedStage(i);
}

bool BuiltinStageCleared(int i) { return StageUnlocked[i] == 1 && FindRecord(BuiltinRecordKey(i + 1)) != nullptr; }
bool CustomStageCleared(int i) { return CustomStageReady(i) && FindRecord(CustomRecordKey(i)) != nullptr; }

// The record of the stage under the cursor, in the strip between the screen's title and the grid.
void DrawRecordLine(const RecordKey& key) {
  std::u16string line = Text("records.select_none");
  if (const StageRecord* r = FindRecord(key)) {
    line = FormatTextV(Text("records.select"), RecordTimeText(r->BestFrames).c_str(),
                       static_cast<int>(std::min<int64_t>(r->BestDeaths, 999999999)),
                       static_cast<int>(std::min<int64_t>(r->Clears, 999999999)));
  }
  DrawTextAt(22, 110, line.c_str(), MakeColor(255, 255, 255), Font20Edge);
}

void DrawStars(int count) {
  for (int k = 0; k < count; ++k) DrawTextAt(166 + 43 * k, 350, u"★", MakeColor(255, 160, 0), Font32);
}

}  // namespace

int StageStars(int index) { return index >= 0 && index < StageCount ? BuiltinStars[index] : 0; }

int CustomStageStars(int index) {
  if (index < 0 || index >= StageCount) return 0;
  int32_t difficulty = CustomDifficulty[index];
  if (difficulty < 1) return 1;
  if (difficulty > 10) return 10;
  return difficulty;
}

void UpdateBuiltinStageSelect() {
  const Color white = MakeColor(255, 255, 255);
  DrawPicture(0, 0, ImgStageSelectBg, 0);
  for (int i = 0; i < StageCount; ++i) {
    if (StageUnlocked[i] == 1) DrawLabel(i, SheetY(i), ImgStageSelectObj);
    else if (StageUnlocked[i] == 0) DrawLabel(i, LockedLabelsY + SheetY(i), ImgStageSelectObj);
  }
  if (FadeActive == 0) {
    MoveStageCursor();
    // Enter acts on the cell the cursor has just moved to, never on an index outside the grid (Left and
    // Enter in one frame on stage 1 would otherwise read before StageUnlocked).
    WrapStageCursor();
    if (KeyPressed(KeyEnter) && StageSelectMessageOn == 0) {
      PlaySoundEffect(SeConfirm);
      if (StageUnlocked[CustomStageIndex] == 1) {
        SelectedStage = CustomStageIndex + 1;
        SceneId = SceneStartBuiltinStage;
      } else if (StageUnlocked[CustomStageIndex] == 0) {
        StageSelectMessageOn = 1;
        StageSelectMessageTimer = LockedMessageFrames;
      }
      ConsumeKey(KeyEnter);
    }
    if (KeyPressed(KeyX)) {
      PlaySoundEffect(SeConfirm);
      SceneId = SceneMainMenu;
      ConsumeKey(KeyX);
    }
  }
  WrapStageCursor();
  DrawPictureRegion(CellX(CustomStageIndex), CellY(CustomStageIndex), 0, BuiltinCursorY, CellWidth, CellHeight,
                    ImgStageSelectObj, 1, 0);
  MarkClearedStages(BuiltinStageCleared);
  DrawTextAt(22, 390, Text("select.hint.move"), white, Font32);
  if (StageSelectMessageOn == 0) {
    DrawTextAt(22, 430, Text("select.hint.enter"), white, Font32);
  } else {
    DrawTextAt(22, 430, Text("select.locked"), MakeColor(255, 64, 32), Font32);
    StageSelectMessageTimer -= 1;
    if (StageSelectMessageTimer < 1) StageSelectMessageOn = 0;
  }
  DrawTextAt(22, 350, Text("select.difficulty"), white, Font32);
  if (StageUnlocked[CustomStageIndex] == 1) {
    DrawRecordLine(BuiltinRecordKey(CustomStageIndex + 1));
    DrawStars(StageStars(CustomStageIndex));
  } else {
    for (int k = 0; k < 4; ++k) DrawTextAt(166 + 43 * k, 350, u"？", MakeColor(255, 160, 0), Font32);
  }
}

void UpdateCustomStageSelect() {
  const Color white = MakeColor(255, 255, 255);
  DrawPicture(0, 0, ImgStageSelectBg, 0);
  for (int i = 0; i < StageCount; ++i) DrawLabel(i, SheetY(i), ImgStageSelectObj2);
  MarkUnreadyCustomStages();
  if (FadeActive == 0) {
    MoveStageCursor();
    WrapStageCursor();
    if (KeyPressed(KeyEnter)) {
      PlaySoundEffect(SeConfirm);
      // A whole number 0..29 from one 32-bit draw, then 1..30.
      BackgroundNo = static_cast<int>((static_cast<uint64_t>(Random()) * 30) >> 32) + 1;
      SceneId = SceneStartCustomStage;
      ConsumeKey(KeyEnter);
    }
    if (KeyPressed(KeyX)) {
      PlaySoundEffect(SeConfirm);
      Play.PlaySource = 0;
      SceneId = SceneMainMenu;
      ConsumeKey(KeyX);
    }
  }
  WrapStageCursor();
  DrawPictureRegion(CellX(CustomStageIndex), CellY(CustomStageIndex), 0, CustomCursorY, CellWidth, CellHeight,
                    ImgStageSelectObj2, 1, 0);
  MarkClearedStages(CustomStageCleared);
  DrawTextAt(22, 390, Text("select.hint.move"), white, Font32);
  DrawTextAt(22, 430, Text("select.hint.enter"), white, Font32);
  DrawTextAt(22, 350, Text("select.difficulty"), white, Font32);
  DrawStars(CustomStageStars(CustomStageIndex));
  if (CustomStageReady(CustomStageIndex)) DrawRecordLine(CustomRecordKey(CustomStageIndex));
}
