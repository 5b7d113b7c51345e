// Looking texts up by key: each table is indexed once, on first use.
#include "game/texts.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "media/media.h"

namespace {

using TextIndex = std::unordered_map<std::string_view, const char16_t*>;

// Each language's index is built on first request and kept for the whole run. Any language other
// than English gets the Japanese table, and a key listed twice keeps its first text, because
// emplace leaves an existing key alone.
const TextIndex& IndexOf(int language) {
  static const TextIndex* indexes[LanguageCount] = {};
  if (indexes[language] == nullptr) {
    auto* index = new TextIndex;
    const TextEntry* table = language == LanguageEnglish ? EnglishTexts : JapaneseTexts;
    const int count = language == LanguageEnglish ? EnglishTextCount : JapaneseTextCount;
    for (int i = 0; i < count; ++i) index->emplace(table[i].Key, table[i].Text);
    indexes[language] = index;
  }
  return *indexes[language];
}

}  // namespace

// Callers may pass any number as the language. One outside the enum gives nullptr before IndexOf
// indexes its array.
const char16_t* TextIn(int language, const char* key) {
  if (language < 0 || language >= LanguageCount) return nullptr;
  const TextIndex& index = IndexOf(language);
  auto found = index.find(key);
  return found == index.end() ? nullptr : found->second;
}

const char16_t* Text(const char* key) {
  if (const char16_t* text = TextIn(Language, key)) return text;
  if (const char16_t* text = TextIn(LanguageJapanese, key)) return text;
  return u"";
}

const char* TextUtf8(const char* key) {
  // Kept for the whole run: message texts are few, and a caller may hold the pointer.
  static std::unordered_map<const char16_t*, std::string> converted;
  const char16_t* text = Text(key);
  auto found = converted.find(text);
  // Nodes of an unordered_map never move on rehash, so a pointer handed out earlier stays valid
  // when later texts are added.
  if (found == converted.end()) found = converted.emplace(text, Utf16ToUtf8(text)).first;
  return found->second.c_str();
}

// The key is checked in the Japanese table, which Text falls back to, so a key it lacks gives
// nullptr rather than the empty text. The text returned still follows the language shown now.
const char* TextForMedia(const char* key) {
  return TextIn(LanguageJapanese, key) != nullptr ? TextUtf8(key) : nullptr;
}
