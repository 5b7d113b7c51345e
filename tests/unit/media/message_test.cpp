// Messages: the wrapping of a message to the box's width, the box's place on the picture, the box drawn in the
// window over the last frame and answered by the keys, a controller and a click on OK (and by nothing else),
// a closed window ending the wait with the request to end left for the game, and the desktop boxes'
// argument lists.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "media/internal.h"
#include "media_fixture.h"

namespace {

// Wide characters 10 pixels, others 5: the shape of a Japanese font without one.
int FixedMeasure(const std::u16string& s) {
  int width = 0;
  for (char16_t c : s) width += c >= 0x2E80 ? 10 : 5;
  return width;
}

TEST(MessageWrap, BreaksAtLineFeedsBetweenWordsAndAnywhereInJapanese) {
  struct Case {
    const char* name;
    std::u16string text;
    int width;
    std::vector<std::u16string> lines;
  } cases[] = {
      {"fits on one line", u"テクスチャー", 100, {u"テクスチャー"}},
      {"Japanese breaks between any two characters", u"あいうえおかきくけこ", 40,
       {u"あいうえ", u"おかきく", u"けこ"}},
      {"line feeds kept, blank lines too", u"あい\n\nう", 100, {u"あい", u"", u"う"}},
      {"carriage returns dropped", u"あい\r\nう", 100, {u"あい", u"う"}},
      {"Latin words stay whole, the space at the break goes", u"data bin file", 45, {u"data bin", u"file"}},
      {"a word mixed with Japanese; a small kana takes the character before it along", u"data.binのファイル", 60,
       {u"data.binの", u"ファイル"}},
      {"a closing mark takes the character before it along", u"あいう。", 30, {u"あい", u"う。"}},
      {"a closing mark after a single character stays put", u"あ。", 10, {u"あ", u"。"}},
      {"a word wider than the box is cut", u"abcdefghij", 20, {u"abcd", u"efgh", u"ij"}},
      {"spaces at the start of a line go", u"ab  cd", 10, {u"ab", u"cd"}},
      {"an empty text is one empty line", u"", 50, {u""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(media::WrapMessageText(c.text, c.width, FixedMeasure), c.lines) << c.name;
  }
}

TEST(MessageLayout, CentredInsideThePictureWithEveryLineInTheBox) {
  const std::u16string longText(1000, u'あ');
  struct Case {
    int width, height;
    std::u16string text;
  } cases[] = {{640, 480, u"テクスチャーの読み込みに失敗しました。"},
               {800, 600, u"テクスチャーの読み込みに失敗しました。"},
               {640, 480, longText},
               {800, 600, longText}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " + std::to_string(c.text.size()));
    const media::MessageBoxLayout l = media::LayOutMessageBox(c.text, c.width, c.height, FixedMeasure);
    EXPECT_EQ(l.x, (c.width - l.w) / 2);
    EXPECT_EQ(l.y, (c.height - l.h) / 2);
    EXPECT_GE(l.x, 0);
    EXPECT_GE(l.y, 0);
    EXPECT_LE(l.buttonY + l.buttonH, l.y + l.h);
    EXPECT_LE(l.textY + static_cast<int>(l.lines.size()) * l.lineHeight, l.buttonY);
    EXPECT_LE(l.textX + l.textWidth, l.x + l.w);
    for (const std::u16string& line : l.lines) EXPECT_LE(FixedMeasure(line), l.textWidth);
  }
  // A text too long for the picture ends in "…".
  const media::MessageBoxLayout l = media::LayOutMessageBox(longText, 640, 480, FixedMeasure);
  EXPECT_EQ(l.lines.back().back(), u'…');
}

TEST(NativeMessage, ArgumentsCarryCaptionAndTextAsTheyAre) {
  const std::string text = "a <b> & c\nline two";
  EXPECT_EQ(media::NativeMessageArguments("zenity", "Pelvoro!!", text),
            (std::vector<std::string>{"zenity", "--error", "--title=Pelvoro!!", "--text=" + text, "--no-markup"}));
  EXPECT_EQ(media::NativeMessageArguments("kdialog", "エラー", text),
            (std::vector<std::string>{"kdialog", "--error", text, "--title", "エラー"}));
}

class MessageBoxTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // A frame of solid blue was presented: the box is drawn over it.
    DrawRect(0, 0, 640, 480, MakeColor(0, 0, 255), 1);
    PresentFrame();
  }

  static void PushKey(SDL_Scancode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  static void PushClick(int x, int y) {
    SDL_Event e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  static void PushQuit() {
    SDL_Event e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
  static void PushControllerA() {
    SDL_Event e = {};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    e.cbutton.state = SDL_PRESSED;
    SDL_PushEvent(&e);
  }
  static bool QuitPending() {
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
  }
  static media::MessageBoxLayout Layout() {
    // Where the box puts its OK button; the button does not depend on the font's widths.
    return media::LayOutMessageBox(u"テクスチャーの読み込みに失敗しました。", 640, 480, FixedMeasure);
  }
};

TEST_F(MessageBoxTest, OkKeysControllerAndAClickOnTheButtonAnswer) {
  const media::MessageBoxLayout l = Layout();
  struct Case {
    const char* name;
    void (*push)();
  } cases[] = {
      {"Enter", [] { PushKey(SDL_SCANCODE_RETURN); }},
      {"keypad Enter", [] { PushKey(SDL_SCANCODE_KP_ENTER); }},
      {"Space", [] { PushKey(SDL_SCANCODE_SPACE); }},
      {"Z", [] { PushKey(SDL_SCANCODE_Z); }},
      {"Esc", [] { PushKey(SDL_SCANCODE_ESCAPE); }},
      {"controller A", PushControllerA},
  };
  for (const Case& c : cases) {
    c.push();
    EXPECT_EQ(media::RunMessageBox("Pelvoro!!", "テクスチャーの読み込みに失敗しました。"), media::MessageAnswered)
        << c.name;
    EXPECT_FALSE(QuitPending()) << c.name;
  }
  PushClick(l.buttonX + l.buttonW / 2, l.buttonY + l.buttonH / 2);
  EXPECT_EQ(media::RunMessageBox("Pelvoro!!", "テクスチャーの読み込みに失敗しました。"), media::MessageAnswered);
  // The surface is the game's again afterwards.
  EXPECT_EQ(Pixel(320, 240), 0x0000FFu);
}

TEST_F(MessageBoxTest, OtherKeysRepeatsAltEnterAndClicksBesideTheButtonDoNot) {
  const media::MessageBoxLayout l = Layout();
  PushKey(SDL_SCANCODE_X);
  PushKey(SDL_SCANCODE_RETURN, KMOD_NONE, 1);  // an Enter held since before the box
  PushKey(SDL_SCANCODE_A);
  PushClick(l.buttonX - 5, l.buttonY + l.buttonH / 2);
  PushClick(l.x + 10, l.y + 10);
  PushQuit();
  EXPECT_EQ(media::RunMessageBox("Pelvoro!!", "テクスチャーの読み込みに失敗しました。"), media::MessageClosed);
  // The request to end stays for the game's own loop.
  EXPECT_TRUE(QuitPending());
  EXPECT_EQ(PumpMessages(), -1);
}

TEST_F(MessageBoxTest, ClosingTheWindowEndsTheWaitAndTheGame) {
  SDL_Event e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
  EXPECT_EQ(media::RunMessageBox("エラー", "ステージの読み込みに失敗しました。"), media::MessageClosed);
  EXPECT_EQ(PumpMessages(), -1);
}

// The box as drawn over a blue frame: the frame dimmed around it, the box dark, the red error mark, the text
// in white, the caption on its bar.
TEST_F(MessageBoxTest, DrawsCaptionMarkTextAndButtonOverTheDimmedFrame) {
  const media::MessageBoxView view = media::PrepareMessageBox("Pelvoro!!", "テクスチャーの読み込みに失敗しました。");
  const media::MessageBoxLayout& l = view.layout;
  ASSERT_EQ(l.lines.size(), 1u);
  media::DrawMessageBox(view, false);
  std::vector<uint32_t> seen(640 * 480);
  ASSERT_EQ(ReadSurfacePixels(seen.data(), 0, 0, 640, 480), 0);
  auto at = [&](int x, int y) { return seen[static_cast<size_t>(y) * 640 + x] & 0xFFFFFF; };
  auto whiteIn = [&](int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) count += at(x, y) == 0xFFFFFFu ? 1 : 0;
    return count;
  };
  EXPECT_EQ(at(5, 5) & 0xFFFF00, 0u);
  EXPECT_GT(at(5, 5) & 0xFF, 0x40u);  // dimmed, not hidden
  EXPECT_LT(at(5, 5) & 0xFF, 0xFFu);
  EXPECT_EQ(at(l.iconX, l.iconY - l.iconRadius + 3), 0xE02818u);
  EXPECT_EQ(at(l.iconX, l.iconY), 0xFFFFFFu);  // the cross
  EXPECT_EQ(at(l.x + l.w - 4, l.buttonY - 4), 0u);  // the box: black, nothing of the game through it
  EXPECT_GT(whiteIn(l.textX, l.textY, l.textX + l.textWidth, l.textY + l.lineHeight), 150);
  EXPECT_GT(whiteIn(l.x + 8, l.y + 4, l.x + 120, l.y + l.captionHeight - 2), 60);
  EXPECT_GT(whiteIn(l.buttonX + 2, l.buttonY + 2, l.buttonX + l.buttonW - 2, l.buttonY + l.buttonH - 2), 5);
  if (const char* out = std::getenv("PELVORO_TEST_SHOTS")) WriteSurfacePng(std::string(out) + "/message.png", 640, 480);
}

}  // namespace
