// Key settings: the actions with the key each is read from. Enter on an action waits for the next key and
// binds it (an action that had that key takes the old one); a row restores the defaults. Every change is
// written to the settings file at once.
#include <string>

#include "game/assets.h"
#include "game/settings.h"
#include "game/state.h"
#include "game/texts.h"
#include "shell/menus.h"

int KeySettingsCursor = 0;
int KeyCaptureAction = -1;

namespace {

constexpr int DefaultsRow = ActionCount;
constexpr int DoneRow = ActionCount + 1;
constexpr int RowCount = ActionCount + 2;

int RowY(int row) { return 140 + 22 * row; }

const char* RowLabel(int row) {
  if (row == DefaultsRow) return "keys.defaults";
  if (row == DoneRow) return "keys.done";
  return Actions[row].TextKey;
}

const char* RowHelp(int row) {
  if (KeyCaptureAction >= 0) return "keys.help.waiting";
  if (row == DefaultsRow) return "keys.help.defaults";
  if (row == DoneRow) return "keys.help.done";
  return "keys.help.row";
}

void LeaveKeySettings() {
  PlaySoundEffect(SeConfirm);
  SceneId = SceneOptions;
  MenuCursor = 5;  // back on "キー設定"
}

void ChooseRow() {
  PlaySoundEffect(SeConfirm);
  if (KeySettingsCursor < ActionCount) {
    KeyCaptureAction = KeySettingsCursor;
  } else if (KeySettingsCursor == DefaultsRow) {
    RestoreDefaultKeys();
    SaveSettings();
  } else {
    LeaveKeySettings();
  }
}

// The first key newly pressed while waiting becomes the action's key. Esc never arrives here: it quits.
void CaptureKey() {
  for (int code = 1; code < 256; ++code) {
    if (!KeyPressed(code) || !KeyMayBeBound(code)) continue;
    BindActionKey(KeyCaptureAction, code);
    SaveSettings();
    PlaySoundEffect(SeConfirm);
    KeyCaptureAction = -1;
    // The key is still down, and now stands for its action: it acts only once it has been let go.
    HideHeldKeysUntilReleased();
    return;
  }
}

}  // namespace

void UpdateKeySettings() {
  const Color white = MakeColor(255, 255, 255);
  const Color highlight = MakeColor(0, 255, 192);
  const Color waiting = MakeColor(255, 224, 64);
  DrawPicture(0, 0, ImgTitleScreen, 0);
  DrawCentredText(Text(RowHelp(KeySettingsCursor)), 92, white, Font20Edge);
  DrawCentredText(Text("keys.help.menus"), 112, white, Font20Edge);
  DrawTextAt(20, RowY(KeySettingsCursor), u"⇒", highlight, Font20Edge);
  for (int row = 0; row < RowCount; ++row)
    DrawTextAt(50, RowY(row), Text(RowLabel(row)), row == KeySettingsCursor ? highlight : white, Font20Edge);
  for (int action = 0; action < ActionCount; ++action) {
    if (action == KeyCaptureAction) {
      DrawTextAt(380, RowY(action), Text("keys.waiting"), waiting, Font20Edge);
    } else {
      const std::u16string name = Utf8ToUtf16(KeyName(BoundKey[action]));
      DrawTextAt(380, RowY(action), name.c_str(), action == KeySettingsCursor ? highlight : white, Font20Edge);
    }
  }
  DrawTextAt(22, 400, Text("keys.hint.choose"), white, Font32);
  DrawTextAt(22, 432, Text("keys.hint.enter"), white, Font32);

  if (KeyCaptureAction >= 0) {
    CaptureKey();
    return;
  }
  if (KeyPressed(KeyUp)) {
    PlaySoundEffect(SeCursor);
    KeySettingsCursor -= 1;
    ConsumeKey(KeyUp);
  }
  if (KeyPressed(KeyDown)) {
    PlaySoundEffect(SeCursor);
    KeySettingsCursor += 1;
    ConsumeKey(KeyDown);
  }
  if (KeySettingsCursor < 0) KeySettingsCursor = 0;
  if (KeySettingsCursor > RowCount - 1) KeySettingsCursor = RowCount - 1;
  if (KeyPressed(KeyEnter)) {
    ChooseRow();
    ConsumeKey(KeyEnter);
  } else if (KeyPressed(KeyX)) {
    LeaveKeySettings();
    ConsumeKey(KeyX);
  }
}
