// Keyboard, game controllers and mouse. The keyboard is read into KeyState by DirectInput key codes through
// one table from SDL scancodes, and the controllers add the keys their buttons stand for; replays and tests
// replace both with a key feed.
//
// The state is sampled once a frame, but a press is never lost between two samples: Linux desktops deliver a
// short key tap or a touchpad's tap-to-click as a press and its release in one go, often both before the next
// frame. Every press event is kept until a frame has shown it: a key or controller button shows as down in the
// next sample even when it is already up again, a mouse button in the next frame, at the place it was pressed;
// after that the real state counts. Several presses between two frames are not merged into one: each is shown
// as a frame down, with a frame up between them, so that a busy machine whose frames come late loses no tap
// and runs no two clicks together.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "media/internal.h"

using namespace media;

uint8_t KeyState[256] = {};

namespace {

struct KeyCode {
  SDL_Scancode scancode;
  uint8_t code;  // DirectInput
};

// The whole standard keyboard, the Japanese keys and the media keys.
constexpr KeyCode KeyTable[] = {
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09}, {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12}, {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15}, {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18}, {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27}, {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B}, {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F}, {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33}, {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36}, {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D}, {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42}, {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47}, {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A}, {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51}, {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58}, {SDL_SCANCODE_F13, 0x64}, {SDL_SCANCODE_F14, 0x65}, {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70},  // katakana/hiragana
    {SDL_SCANCODE_INTERNATIONAL1, 0x73},  // ro
    {SDL_SCANCODE_INTERNATIONAL4, 0x79},  // henkan
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B},  // muhenkan
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},  // yen
    {SDL_SCANCODE_KP_EQUALS, 0x8D}, {SDL_SCANCODE_AUDIOPREV, 0x90}, {SDL_SCANCODE_STOP, 0x95},
    {SDL_SCANCODE_AUDIONEXT, 0x99}, {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_MUTE, 0xA0}, {SDL_SCANCODE_CALCULATOR, 0xA1}, {SDL_SCANCODE_AUDIOPLAY, 0xA2},
    {SDL_SCANCODE_AUDIOSTOP, 0xA4}, {SDL_SCANCODE_VOLUMEDOWN, 0xAE}, {SDL_SCANCODE_VOLUMEUP, 0xB0},
    {SDL_SCANCODE_AC_HOME, 0xB2}, {SDL_SCANCODE_KP_COMMA, 0xB3}, {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_RALT, 0xB8}, {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7}, {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB}, {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0}, {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_LGUI, 0xDB}, {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD}, {SDL_SCANCODE_POWER, 0xDE}, {SDL_SCANCODE_SLEEP, 0xDF},
    {SDL_SCANCODE_AC_SEARCH, 0xE5}, {SDL_SCANCODE_AC_BOOKMARKS, 0xE6}, {SDL_SCANCODE_AC_REFRESH, 0xE7},
    {SDL_SCANCODE_AC_STOP, 0xE8}, {SDL_SCANCODE_AC_FORWARD, 0xE9}, {SDL_SCANCODE_AC_BACK, 0xEA},
    {SDL_SCANCODE_COMPUTER, 0xEB}, {SDL_SCANCODE_MAIL, 0xEC}, {SDL_SCANCODE_MEDIASELECT, 0xED},
};

// Rebound keys: each binding has a game key read from another physical key. A game key moved elsewhere is no
// longer read from its own key, except in the mode that keeps the default keys too (menus), so that no binding
// locks a player out of them.
struct Binding {
  uint8_t gameKey;
  uint8_t physical;
};
constexpr int MostBindings = 32;
Binding Bindings[MostBindings] = {};
int BindingCount = 0;
int BindingMode = KeyBindingsOff;

// The physical key a game key is read from now: what a controller button stands for goes through it, so that
// the translation brings it back to the game key.
uint8_t PhysicalKeyOf(uint8_t gameKey) {
  if (BindingMode == KeyBindingsOff) return gameKey;
  for (int i = 0; i < BindingCount; ++i) {
    if (Bindings[i].gameKey == gameKey) return Bindings[i].physical;
  }
  return gameKey;
}

