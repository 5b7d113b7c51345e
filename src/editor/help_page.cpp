// F1: the editor's help page, an HTML file that the build writes beside the data archive from the part
// catalogue, opened in the user's browser.
#include <filesystem>
#include <string>

#include "editor/editor.h"
#include "game/texts.h"
#include "media/media.h"

namespace {

constexpr char HelpPageName[] = "editor-help.html";
constexpr char EnglishHelpPageName[] = "editor-help-en.html";

// A file: address; every byte outside the unreserved set is percent-encoded.
std::string FileUrl(const std::string& path) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : path) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                 c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += Hex[c >> 4];
      url += Hex[c & 15];
    }
  }
  return url;
}

}  // namespace

// The page lies beside data.bin wherever that was found (the working folder, or the installed data folder).
void OpenEditorHelp() {
  std::error_code error;
  // In English the English page, where it is installed; else the Japanese one.
  const char* name = HelpPageName;
  if (Language == LanguageEnglish && std::filesystem::is_regular_file(DataFilePath(EnglishHelpPageName), error))
    name = EnglishHelpPageName;
  std::filesystem::path page = std::filesystem::absolute(DataFilePath(name), error);
  if (!error) page = page.lexically_normal();
  if (error || !std::filesystem::is_regular_file(page, error)) {
    ShowEditorNotice(Text("help.missing"));
    return;
  }
  // Without a browser (or xdg-open) nothing would happen at all; the editor says where the page is instead.
  if (OpenUrl(FileUrl(page.string()).c_str()) != 0)
    ShowEditorNotice(Text("help.no_browser") + Utf8ToUtf16(page.string().c_str()));
}
