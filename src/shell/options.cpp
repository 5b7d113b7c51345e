// Options: four on/off switches, stored in "save.dat" when the screen is left through "もどる"; then the key
// settings and the language, which the settings file keeps.
#include <cstdint>

#include "game/assets.h"
#include "game/savedata.h"
#include "game/scenes.h"
#include "game/settings.h"
#include "game/texts.h"
#include "game/state.h"
#include "shell/menus.h"

namespace {

// What a row's Enter changes and what it shows at x 400.
enum RowKind { Switch, Back, KeySettings, LanguageChoice };

struct OptionRow {
  const char* Label;  // text keys
  RowKind Kind;
  uint8_t* Value;  // the switch of a Switch row
  const char* Description[3];
};

constexpr int OptionRowCount = 7;
const OptionRow OptionRows[OptionRowCount] = {
    {"options.music", Switch, &MusicOn, {"options.music.help1", "options.music.help2", nullptr}},
    {"options.sound", Switch, &SoundEffectsOn, {"options.sound.help1", "options.sound.help2", nullptr}},
    {"options.fps", Switch, &ShowFps, {"options.fps.help1", nullptr, nullptr}},
    {"options.blood", Switch, &BloodOn, {"options.blood.help1", "options.blood.help2", "options.blood.help3"}},
    {"options.back", Back, nullptr, {"options.back.help1", nullptr, nullptr}},
    // Ours, after "もどる", so that the five rows above stay where players know them.
    {"options.keys", KeySettings, nullptr, {"options.keys.help1", nullptr, nullptr}},
    {"options.language", LanguageChoice, nullptr, {"options.language.help1", "options.language.help2", nullptr}},
};
constexpr const char* LanguageNames[LanguageCount] = {"options.language.ja", "options.language.en"};

// The five rows 30 apart; ours closer, to stay clear of the help lines at y 400.
int RowY(int row) { return row <= 4 ? 200 + 30 * row : 346 + 24 * (row - 5); }

void ToggleOption() {
  switch (MenuCursor) {
    case 0:
      MusicOn ^= 1;
      if (MusicOn == 0) StopSound(MusicHandle[0]);
      if (MusicOn == 1) PlayMusic(0);
      PlaySoundEffect(SeConfirm);
      break;
    case 1:
      SoundEffectsOn ^= 1;
      PlaySoundEffect(SeConfirm);  // heard only when just switched on
      break;
    case 2:
      ShowFps ^= 1;
      PlaySoundEffect(SeConfirm);
      break;
    case 3:
      BloodOn ^= 1;
      PlaySoundEffect(SeConfirm);
      break;
    case 4:
      MenuCursor = 3;  // back on "オプション"
      SceneId = SceneMainMenu;
      SaveDataIo(2);
      PlaySoundEffect(SeConfirm);
      break;
    case 5:
      PlaySoundEffect(SeConfirm);
      SceneId = SceneKeySettings;
      KeySettingsCursor = 0;
      KeyCaptureAction = -1;
      break;
    case 6:
      Language = StoredLanguage = Language == LanguageJapanese ? LanguageEnglish : LanguageJapanese;
      if (Language == LanguageEnglish) LoadEnglishOverlays();
      SaveSettings();
      PlaySoundEffect(SeConfirm);
      break;
    default: break;
  }
}

void DrawRowValue(int row, Color on, Color off) {
  const OptionRow& option = OptionRows[row];
  if (option.Kind == LanguageChoice) {
    DrawTextAt(400, RowY(row), Text(LanguageNames[Language]), on, Font20Edge);
  } else if (option.Kind == Switch) {
    if (*option.Value == 0) DrawTextAt(400, RowY(row), Text("options.off"), off, Font20Edge);
    else if (*option.Value == 1) DrawTextAt(400, RowY(row), Text("options.on"), on, Font20Edge);
  }
}

}  // namespace

void UpdateOptions() {
  const Color white = MakeColor(255, 255, 255);
  const Color highlight = MakeColor(0, 255, 192);
  DrawPicture(0, 0, ImgTitleScreen, 0);
  if (MenuCursor >= 0 && MenuCursor < OptionRowCount) {
    const OptionRow& selected = OptionRows[MenuCursor];
    for (int line = 0; line < 3; ++line) {
      if (selected.Description[line] != nullptr)
        DrawCentredText(Text(selected.Description[line]), 120 + 20 * line, white, Font20Edge);
    }
  }
  DrawTextAt(20, RowY(MenuCursor), u"⇒", highlight, Font20Edge);
  for (int row = 0; row < OptionRowCount; ++row) DrawRowValue(row, highlight, MakeColor(0, 128, 96));
  for (int row = 0; row < OptionRowCount; ++row)
    DrawTextAt(50, RowY(row), Text(OptionRows[row].Label), row == MenuCursor ? highlight : white, Font20Edge);
  DrawTextAt(22, 400, Text("options.hint.choose"), white, Font32);
  DrawTextAt(22, 432, Text("options.hint.enter"), white, Font32);

  MoveMenuCursor(OptionRowCount);
  if (KeyPressed(KeyEnter)) {
    ToggleOption();
    ConsumeKey(KeyEnter);
  }
}