// Game controllers stand in for the keys the game reads: the D-pad and the left stick for the arrows, A for Z
// and Enter, B for X, Start for Tab, Back for S, Y for R.
struct ButtonKeys {
  SDL_GameControllerButton button;
  uint8_t keys[2];  // 0: none
};
constexpr ButtonKeys ControllerTable[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, {KeyUp, 0}},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {KeyDown, 0}},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {KeyLeft, 0}},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {KeyRight, 0}},
    {SDL_CONTROLLER_BUTTON_A, {KeyZ, KeyEnter}},       {SDL_CONTROLLER_BUTTON_B, {KeyX, 0}},
    {SDL_CONTROLLER_BUTTON_START, {KeyTab, 0}},        {SDL_CONTROLLER_BUTTON_BACK, {KeyS, 0}},
    {SDL_CONTROLLER_BUTTON_Y, {KeyR, 0}},
};
// Half the stick's travel counts as a push, so a stick resting slightly off centre walks nowhere.
constexpr Sint16 StickThreshold = 16384;

std::vector<SDL_GameController*> Controllers;

struct ModifierKey {
  SDL_Keymod mod;
  uint8_t code;  // DirectInput
};
constexpr ModifierKey ModifierKeys[] = {
    {KMOD_LSHIFT, 0x2A}, {KMOD_RSHIFT, 0x36}, {KMOD_LCTRL, 0x1D},
    {KMOD_RCTRL, 0x9D},  {KMOD_LALT, 0x38},   {KMOD_RALT, 0xB8},
};

// Presses of keys and controller buttons not shown yet, by DirectInput code, and what the last sample showed.
constexpr uint8_t MostPendingPresses = 4;
uint8_t PendingPresses[256] = {};
uint8_t Shown[256] = {};
// The modifier keys (bits of ModifierKeys) held when a key's latest press came: shown down with that press.
uint8_t PressModifiers[256] = {};

// Mouse presses not shown yet. The mouse is read live by every frame, the editor's modal dialogs included,
// each of which ends with PresentFrame: a frame shows at most one press (its button down and the pointer where
// it was pressed, from the event pump that brought it to the frame's present), and the next frame leaves the
// button to its real state, so that two clicks never run together.
struct Click {
  int mask;
  int x, y;  // window coordinates
};
constexpr size_t MostPendingClicks = 8;
std::deque<Click> Clicks;
bool UpFrameNext = false;  // the frame after a shown click
bool FrameIsUp = false;
int FrameMouse = 0;
bool FrameHasClick = false;
int FrameX = 0, FrameY = 0;

// Wheel notches come as events between frames, like clicks: counted until a frame takes them. Down (toward the
// user) and right are positive.
int WheelX = 0, WheelY = 0;

void AddPress(uint8_t code) {
  if (PendingPresses[code] < MostPendingPresses) ++PendingPresses[code];
}

// Shows the pending presses in a frame's state: a press as down, but first an up frame where the last sample
// showed the key down, so that the game sees a new press.
void ShowPendingPresses(uint8_t state[256]) {
  for (int k = 0; k < 256; ++k) {
    if (PendingPresses[k] == 0) continue;
    if (Shown[k] != 0) {
      state[k] = 0;
    } else {
      state[k] = 1;
      --PendingPresses[k];
    }
  }
  // A quick Shift+F2 may come and go in two frames: a key comes with the modifiers it was pressed with.
  for (int k = 0; k < 256; ++k) {
    if (state[k] == 0 || Shown[k] != 0 || PressModifiers[k] == 0) continue;
    for (size_t m = 0; m < std::size(ModifierKeys); ++m) {
      if ((PressModifiers[k] & (1u << m)) != 0) state[ModifierKeys[m].code] = 1;
    }
    if (PendingPresses[k] == 0) PressModifiers[k] = 0;
  }
}

// Stand-ins for the devices' current state in tests (nullptr: the real devices).
const uint8_t* KeyboardOverride = nullptr;
const int* MouseButtonsOverride = nullptr;

