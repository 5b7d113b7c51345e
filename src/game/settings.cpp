// "settings.txt": a few "name value" lines, written whole and atomically whenever a setting changes. Anything
// the reader does not understand makes the whole file count as absent, so a damaged file can never bind two
// actions to one key or leave an action without one.
#include "game/settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "media/media.h"

int Language = LanguageJapanese;
int StoredLanguage = LanguageJapanese;
const char* SettingsPath = "settings.txt";

const ActionInfo Actions[ActionCount] = {
    {"left", KeyLeft, "keys.left"},         {"right", KeyRight, "keys.right"},
    {"jump", KeyZ, "keys.jump"},            {"pause", KeyTab, "keys.pause"},
    {"retry", KeyR, "keys.retry"},          {"stage-select", KeyS, "keys.stage_select"},
    {"give-up", KeyD, "keys.give_up"},      {"confirm", KeyEnter, "keys.confirm"},
    {"back", KeyX, "keys.back"},
};
uint8_t BoundKey[ActionCount] = {KeyLeft, KeyRight, KeyZ, KeyTab, KeyR, KeyS, KeyD, KeyEnter, KeyX};

namespace {

constexpr const char* LanguageNames[LanguageCount] = {"ja", "en"};

int LanguageOfName(const std::string& name) {
  for (int i = 0; i < LanguageCount; ++i) {
    if (name == LanguageNames[i]) return i;
  }
  return -1;
}

int ActionOfName(const std::string& name) {
  for (int i = 0; i < ActionCount; ++i) {
    if (name == Actions[i].Name) return i;
  }
  return -1;
}

}  // namespace

// Esc always quits; V replays the last death on the game-over screen, which a binding on it would hide.
bool KeyMayBeBound(int code) {
  return code > 0 && code < 256 && code != KeyEsc && code != KeyV && *KeyName(code) != '\0';
}

void BindActionKey(int action, int code) {
  if (action < 0 || action >= ActionCount || !KeyMayBeBound(code)) return;
  for (int other = 0; other < ActionCount; ++other) {
    if (other != action && BoundKey[other] == code) BoundKey[other] = BoundKey[action];
  }
  BoundKey[action] = static_cast<uint8_t>(code);
  ApplyKeyBindings();
}

void RestoreDefaultKeys() {
  for (int i = 0; i < ActionCount; ++i) BoundKey[i] = Actions[i].DefaultKey;
  ApplyKeyBindings();
}

void ApplyKeyBindings() {
  KeyBinding bindings[ActionCount];
  for (int i = 0; i < ActionCount; ++i) bindings[i] = KeyBinding{Actions[i].DefaultKey, BoundKey[i]};
  SetKeyBindings(bindings, ActionCount);
}

std::string EncodeSettings() {
  std::string text = "# Pelvoro!! settings\n";
  text += std::string("language ") + LanguageNames[StoredLanguage] + "\n";
  for (int i = 0; i < ActionCount; ++i) text += std::string("key ") + Actions[i].Name + " " + KeyName(BoundKey[i]) + "\n";
  return text;
}

bool DecodeSettings(const std::string& text) {
  int language = LanguageJapanese;
  uint8_t keys[ActionCount];
  for (int i = 0; i < ActionCount; ++i) keys[i] = Actions[i].DefaultKey;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "language") {
      std::string name, extra;
      if (!(words >> name) || (words >> extra)) return false;
      language = LanguageOfName(name);
      if (language < 0) return false;
    } else if (kind == "key") {
      // Key names may hold spaces ("Left Shift"): the rest of the line is the name.
      std::string name, key;
      if (!(words >> name)) return false;
      std::getline(words >> std::ws, key);
      const int action = ActionOfName(name);
      const int code = KeyCodeOfName(key.c_str());
      if (action < 0 || !KeyMayBeBound(code)) return false;
      keys[action] = static_cast<uint8_t>(code);
    } else {
      return false;
    }
  }
  for (int i = 0; i < ActionCount; ++i) {
    for (int j = i + 1; j < ActionCount; ++j) {
      if (keys[i] == keys[j]) return false;
    }
  }
  StoredLanguage = Language = language;
  std::memcpy(BoundKey, keys, sizeof keys);
  return true;
}

void LoadSettings() {
  StoredLanguage = Language = LanguageJapanese;
  for (int i = 0; i < ActionCount; ++i) BoundKey[i] = Actions[i].DefaultKey;
  if (SettingsPath != nullptr) {
    std::ifstream in(WritableFilePath(SettingsPath), std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A settings file is a few hundred bytes; anything far bigger is not one.
    if (text.size() <= 16384) DecodeSettings(text);
  }
  const char* lang = std::getenv("PELVORO_LANG");
  if (lang != nullptr && LanguageOfName(lang) >= 0) Language = LanguageOfName(lang);
  ApplyKeyBindings();
}

bool SaveSettings() {
  if (SettingsPath == nullptr) return true;
  const std::string text = EncodeSettings();
  const std::string path = WritableFilePath(SettingsPath);
  if (ReplaceFileAtomically(path, text.data(), text.size())) return true;
  std::fprintf(stderr, "Pelvoro!!: %s could not be written\n", path.c_str());
  return false;
}
