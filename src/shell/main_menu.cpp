// Main menu: five items with a two-line description of the selected one.
#include "game/texts.h"
#include "game/assets.h"
#include "game/scenes.h"
#include "game/state.h"
#include "play/playstate.h"
#include "shell/menus.h"

// Shared with the options screen, which reads it as its row index. Choosing Options sets it to 0,
// and leaving options sets it to 3, so the main menu reopens on Options.
int MenuCursor = 0;

namespace {

// One menu row: its label key, its y, and up to two help-line keys drawn above the list while it
// is selected.
struct MenuItem {
  const char* Label;  // text keys
  int Y;
  const char* Description[2];  // nullptr: no second line
};

constexpr int MenuItemCount = 5;
// The Y values run 200 to 360, 40 apart, matching the arrow line at 200 + 40 * MenuCursor; moving
// a row means changing both.
const MenuItem MenuItems[MenuItemCount] = {
    {"menu.start", 200, {"menu.start.help1", "menu.start.help2"}},
    {"menu.load", 240, {"menu.load.help1", "menu.load.help2"}},
    {"menu.editor", 280, {"menu.editor.help1", nullptr}},
    {"menu.options", 320, {"menu.options.help1", "menu.options.help2"}},
    {"menu.quit", 360, {"menu.quit.help1", nullptr}},
};

void ChooseMenuItem() {
  switch (MenuCursor) {
    case 0:
      PlaySoundEffect(SeConfirm);
      SceneId = SceneBuiltinSelect;
      CustomStageIndex = 0;
      Play.PlaySource = 0;
      break;
    case 1: {
      PlaySoundEffect(SeConfirm);
      // A result of 0 opens the custom select with PlaySource 1. A result of -1 (dialog cancelled)
      // only resets PlaySource and the index. Any other result keeps this scene.
      int result = LoadCustomSetForPlay();
      if (result == 0) {
        Play.PlaySource = 1;
        SceneId = SceneCustomSelect;
        CustomStageIndex = 0;
      } else if (result == -1) {
        Play.PlaySource = 0;
        CustomStageIndex = 0;
      }
      break;
    }
    case 2:
      SceneId = SceneOpenEditor;
      PlaySoundEffect(SeConfirm);
      break;
    case 3:
      PlaySoundEffect(SeConfirm);
      SceneId = SceneOptions;
      MenuCursor = 0;
      break;
    case 4: ExitGame(0);
    default: break;
  }
}

}  // namespace

void UpdateMainMenu() {
  const Color white = MakeColor(255, 255, 255);
  const Color highlight = MakeColor(0, 255, 192);
  DrawPicture(0, 0, ImgTitleScreen, 0);
  // MoveMenuCursor clamps only later in the pass, so the index is checked before the table is
  // read.
  if (MenuCursor >= 0 && MenuCursor < MenuItemCount) {
    const MenuItem& selected = MenuItems[MenuCursor];
    DrawCentredText(Text(selected.Description[0]), 120, white, Font20Edge);
    if (selected.Description[1] != nullptr) DrawCentredText(Text(selected.Description[1]), 140, white, Font20Edge);
  }
  // The full-width spaces between the arrows frame the centred label of the selected row.
  DrawCentredText(u"→　　　　　　　　　　　　←", 200 + 40 * MenuCursor, highlight, Font36);
  for (int i = 0; i < MenuItemCount; ++i)
    DrawCentredText(Text(MenuItems[i].Label), MenuItems[i].Y, i == MenuCursor ? highlight : white, Font36);
  DrawTextAt(22, 400, Text("menu.hint.choose"), white, Font32);
  DrawTextAt(22, 432, Text("menu.hint.enter"), white, Font32);

  // The menu does not test FadeActive: the key state of the pass that started a fade is already consumed.
  MoveMenuCursor(MenuItemCount);
  if (KeyPressed(KeyEnter)) {
    ChooseMenuItem();
    ConsumeKey(KeyEnter);
  }
}
