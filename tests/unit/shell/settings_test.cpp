// The settings file, the key bindings and the two screens that change them: the options' new rows and the key
// settings.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "game/settings.h"
#include "game/texts.h"
#include "menu_fixture.h"

namespace {

constexpr uint8_t Space = 0x39;

class SettingsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    unsetenv("PELVORO_LANG");
    SettingsPath = folder_.File("settings.txt");
    LoadSettings();  // no file: the defaults
  }
  void TearDown() override {
    unsetenv("PELVORO_LANG");
    SettingsPath = "settings.txt";
    LoadSettings();
    MenuTest::TearDown();
  }
  static std::string Slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteSettings(const std::string& text) { std::ofstream(SettingsPath, std::ios::binary) << text; }
  static bool DefaultKeys() {
    for (int i = 0; i < ActionCount; ++i) {
      if (BoundKey[i] != Actions[i].DefaultKey) return false;
    }
    return true;
  }
};

TEST_F(SettingsTest, RoundTripThroughTheFile) {
  ASSERT_TRUE(DefaultKeys());
  EXPECT_EQ(Language, LanguageJapanese);
  BindActionKey(ActionJump, Space);
  BindActionKey(ActionPause, 0x2A);  // "Left Shift": a name with a space in it
  Language = StoredLanguage = LanguageEnglish;
  ASSERT_TRUE(SaveSettings());
  const std::string text = Slurp(SettingsPath);
  EXPECT_NE(text.find("key jump Space\n"), std::string::npos) << text;

  RestoreDefaultKeys();
  Language = StoredLanguage = LanguageJapanese;
  LoadSettings();
  EXPECT_EQ(BoundKey[ActionJump], Space);
  EXPECT_EQ(BoundKey[ActionPause], 0x2A);
  EXPECT_EQ(BoundKey[ActionLeft], KeyLeft);
  EXPECT_EQ(Language, LanguageEnglish);
  EXPECT_EQ(EncodeSettings(), text);
}

// Whatever is wrong with the file, it counts as absent: defaults, never half of it.
TEST_F(SettingsTest, ADamagedFileGivesTheDefaults) {
  const char* cases[] = {
      "language en\nkey jump Space\nkey pause",     // cut off in a line
      "language en\nkey jump Space\nkey back Space\n",  // two actions on one key
      "language en\nkey jump Escape\n",              // Esc only quits
      "language en\nkey jump V\n",                   // V replays the last death
      "language en\nkey fly Space\n",                // no such action
      "language en\nkey jump Warp Drive\n",          // no such key
      "language klingon\nkey jump Space\n",
      "language en\nkey jump Space\ncolour blue\n",  // no such setting
      "\x89PNG\r\n\x1a\n\0\0\0\rIHDR",               // not text at all
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    WriteSettings(text);
    LoadSettings();
    EXPECT_TRUE(DefaultKeys());
    EXPECT_EQ(Language, LanguageJapanese);
  }
  // Comments, blank lines and Windows line ends are no damage.
  WriteSettings("# mine\r\n\r\nlanguage en\r\nkey jump Space\r\n");
  LoadSettings();
  EXPECT_EQ(BoundKey[ActionJump], Space);
  EXPECT_EQ(Language, LanguageEnglish);
}

TEST_F(SettingsTest, TheEnvironmentSetsTheLanguageForOneRunOnly) {
  WriteSettings("language ja\n");
  setenv("PELVORO_LANG", "en", 1);
  LoadSettings();
  EXPECT_EQ(Language, LanguageEnglish);
  EXPECT_EQ(StoredLanguage, LanguageJapanese);
  ASSERT_TRUE(SaveSettings());
  EXPECT_NE(Slurp(SettingsPath).find("language ja\n"), std::string::npos);
  setenv("PELVORO_LANG", "fr", 1);  // unknown: the file's choice stands
  LoadSettings();
  EXPECT_EQ(Language, LanguageJapanese);
}