void AddControllerKeys(uint8_t state[256]) {
  for (SDL_GameController* controller : Controllers) {
    for (const ButtonKeys& entry : ControllerTable) {
      if (SDL_GameControllerGetButton(controller, entry.button) == 0) continue;
      for (uint8_t key : entry.keys) {
        if (key != 0) state[PhysicalKeyOf(key)] = 1;
      }
    }
    Sint16 x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    Sint16 y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    if (x <= -StickThreshold) state[PhysicalKeyOf(KeyLeft)] = 1;
    if (x >= StickThreshold) state[PhysicalKeyOf(KeyRight)] = 1;
    if (y <= -StickThreshold) state[PhysicalKeyOf(KeyUp)] = 1;
    if (y >= StickThreshold) state[PhysicalKeyOf(KeyDown)] = 1;
  }
}

KeyFeed Feed = nullptr;
bool FeedOverKeyboard = false;  // the feed gives every key but Esc, and the keyboard takes over at its end
void ReadLiveKeyboard();
bool Sampled = false;
int SampleMs = 0;

// Keys that were down when a file chooser closed: hidden from KeyState until they are released.
uint8_t HeldKeys[256] = {};


int MouseMaskOfButton(int sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    case SDL_BUTTON_X1: return 8;
    case SDL_BUTTON_X2: return 16;
    default: return 0;
  }
}

// The buttons held now, as the game's bit mask.
int CurrentMouseButtons() {
  if (MouseButtonsOverride != nullptr) return *MouseButtonsOverride;
  Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  int mask = 0;
  for (int b = SDL_BUTTON_LEFT; b <= SDL_BUTTON_X2; ++b) {
    if ((buttons & SDL_BUTTON(b)) != 0) mask |= MouseMaskOfButton(b);
  }
  return mask;
}

void ClearLatches() {
  std::memset(PendingPresses, 0, sizeof PendingPresses);
  std::memset(PressModifiers, 0, sizeof PressModifiers);
  Clicks.clear();
  UpFrameNext = FrameIsUp = FrameHasClick = false;
  FrameMouse = 0;
  WheelX = WheelY = 0;
}

bool MouseOverridden = false;
int OverrideX = 0, OverrideY = 0, OverrideButtons = 0;

}  // namespace

int DirectInputCodeOfScancode(int sdlScancode) {
  for (const KeyCode& key : KeyTable) {
    if (key.scancode == sdlScancode) return key.code;
  }
  return 0;
}

void SetKeyBindings(const KeyBinding* bindings, int count) {
  BindingCount = 0;
  for (int i = 0; i < count && BindingCount < MostBindings; ++i) {
    if (bindings[i].GameKey == 0 || bindings[i].PhysicalKey == 0) continue;
    Bindings[BindingCount++] = Binding{bindings[i].GameKey, bindings[i].PhysicalKey};
  }
}

void SetKeyBindingMode(int mode) { BindingMode = mode; }

void HideHeldKeysUntilReleased() { media::HoldKeysUntilReleased(); }

void TranslateBoundKeys(const uint8_t physical[256], uint8_t game[256]) {
  uint8_t out[256] = {};
  bool bound[256] = {};  // physical keys that carry a binding
  bool moved[256] = {};  // game keys of the bindings (the actions' default keys)
  if (BindingMode != KeyBindingsOff) {
    for (int i = 0; i < BindingCount; ++i) {
      bound[Bindings[i].physical] = true;
      moved[Bindings[i].gameKey] = true;
    }
    for (int i = 0; i < BindingCount; ++i) {
      // In the menus a default key keeps its own meaning: two swapped keys must not both give both keys
      // (Left and Right at once would move no cursor).
      const bool actsHere = BindingMode == KeyBindingsApplied || !moved[Bindings[i].physical];
      if (physical[Bindings[i].physical] != 0 && actsHere) out[Bindings[i].gameKey] = 1;
    }
  }
  for (int k = 0; k < 256; ++k) {
    if (physical[k] == 0) continue;
    if (BindingMode != KeyBindingsApplied || (!bound[k] && !moved[k])) out[k] = 1;
  }
  std::memcpy(game, out, sizeof out);
}

