// Rebound keys where the keyboard is read: the game keeps seeing its own key codes, play only through the
// bindings, menus also through the default keys, the editor the keys as they are.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "media/testing.h"
#include "media_fixture.h"

namespace {

constexpr uint8_t Space = 0x39;

// Jump moved to Space; confirm and back swapped (Enter now backs out, X confirms); the rest as they come.
const KeyBinding Rebound[] = {
    {KeyLeft, KeyLeft}, {KeyRight, KeyRight}, {KeyZ, Space}, {KeyTab, KeyTab}, {KeyR, KeyR},
    {KeyS, KeyS},       {KeyD, KeyD},         {KeyEnter, KeyX}, {KeyX, KeyEnter},
};

std::string Translate(int mode, std::initializer_list<int> down) {
  SetKeyBindings(Rebound, static_cast<int>(std::size(Rebound)));
  SetKeyBindingMode(mode);
  uint8_t physical[256] = {};
  for (int k : down) physical[k] = 1;
  uint8_t game[256] = {};
  TranslateBoundKeys(physical, game);
  SetKeyBindingMode(KeyBindingsOff);
  std::string seen;
  for (int k = 0; k < 256; ++k) {
    if (game[k] == 0) continue;
    if (!seen.empty()) seen += "+";
    seen += KeyName(k);
  }
  return seen;
}

TEST(KeyBindingTest, TranslationByMode) {
  struct Case {
    int mode;
    std::initializer_list<int> down;
    const char* seen;
    const char* what;
  } cases[] = {
      {KeyBindingsApplied, {Space}, "Z", "the bound key gives the game's key, not itself"},
      {KeyBindingsApplied, {KeyZ}, "", "the old key of a moved action gives nothing in play"},
      {KeyBindingsApplied, {KeyX}, "Enter", "a swapped key gives the other action's key"},
      {KeyBindingsApplied, {KeyEnter}, "X", "both ways"},
      {KeyBindingsApplied, {KeyLeft, KeyUp, KeyEsc}, "Escape+Up+Left", "unbound keys and Esc as they are"},
      {KeyBindingsWithDefaults, {KeyEnter}, "Enter", "in menus a swapped default key keeps its own meaning"},
      {KeyBindingsWithDefaults, {KeyX}, "X", "never both (swapped Left and Right would cancel out)"},
      {KeyBindingsWithDefaults, {KeyZ}, "Z", "the old jump key still works in menus"},
      {KeyBindingsWithDefaults, {Space}, "Z+Space", "and the bound one"},
      {KeyBindingsOff, {Space, KeyX}, "X+Space", "the editor and a key being chosen: keys as they are"},
  };
  for (const Case& c : cases) EXPECT_EQ(Translate(c.mode, c.down), c.seen) << c.what;
}

TEST(KeyBindingTest, KeyNamesReadBack) {
  for (int code : {int(KeyZ), int(Space), int(KeyEnter), int(KeyLeft), 0x2A, int(KeyF12), 0x70}) {
    const char* name = KeyName(code);
    ASSERT_STRNE(name, "") << code;
    EXPECT_EQ(KeyCodeOfName(name), code) << name;
  }
  EXPECT_STREQ(KeyName(0), "");
  EXPECT_EQ(KeyCodeOfName("No Such Key"), 0);
  EXPECT_EQ(KeyCodeOfName(""), 0);
}

// Through the real reading: a quick tap of the bound key between two frames is seen as the game's key.
class BoundReadingTest : public MediaTest {
 public:
  void SetUp() override {
    MediaTest::SetUp();
    std::memset(keyboard_, 0, sizeof keyboard_);
    SetDeviceStateOverride(keyboard_, &mouse_);
    SetKeyBindings(Rebound, static_cast<int>(std::size(Rebound)));
    SetKeyBindingMode(KeyBindingsApplied);
  }
  void TearDown() override {
    SetKeyBindingMode(KeyBindingsOff);
    SetKeyBindings(nullptr, 0);
    SetDeviceStateOverride(nullptr, nullptr);
    MediaTest::TearDown();
  }
  void Key(SDL_Scancode scancode, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    keyboard_[scancode] = down ? 1 : 0;
  }
  void Sample() {
    PresentFrame();
    PumpMessages();
    SDL_Delay(2);  // the reading samples at most once a millisecond
    ReadKeyboard();
  }
  uint8_t keyboard_[SDL_NUM_SCANCODES];
  int mouse_ = 0;
};

TEST_F(BoundReadingTest, ATapOfTheBoundKeyIsTheGameKey) {
  Sample();
  Key(SDL_SCANCODE_SPACE, true);
  Key(SDL_SCANCODE_SPACE, false);
  Sample();
  EXPECT_EQ(KeyState[KeyZ], 1);
  EXPECT_EQ(KeyState[Space], 0);
  Sample();
  EXPECT_EQ(KeyState[KeyZ], 0);
  Key(SDL_SCANCODE_Z, true);
  Sample();
  EXPECT_EQ(KeyState[KeyZ], 0) << "Z no longer jumps";
  Key(SDL_SCANCODE_Z, false);
}

}  // namespace
