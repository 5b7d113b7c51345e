// Presses that come and go between two frames: SDL events pushed into the queue as a desktop delivers them,
// the devices' current state held by the test, and the state each frame's sample gives the game.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>

#include "media/replay.h"
#include "media/testing.h"
#include "media_fixture.h"

namespace {

int FakeNow = 0;
int FakeNowMs() { return FakeNow; }

class InputLatchTest : public MediaTest {
 public:
  void SetUp() override {
    // The dummy window never has focus; without this SDL ignores a controller as a background one.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    MediaTest::SetUp();
    ClockHooks hooks;
    hooks.nowMs = FakeNowMs;
    SetClockHooks(hooks);
    std::memset(keyboard_, 0, sizeof keyboard_);
    mouse_ = 0;
    SetDeviceStateOverride(keyboard_, &mouse_);
    Sample();  // start from a clean sample
  }
  void TearDown() override {
    SetDeviceStateOverride(nullptr, nullptr);
    SetClockHooks(ClockHooks{});
    MediaTest::TearDown();
  }

  void Key(bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_SCANCODE_Z;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    keyboard_[SDL_SCANCODE_Z] = down ? 1 : 0;
  }
  void Button(bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.clicks = 1;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    mouse_ = down ? 1 : 0;
  }
  // A fade's frame: it pumps the events and presents, but reads no keys; at its end the presses go.
  void Fade() {
    PumpMessages();
    PresentFrame();
    DiscardPresses();
  }
  // The end of the last frame, then one main-loop pass's reading of the input: the events, then the sample.
  void Sample() {
    PresentFrame();
    PumpMessages();
    FakeNow += 16;
    ReadKeyboard();
  }

  uint8_t keyboard_[SDL_NUM_SCANCODES];
  int mouse_ = 0;
};

// Each case is a line of steps: d press, u release, s a frame's sample (its letter in the result: 1 down, 0
// up), f a fade's end between frames.
struct Case {
  const char* steps;
  const char* frames;
  const char* what;
};
const Case Cases[] = {
    {"dus s", "10", "a tap between two frames is one frame down, then up"},
    {"ds us", "10", "pressed at a sample and let go: as before"},
    {"ds s s us s", "11100", "held across frames: down until let go"},
    {"dudus s s s", "1010", "two taps between two frames are two presses, with a frame up between them"},
    {"s s", "00", "nothing pressed"},
    {"dus dus s s", "1010", "a tap before each of two frames: both seen, with a frame up between them"},
    {"duf s", "0", "a tap during a fade is dropped"},
    {"dfs us", "10", "a key held through a fade is still down after it"},
};

// Runs every case with press(down) standing for the device and isDown() reading the frame's state.
template <typename Press, typename IsDown>
void RunCases(InputLatchTest* test, Press press, IsDown isDown) {
  for (const Case& c : Cases) {
    std::string seen;
    for (const char* p = c.steps; *p != '\0'; ++p) {
      if (*p == 'd' || *p == 'u') press(*p == 'd');
      if (*p == 'f') test->Fade();
      if (*p == 's') {
        test->Sample();
        seen += isDown() ? '1' : '0';
      }
    }
    EXPECT_EQ(seen, c.frames) << c.what << " (" << c.steps << ")";
    press(false);
    test->Sample();
  }
}

TEST_F(InputLatchTest, KeyboardTapsAndHolds) {
  RunCases(this, [this](bool down) { Key(down); }, [] { return KeyState[KeyZ] != 0; });
}

TEST_F(InputLatchTest, MouseButtonsTheSameWay) {
  RunCases(this, [this](bool down) { Button(down); }, [] {
    int buttons = GetMouseButtons();
    EXPECT_EQ(GetMouseButtons(), buttons) << "a frame asks twice and gets one answer";
    return (buttons & 1) != 0;
  });
}

// Two clicks between two frames, at two places (a palette part, then a map cell): each has a frame of its
// own, at its own place.
TEST_F(InputLatchTest, TwoClicksInOneFrameKeepTheirPlaces) {
  for (int place : {100, 300}) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.state = SDL_PRESSED;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = place;
    event.button.y = place / 2;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  struct Frame {
    int buttons, x, y;
  };
  const Frame expected[] = {{1, 100, 50}, {0, -1, -1}, {1, 300, 150}, {0, -1, -1}};
  for (const Frame& want : expected) {
    Sample();
    int x = 0, y = 0;
    GetMousePosition(&x, &y);
    EXPECT_EQ(GetMouseButtons(), want.buttons) << "frame " << (&want - expected);
    if (want.x >= 0) {
      EXPECT_EQ(x, want.x) << "frame " << (&want - expected);
      EXPECT_EQ(y, want.y) << "frame " << (&want - expected);
    }
  }
}

TEST_F(InputLatchTest, EscTappedDuringAFadeStillQuits) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  PumpMessages();
  DiscardPresses();
  Sample();
  EXPECT_EQ(KeyState[KeyEsc], 1);
}

