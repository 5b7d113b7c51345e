// The text tables: every Japanese text has its English one, every text has a box, and each English text fits its
// box at the font it is drawn with, measured by the game's own font code.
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

// A format's fields as the widest the game fills them with: numbers (%d, %2d, %.0f) as three digits, texts (%s:
// part numbers and trigger codes) as four letters; "%%" as "%".
std::u16string WithFieldsFilled(const std::u16string& format) {
  std::u16string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != u'%') {
      out += format[i];
    } else if (i + 1 < format.size() && format[i + 1] == u'%') {
      out += u'%';
      ++i;
    } else {
      while (i + 1 < format.size() && std::u16string(u"0123456789.-").find(format[i + 1]) != std::u16string::npos) ++i;
      ++i;  // the conversion letter
      out += i < format.size() && format[i] == u's' ? u"1SLM" : u"100";
    }
  }
  return out;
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
      {16, -1, FontEdge, -1},
  };
  FontHandle fonts[TextFontCount];
  for (int f = 0; f < TextFontCount; ++f) {
    fonts[f] = MakeFont(making[f].size, making[f].thickness, making[f].type, making[f].edge);
    ASSERT_NE(fonts[f], -1) << "a Japanese gothic face must be installed";
  }
  for (int i = 0; i < TextBoxCount; ++i) {
    const TextBox& box = TextBoxes[i];
    // The Japanese texts are the game's own and drawn where they always were; the English ones must fit.
    for (int language : {LanguageEnglish}) {
      const char16_t* text = TextIn(language, box.Key);
      if (text == nullptr) continue;  // the test above names it
      // Each line on its own; formats with a wide number in place of their fields.
      const std::u16string whole = text;
      size_t start = 0;
      while (start <= whole.size()) {
        size_t end = whole.find(u'\n', start);
        if (end == std::u16string::npos) end = whole.size();
        const std::u16string line = whole.substr(start, end - start);
        const std::u16string shown = WithFieldsFilled(line);
        const int width = MeasureText(shown.c_str(), static_cast<int>(shown.size()), fonts[box.Font]);
        if (!line.empty()) {
          EXPECT_GT(width, 0) << box.Key;
        }
        EXPECT_LE(width, box.Width) << box.Key << (language == LanguageEnglish ? " (English): " : " (Japanese): ")
                                    << Utf16ToUtf8(line.c_str());
        start = end + 1;
      }
    }
  }
}

}  // namespace