TEST_F(SettingsTest, BindingAKeyInUseSwapsTheTwoActions) {
  struct Case {
    int action, key;
    int other;        // the action that had the key, -1 none
    uint8_t otherGets;
  } cases[] = {
      {ActionJump, Space, -1, 0},
      {ActionJump, KeyX, ActionBack, KeyZ},
      {ActionConfirm, KeyZ, ActionJump, KeyEnter},
      {ActionLeft, KeyLeft, -1, 0},  // its own key: nothing moves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    RestoreDefaultKeys();
    BindActionKey(c.action, c.key);
    EXPECT_EQ(BoundKey[c.action], c.key);
    if (c.other >= 0) {
      EXPECT_EQ(BoundKey[c.other], c.otherGets);
    }
    for (int i = 0; i < ActionCount; ++i) {
      for (int j = i + 1; j < ActionCount; ++j) EXPECT_NE(BoundKey[i], BoundKey[j]) << i << " " << j;
    }
  }
  RestoreDefaultKeys();
  BindActionKey(ActionJump, KeyEsc);
  EXPECT_EQ(BoundKey[ActionJump], KeyZ) << "Esc cannot be bound";
  BindActionKey(ActionJump, KeyV);
  EXPECT_EQ(BoundKey[ActionJump], KeyZ) << "V cannot be bound";
}

TEST_F(SettingsTest, OptionsReachKeySettingsAndLanguageWithDown) {
  SaveDataIo(0);
  const std::string save = Slurp(SaveDataPath);
  SceneId = SceneOptions;
  MenuCursor = 4;
  Press({KeyDown});
  Press({KeyDown});
  ASSERT_EQ(MenuCursor, 6);
  Press({KeyEnter});
  EXPECT_EQ(Language, LanguageEnglish);
  EXPECT_NE(Slurp(SettingsPath).find("language en\n"), std::string::npos);
  EXPECT_EQ(Slurp(SaveDataPath), save) << "the language is not the save file's";
  Press({KeyEnter});
  EXPECT_EQ(Language, LanguageJapanese);
  Press({KeyUp});
  Press({KeyEnter});
  EXPECT_EQ(SceneId, SceneKeySettings);
  EXPECT_EQ(KeySettingsCursor, 0);
}

TEST_F(SettingsTest, KeySettingsBindSwapRestoreAndLeave) {
  SceneId = SceneKeySettings;
  KeySettingsCursor = 0;
  KeyCaptureAction = -1;
  Press({KeyDown});
  Press({KeyDown});
  ASSERT_EQ(KeySettingsCursor, ActionJump);
  Press({KeyEnter});
  EXPECT_EQ(KeyCaptureAction, ActionJump);
  Press({KeyDown});  // while waiting, any key is the new key, the arrows too
  EXPECT_EQ(BoundKey[ActionJump], KeyDown);
  EXPECT_EQ(KeyCaptureAction, -1);
  EXPECT_EQ(KeySettingsCursor, ActionJump) << "the key chosen did not move the cursor";
  Press({KeyEnter});
  Press({Space});
  EXPECT_EQ(BoundKey[ActionJump], Space);
  EXPECT_NE(Slurp(SettingsPath).find("key jump Space\n"), std::string::npos);
  Press({KeyEnter});
  Press({KeyX});
  EXPECT_EQ(BoundKey[ActionJump], KeyX);
  EXPECT_EQ(BoundKey[ActionBack], Space) << "back took jump's old key";

  for (int i = ActionJump; i < ActionCount; ++i) Press({KeyDown});
  ASSERT_EQ(KeySettingsCursor, ActionCount);  // restore the defaults
  Press({KeyEnter});
  EXPECT_TRUE(DefaultKeys());
  EXPECT_NE(Slurp(SettingsPath).find("key jump Z\n"), std::string::npos);
  Press({KeyDown});
  Press({KeyDown});
  EXPECT_EQ(KeySettingsCursor, ActionCount + 1);
  Press({KeyEnter});
  EXPECT_EQ(SceneId, SceneOptions);
  EXPECT_EQ(MenuCursor, 5);
}

TEST_F(SettingsTest, XLeavesKeySettingsButNotWhileAKeyIsAwaited) {
  SceneId = SceneKeySettings;
  KeySettingsCursor = ActionRetry;
  Press({KeyEnter});
  Press({KeyX});
  EXPECT_EQ(SceneId, SceneKeySettings);
  EXPECT_EQ(BoundKey[ActionRetry], KeyX);
  RestoreDefaultKeys();
  Press({KeyX});
  EXPECT_EQ(SceneId, SceneOptions);
}

}  // namespace