const char* KeyName(int code) {
  // SDL names most keys; the rest (the Japanese keys among them) are named by their code, so that every key
  // can be shown and stored.
  static std::string names[256];
  static bool named = false;
  if (!named) {
    for (const KeyCode& key : KeyTable) {
      if (!names[key.code].empty()) continue;
      const char* sdl = SDL_GetScancodeName(key.scancode);
      names[key.code] = sdl != nullptr && *sdl != '\0' ? sdl : "Key " + std::to_string(key.code);
    }
    names[KeyEnter] = "Enter";  // SDL says "Return"; the key is labelled Enter
    named = true;
  }
  return code > 0 && code < 256 ? names[code].c_str() : "";
}

int KeyCodeOfName(const char* name) {
  if (name == nullptr || *name == '\0') return 0;
  for (const KeyCode& key : KeyTable) {
    if (std::strcmp(KeyName(key.code), name) == 0) return key.code;
  }
  return 0;
}

void SetKeyFeed(KeyFeed feed) {
  Feed = feed;
  FeedOverKeyboard = false;
  Sampled = false;
}

void SetKeyFeedOverKeyboard(KeyFeed feed) {
  SetKeyFeed(feed);
  FeedOverKeyboard = feed != nullptr;
}

void ReadKeyboard() {
  GuardActive();
  if (Feed != nullptr) {
    uint8_t state[256] = {};
    const bool more = Feed(state);
    if (!FeedOverKeyboard || more) {
      if (!more) std::memset(state, 0, sizeof state);
      // Over the keyboard, the keyboard's own Esc still ends the game.
      if (FeedOverKeyboard) ReadLiveKeyboard();
      const uint8_t esc = KeyState[KeyEsc];
      for (int k = 0; k < 256; ++k) KeyState[k] = state[k] != 0 ? 1 : 0;
      if (FeedOverKeyboard && esc != 0) KeyState[KeyEsc] = 1;
      return;
    }
    SetKeyFeed(nullptr);  // a feed over the keyboard has ended: the keyboard takes over
  }
  ReadLiveKeyboard();
}

namespace {

void ReadLiveKeyboard() {
  if (Window == nullptr) return;  // no keyboard to read: the last sample stays
  int now = NowMs();
  if (Sampled && now == SampleMs) return;
  int count = SDL_NUM_SCANCODES;
  const Uint8* keys = KeyboardOverride != nullptr ? KeyboardOverride : SDL_GetKeyboardState(&count);
  if (keys == nullptr) return;
  uint8_t state[256] = {};
  for (const KeyCode& key : KeyTable) {
    if (key.scancode < count && keys[key.scancode] != 0) state[key.code] = 1;
  }
  for (int k = 0; k < 256; ++k) {
    if (state[k] == 0) HeldKeys[k] = 0;  // let go since: its next press counts
    if (HeldKeys[k] != 0) state[k] = 0;
  }
  AddControllerKeys(state);
  ShowPendingPresses(state);
  std::memcpy(Shown, state, sizeof state);
  // Alt+Enter switches fullscreen; it is no Enter for the game, also after Alt is let go first.
  if (EnterSwallowed && state[KeyEnter] == 0 && state[0x9C] == 0) EnterSwallowed = false;
  if (EnterSwallowed || state[0x38] != 0 || state[0xB8] != 0) state[KeyEnter] = state[0x9C] = 0;
  TranslateBoundKeys(state, KeyState);
  Sampled = true;
  SampleMs = now;
}

}  // namespace

