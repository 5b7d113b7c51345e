// The text tables: every Japanese text has its English one, every text has a box, and each text fits its box
// at the font it is drawn with, measured by the game's own font code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "game/texts.h"
#include "media/media.h"

namespace {

TEST(TextTablesTest, EveryJapaneseKeyHasAnEnglishTextAndABox) {
  std::set<std::string> boxes;
  for (int i = 0; i < TextBoxCount; ++i) boxes.insert(TextBoxes[i].Key);
  std::set<std::string> japanese;
  for (int i = 0; i < JapaneseTextCount; ++i) {
    const char* key = JapaneseTexts[i].Key;
    EXPECT_TRUE(japanese.insert(key).second) << "twice in the Japanese table: " << key;
    EXPECT_NE(TextIn(LanguageEnglish, key), nullptr) << "no English text for " << key;
    EXPECT_EQ(boxes.count(key), 1u) << "no box for " << key;
  }
  for (int i = 0; i < EnglishTextCount; ++i)
    EXPECT_EQ(japanese.count(EnglishTexts[i].Key), 1u) << "English text without a Japanese one: " << EnglishTexts[i].Key;
}

TEST(TextTablesTest, LookupFollowsTheLanguage) {
  const int before = Language;
  Language = LanguageJapanese;
  EXPECT_EQ(std::u16string(Text("menu.start")), u"ゲームスタート");
  Language = LanguageEnglish;
  EXPECT_EQ(std::u16string(Text("menu.start")), u"Start Game");
  EXPECT_EQ(std::u16string(Text("no.such.key")), u"");
  Language = before;
}

class TextFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SetDrawingSurface(800, 600, 32, 60), 0);
    ASSERT_EQ(InitMedia(), 0);
  }
  void TearDown() override { EndMedia(); }
};

TEST_F(TextFitTest, EveryTextFitsItsBox) {
  // Made as the game makes them at start-up.
  struct FontMaking {
    int size, thickness, type, edge;
  } const making[TextFontCount] = {
      {20, -1, FontEdge, -1}, {48, -1, FontEdgeAntialiased, 2}, {36, -1, FontEdgeAntialiased, -1},
      {32, -1, FontEdgeAntialiased, -1}, {24, -1, FontEdgeAntialiased, -1}, {20, -1, FontEdgeAntialiased, -1},
      {14, -1, FontEdge, -1}, {12, 0, FontPlain, -1}, {36, -1, FontEdgeAntialiased, -1},
  };
  FontHandle fonts[TextFontCount];
  for (int f = 0; f < TextFontCount; ++f) {
    fonts[f] = MakeFont(making[f].size, making[f].thickness, making[f].type, making[f].edge);
    ASSERT_NE(fonts[f], -1) << "a Japanese gothic face must be installed";
  }
  for (int i = 0; i < TextBoxCount; ++i) {
    const TextBox& box = TextBoxes[i];
    for (int language = 0; language < LanguageCount; ++language) {
      const char16_t* text = TextIn(language, box.Key);
      if (text == nullptr) continue;  // the test above names it
      // Formats are measured with a wide number in place of their fields.
      const int width = MeasureFormattedText(fonts[box.Font], text, 100.0);
      if (*text != u'\0') {
        EXPECT_GT(width, 0) << box.Key;
      }
      EXPECT_LE(width, box.Width) << box.Key << (language == LanguageEnglish ? " (English): " : " (Japanese): ")
                                  << Utf16ToUtf8(text);
    }
  }
}

}  // namespace
