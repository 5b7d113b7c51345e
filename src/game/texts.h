// Every text the game draws or shows, by key, in each language. The Japanese table holds the game's own
// texts; the English table the same texts in English. A text is drawn in a box of known width at a known
// font (the box table), which the English text must fit as the Japanese one does.
//
// Adding a text: a key and its Japanese text in texts_ja.cpp, the English one under the same key in
// texts_en.cpp, its font and width in text_boxes.cpp; draw Text("the.key"). The text tables' unit test names
// any key that lacks one of the three and any text too wide for its box.
#pragma once

#include "game/settings.h"

struct TextEntry {
  const char* Key;
  const char16_t* Text;
};

// The game's fonts, by the size and kind they are made with at start-up.
enum TextFont {
  TextFont20Edge, TextFont48, TextFont36, TextFont32, TextFont24,
  TextEditorFont20, TextEditorFont14Edge, TextEditorFont12, TextEditorFont36,
  TextChooserFont16,  // the list font of the file chooser the game draws
  TextFontCount
};
struct TextBox {
  const char* Key;
  int Font;   // TextFont
  int Width;  // pixels the text may take
};

extern const TextEntry JapaneseTexts[];
extern const int JapaneseTextCount;
extern const TextEntry EnglishTexts[];
extern const int EnglishTextCount;
extern const TextBox TextBoxes[];
extern const int TextBoxCount;

// The text of the key in the language shown now; a key the language lacks falls back to Japanese, an unknown
// key gives "".
const char16_t* Text(const char* key);
// In a given language, nullptr when that table lacks the key.
const char16_t* TextIn(int language, const char* key);
// UTF-8 of a text, for message boxes.
const char* TextUtf8(const char* key);
// The lookup the media layer gets for its own texts: UTF-8, nullptr for a key the tables lack.
const char* TextForMedia(const char* key);