namespace media {
void ForgetKeyStates() {
  ClearLatches();
  if (Window == nullptr) return;
  SDL_ResetKeyboard();
  Sampled = false;
}

void EndMouseFrame() {
  FrameMouse = 0;
  FrameHasClick = false;
  FrameIsUp = UpFrameNext;
  UpFrameNext = false;
}

void ShowNextClick() {
  if (FrameIsUp || FrameHasClick || Clicks.empty()) return;
  const Click click = Clicks.front();
  Clicks.pop_front();
  FrameMouse = click.mask;
  FrameHasClick = true;
  FrameX = click.x;
  FrameY = click.y;
  UpFrameNext = true;
}

void LatchInputEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      if (event.key.repeat != 0) break;
      int code = DirectInputCodeOfScancode(event.key.keysym.scancode);
      // A key held over a file chooser stays hidden until it is let go, whatever the desktop replays.
      if (code == 0 || HeldKeys[code] != 0) break;
      AddPress(static_cast<uint8_t>(code));
      PressModifiers[code] = 0;
      for (size_t m = 0; m < std::size(ModifierKeys); ++m) {
        if ((event.key.keysym.mod & ModifierKeys[m].mod) != 0) PressModifiers[code] |= 1u << m;
      }
      break;
    }
    case SDL_KEYUP: {
      int code = DirectInputCodeOfScancode(event.key.keysym.scancode);
      if (code != 0) HeldKeys[code] = 0;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (Clicks.size() < MostPendingClicks)
        Clicks.push_back(Click{MouseMaskOfButton(event.button.button), event.button.x, event.button.y});
      break;
    case SDL_MOUSEWHEEL:
      // SDL counts up (away from the user) as positive. A desktop set to natural scrolling flips the values
      // (and says so): that is the user's choice, so they are taken as they come, as other programs take them.
      WheelX += event.wheel.x;
      WheelY -= event.wheel.y;
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      for (const ButtonKeys& entry : ControllerTable) {
        if (entry.button != event.cbutton.button) continue;
        for (uint8_t key : entry.keys) {
          if (key != 0) AddPress(PhysicalKeyOf(key));
        }
      }
      break;
    default:
      break;
  }
}

void HoldKeysUntilReleased() {
  if (Window == nullptr) return;
  SDL_PumpEvents();
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  if (keys == nullptr) return;
  for (const KeyCode& key : KeyTable) {
    if (key.scancode < count && keys[key.scancode] != 0) HeldKeys[key.code] = 1;
  }
  ClearLatches();
  Sampled = false;
}
}  // namespace media

void GetMousePosition(int* x, int* y) {
  int mx = 0, my = 0;
  if (MouseOverridden) {
    mx = OverrideX;
    my = OverrideY;
  } else if (Window != nullptr) {
    if (FrameHasClick) {
      mx = FrameX;
      my = FrameY;
    } else {
      SDL_GetMouseState(&mx, &my);
    }
    WindowPointToPicture(&mx, &my);
  }
  if (x != nullptr) *x = mx;
  if (y != nullptr) *y = my;
}

int GetMouseButtons() {
  if (MouseOverridden) return OverrideButtons;
  if (Window == nullptr) return 0;
  return CurrentMouseButtons() | FrameMouse;
}

void TakeMouseWheel(int* dx, int* dy) {
  if (dx != nullptr) *dx = WheelX;
  if (dy != nullptr) *dy = WheelY;
  WheelX = WheelY = 0;
}

void AddMouseWheel(int dx, int dy) {
  WheelX += dx;
  WheelY += dy;
}

void DiscardPresses() {
  uint8_t esc = PendingPresses[KeyEsc];  // quitting is always heard
  ClearLatches();
  PendingPresses[KeyEsc] = esc;
}

void SetDeviceStateOverride(const uint8_t* keyboard, const int* mouseButtons) {
  KeyboardOverride = keyboard;
  MouseButtonsOverride = mouseButtons;
}

void SetMouseOverride(int enabled, int x, int y, int buttons) {
  MouseOverridden = enabled != 0;
  OverrideX = x;
  OverrideY = y;
  OverrideButtons = buttons;
}

namespace media {

// Controllers come and go at any time: SDL reports each one present at start-up and every later plug-in as
// an added device.
void HandleControllerEvent(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
    if (controller == nullptr) return;
    for (SDL_GameController* open : Controllers) {
      if (open == controller) {  // already open: SDL counted one more reference
        SDL_GameControllerClose(controller);
        return;
      }
    }
    Controllers.push_back(controller);
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    for (size_t i = 0; i < Controllers.size(); ++i) {
      SDL_Joystick* joystick = SDL_GameControllerGetJoystick(Controllers[i]);
      if (joystick != nullptr && SDL_JoystickInstanceID(joystick) != event.cdevice.which) continue;
      SDL_GameControllerClose(Controllers[i]);
      Controllers.erase(Controllers.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void CloseControllers() {
  for (SDL_GameController* controller : Controllers) SDL_GameControllerClose(controller);
  Controllers.clear();
}

}  // namespace media