// Shift+F2 tapped in one go, its events split over two frames: F2 still comes with Shift.
TEST_F(InputLatchTest, AKeyKeepsTheModifiersItWasPressedWith) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
  event.key.keysym.mod = KMOD_LSHIFT;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  Sample();  // Shift's press in one frame, F2's in the next
  event.key.keysym.scancode = SDL_SCANCODE_F2;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  event.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
  event.key.keysym.mod = KMOD_NONE;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  Sample();
  EXPECT_EQ(KeyState[0x3C], 1) << "F2";
  EXPECT_EQ(KeyState[0x2A], 1) << "left Shift";
  Sample();
  EXPECT_EQ(KeyState[0x3C], 0);
  EXPECT_EQ(KeyState[0x2A], 0);
}

// A controller's button pressed and released between two frames, through SDL's virtual controller.
TEST_F(InputLatchTest, ControllerButtonTap) {
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  PumpMessages();
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(joystick, nullptr);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  PumpMessages();
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
  PumpMessages();
  Sample();
  EXPECT_EQ(KeyState[KeyZ], 1) << "A stands for Z";
  EXPECT_EQ(KeyState[KeyEnter], 1) << "and for Enter";
  Sample();
  EXPECT_EQ(KeyState[KeyZ], 0);
  EXPECT_EQ(KeyState[KeyEnter], 0);
  SDL_JoystickDetachVirtual(device);
  PumpMessages();
}

// The replay seam: the replay gives every key but Esc, which the keyboard still gives, and after the replay's
// last frame the keyboard is read again.
TEST_F(InputLatchTest, AReplayOverTheKeyboardKeepsItsEscAndHandsBackAtTheEnd) {
  Replay replay;
  std::string error;
  ASSERT_TRUE(LoadReplay("2 Right\n1 Z\n", &replay, &error)) << error;
  keyboard_[SDL_SCANCODE_LEFT] = 1;  // held on the keyboard all along
  StartReplayOverKeyboard(replay);
  struct Frame {
    bool escDown;
    int right, z, left, esc;
  };
  const Frame frames[] = {
      {false, 1, 0, 0, 0},  // the replay's keys alone
      {true, 1, 0, 0, 1},   // and the keyboard's Esc
      {false, 0, 1, 0, 0},
      {false, 0, 0, 1, 0},  // the replay is over: the keyboard again
      {true, 0, 0, 1, 1},
  };
  for (const Frame& f : frames) {
    keyboard_[SDL_SCANCODE_ESCAPE] = f.escDown ? 1 : 0;
    Sample();
    EXPECT_EQ(KeyState[KeyRight], f.right);
    EXPECT_EQ(KeyState[KeyZ], f.z);
    EXPECT_EQ(KeyState[KeyLeft], f.left);
    EXPECT_EQ(KeyState[KeyEsc], f.esc);
  }
  keyboard_[SDL_SCANCODE_LEFT] = 0;
  keyboard_[SDL_SCANCODE_ESCAPE] = 0;
  StopReplay();
}

}  // namespace

namespace {

// Wheel notches between frames are counted until a frame takes them, turned to "down and right are positive"
// (a desktop's natural scrolling flips them, which is the user's choice), and a fade drops them with the presses.
TEST_F(InputLatchTest, WheelNotchesAreCountedUntilAFrameTakesThem) {
  const auto Notch = [](int x, int y, bool flipped) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.x = x;
    event.wheel.y = y;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  };
  int dx = 0, dy = 0;
  for (int i = 0; i < 3; ++i) Notch(0, -1, false);  // three notches down, as X's button 5 gives them
  Notch(1, 0, false);
  Sample();
  TakeMouseWheel(&dx, &dy);
  EXPECT_EQ(dy, 3);
  EXPECT_EQ(dx, 1);
  TakeMouseWheel(&dx, &dy);
  EXPECT_EQ(dy, 0) << "taken once";
  Notch(0, 1, false);
  Notch(0, 1, true);
  Sample();
  Sample();  // a frame that did not take them: they wait
  TakeMouseWheel(&dx, &dy);
  EXPECT_EQ(dy, -2) << "up, flipped or not";
  Notch(0, -2, false);
  Fade();
  Sample();
  TakeMouseWheel(&dx, &dy);
  EXPECT_EQ(dy, 0) << "dropped by the fade";
}

}  // namespace
