// The player's settings kept apart from save.dat: the language and the rebound keys, in "settings.txt".
#pragma once

#include <cstdint>
#include <string>

enum { LanguageJapanese = 0, LanguageEnglish = 1, LanguageCount = 2 };
// The language everything is shown in now; PELVORO_LANG=ja|en may set it for one run without changing the file.
extern int Language;
// The language the settings file keeps.
extern int StoredLanguage;

// The actions a player may move to other keys, each read by the game from its default key.
enum {
  ActionLeft, ActionRight, ActionJump, ActionPause, ActionRetry, ActionStageSelect, ActionGiveUp,
  ActionConfirm, ActionBack, ActionCount
};
struct ActionInfo {
  const char* Name;     // in the settings file
  uint8_t DefaultKey;   // the game's key code
  const char* TextKey;  // its label in the text tables
};
extern const ActionInfo Actions[ActionCount];
// The physical key of each action.
extern uint8_t BoundKey[ActionCount];

// Esc always quits, so it can carry no action; nor can a code that names no key.
bool KeyMayBeBound(int code);
// Moves the action to the key; an action that had that key takes this action's old key.
void BindActionKey(int action, int code);
void RestoreDefaultKeys();
// Hands the bindings to the keyboard reading.
void ApplyKeyBindings();

// The settings file's name, placed by WritableFilePath (an absolute path, as tests use, is kept); nullptr:
// none is read or written (the headless tools).
extern const char* SettingsPath;
// Start-up: the file's settings (a missing or damaged file gives the defaults), then PELVORO_LANG.
void LoadSettings();
// Writes the file atomically; false when it cannot be written (the settings stay in memory for this run).
bool SaveSettings();
// The file's text for the settings in memory, and the reading of one: false (nothing changed) for a damaged
// text.
std::string EncodeSettings();
bool DecodeSettings(const std::string& text);
