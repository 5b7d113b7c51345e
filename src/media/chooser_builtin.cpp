// The in-game file chooser, for desktops without zenity or kdialog: a window drawn over the game's last frame
// with the folders and "*.plvsd" files (or, switched, all files) of one folder, a name field, and the
// overwrite question when saving. Keyboard: Up/Down choose (Up from the first row reaches the name field),
// Enter opens a folder or takes the file or the typed name, Backspace or Left goes up a folder, Tab switches
// the file type, X cancels (Esc ends the game, as everywhere). Mouse: click chooses, double-click opens, the
// wheel scrolls; clicks are read in picture pixels, as everything else in the game.
#include <SDL2/SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "media/chooser.h"
#include "media/internal.h"

namespace fs = std::filesystem;

namespace media {

namespace {

struct ChooserEntry {
  std::string Name;  // as the file system spells it (UTF-8 on a sane system)
  bool Folder = false;
  bool Parent = false;  // the ".." row
};

struct ChooserLayout {
  int X, Y, W, H;  // the window
  int ListY, RowHeight, Rows;
  int FieldX, FieldY, FieldW;
  int OkX, CancelX, ButtonY, ButtonW, ButtonH;
  int FilterY;  // the file-type switch, a line across the window
};

struct BuiltinChooser {
  int Purpose = ChooseOpenStageSet;
  fs::path Folder;
  std::vector<ChooserEntry> Entries;
  int Cursor = 0;  // -1: the name field, else an entry
  int Top = 0;     // first row shown
  std::string Name;         // the name field, UTF-8: a name in the folder shown, or (opening) a path
  bool AllFiles = false;    // the file-type switch: every file instead of "*.plvsd"
  std::string Composition;  // text being composed by an input method
  std::string Problem;      // one line in red, e.g. a folder that cannot be read
  bool Asking = false;      // the overwrite question is shown
  int AskYes = 0;           // 1: "はい" is selected
  fs::path Pending;         // the file the question is about
  bool QuestionOnly = false;  // only the question, about a file another chooser chose
  bool Done = false;
  ChooserOutcome Outcome = ChooserCancelled;
  std::string Result;
};

FontHandle TitleFont = -1;
FontHandle ListFont = -1;
FontHandle SmallFont = -1;

const Color White = 0xFFFFFFFFu;
const Color Highlight = 0xFF00FFC0u;  // the menus' selected item
const Color FolderColour = 0xFFFFD880u;
const Color Dim = 0xFFB0B0B0u;
const Color Warning = 0xFFFF4020u;  // the stage select's red message

bool Saving(const BuiltinChooser& c) { return c.Purpose == ChooseSaveStageSet; }

void MakeChooserFonts() {
  if (FontCellHeight(TitleFont) == 0) TitleFont = MakeFont(20, -1, FontEdge, -1);
  if (FontCellHeight(ListFont) == 0) ListFont = MakeFont(16, -1, FontEdge, -1);
  if (FontCellHeight(SmallFont) == 0) SmallFont = MakeFont(14, -1, FontEdge, -1);
}

ChooserLayout Layout() {
  ChooserLayout l;
  l.W = std::min(600, ClientWidth - 20);
  l.H = std::min(440, ClientHeight - 20);
  l.X = (ClientWidth - l.W) / 2;
  l.Y = (ClientHeight - l.H) / 2;
  l.FieldX = l.X + 110;
  l.FieldY = l.Y + 64;
  l.FieldW = l.W - 130;
  l.ListY = l.Y + 100;
  l.RowHeight = 22;
  l.ButtonW = 110;
  l.ButtonH = 28;
  l.ButtonY = l.Y + l.H - 40;
  l.CancelX = l.X + l.W - 20 - l.ButtonW;
  l.OkX = l.CancelX - 12 - l.ButtonW;
  l.Rows = std::max(1, (l.Y + l.H - 86 - l.ListY) / l.RowHeight);
  l.FilterY = l.Y + l.H - 82;
  return l;
}

bool EndsWithPlvsd(const std::string& name) {
  static const std::string ext = ".plvsd";
  if (name.size() <= ext.size()) return false;
  for (size_t i = 0; i < ext.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[name.size() - ext.size() + i])) != ext[i]) return false;
  return true;
}

// Lists the folder: ".." first, then the folders, then the stage-set files, each by name; hidden ones are left
// out, as desktop choosers do. False when the folder cannot be read.
bool ListFolder(BuiltinChooser& c, const fs::path& folder) {
  std::error_code error;
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  if (error) return false;
  std::vector<ChooserEntry> folders, files;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) break;
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code ignored;
    if (it->is_directory(ignored)) folders.push_back({name, true, false});
    else if ((c.AllFiles || EndsWithPlvsd(name)) && it->is_regular_file(ignored)) files.push_back({name, false, false});
  }
  auto byName = [](const ChooserEntry& a, const ChooserEntry& b) { return a.Name < b.Name; };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  c.Entries.clear();
  if (folder.has_parent_path() && folder.parent_path() != folder) c.Entries.push_back({"..", true, true});
  c.Entries.insert(c.Entries.end(), folders.begin(), folders.end());
  c.Entries.insert(c.Entries.end(), files.begin(), files.end());
  c.Folder = folder;
  // Saving starts in the name field; opening on the first folder or file rather than on "..".
  c.Cursor = Saving(c) ? -1 : (c.Entries.size() > 1 && c.Entries[0].Parent ? 1 : 0);
  c.Top = 0;
  c.Problem.clear();
  return true;
}

void EnterFolder(BuiltinChooser& c, const fs::path& folder) {
  if (!ListFolder(c, folder)) c.Problem = MediaText("chooser.folder_failed", "フォルダを開けませんでした。");
}

void KeepCursorInView(BuiltinChooser& c) {
  const int rows = Layout().Rows;
  if (c.Cursor >= 0 && c.Cursor < c.Top) c.Top = c.Cursor;
  if (c.Cursor >= c.Top + rows) c.Top = c.Cursor - rows + 1;
  c.Top = std::max(0, std::min(c.Top, static_cast<int>(c.Entries.size()) - rows));
}

void GoUp(BuiltinChooser& c) {
  const fs::path from = c.Folder;
  if (!from.has_parent_path() || from.parent_path() == from) return;
  EnterFolder(c, from.parent_path());
  // The folder just left stays under the cursor.
  for (size_t i = 0; i < c.Entries.size(); ++i)
    if (c.Entries[i].Folder && !c.Entries[i].Parent && c.Entries[i].Name == from.filename().string())
      c.Cursor = static_cast<int>(i);
  KeepCursorInView(c);
}

void Finish(BuiltinChooser& c, ChooserOutcome outcome, const fs::path& path = {}) {
  c.Done = true;
  c.Outcome = outcome;
  c.Result = path.string();
}

// While the overwrite question is shown no text is taken at all, so that the key that answers it (Y, N, X)
// never reaches the name field as a letter.
void Ask(BuiltinChooser& c, const fs::path& target) {
  c.Asking = true;
  c.AskYes = 0;
  c.Pending = target;
  SDL_StopTextInput();
}

// Opening the name in the field: a name in the folder shown or a path; a folder is entered, a file must exist.
void ConfirmOpen(BuiltinChooser& c) {
  if (c.Name.empty()) return;
  fs::path target = c.Name;
  const char* home = std::getenv("HOME");
  if (c.Name.rfind("~/", 0) == 0 && home != nullptr) target = fs::path(home) / c.Name.substr(2);
  if (target.is_relative()) target = c.Folder / target;
  std::error_code error;
  if (fs::is_directory(target, error)) {
    c.Name.clear();
    EnterFolder(c, target.lexically_normal());
  } else if (fs::is_regular_file(target, error)) {
    Finish(c, ChooserChosen, target);
  } else {
    c.Problem = MediaText("chooser.not_found", "ファイルが見つかりません: ") + c.Name;
  }
}

// Saving under the name in the field: a folder of that name is opened, an existing file is asked about.
void ConfirmSave(BuiltinChooser& c) {
  if (c.Name.empty()) return;
  const fs::path target = c.Folder / c.Name;
  std::error_code error;
  if (fs::is_directory(target, error)) {
    c.Name.clear();
    EnterFolder(c, target);
    return;
  }
  if (fs::exists(fs::symlink_status(target, error))) {
    Ask(c, target);
    return;
  }
  Finish(c, ChooserChosen, target);
}

void Activate(BuiltinChooser& c, int index) {
  if (index < 0 || index >= static_cast<int>(c.Entries.size())) return;
  const ChooserEntry entry = c.Entries[index];
  if (entry.Parent) {
    GoUp(c);
  } else if (entry.Folder) {
    EnterFolder(c, c.Folder / entry.Name);
  } else if (Saving(c)) {
    c.Name = entry.Name;
    ConfirmSave(c);
  } else {
    Finish(c, ChooserChosen, c.Folder / entry.Name);
  }
}

// Enter in the name field.
void ConfirmName(BuiltinChooser& c) {
  if (Saving(c)) ConfirmSave(c);
  else ConfirmOpen(c);
}

// The OK button: the file under the cursor when opening, the name in the field when saving or when the field
// has the cursor.
void PressOk(BuiltinChooser& c) {
  if (Saving(c)) {
    if (c.Name.empty() && c.Cursor >= 0) Activate(c, c.Cursor);
    else ConfirmSave(c);
  } else if (c.Cursor < 0) {
    ConfirmOpen(c);
  } else {
    Activate(c, c.Cursor);
  }
}

// Lists the folder again with the other file type; the name typed so far stays.
void SwitchFilter(BuiltinChooser& c) {
  c.AllFiles = !c.AllFiles;
  const std::string name = c.Name;
  const int cursor = c.Cursor;
  EnterFolder(c, c.Folder);
  c.Name = name;
  if (cursor < 0) c.Cursor = -1;
}

void MoveCursor(BuiltinChooser& c, int step) {
  const int highest = static_cast<int>(c.Entries.size()) - 1;
  c.Cursor = std::max(-1, std::min(highest, c.Cursor + step));
  if (c.Cursor >= 0 && !c.Entries[c.Cursor].Folder) c.Name = c.Entries[c.Cursor].Name;
  KeepCursorInView(c);
}

void RemoveLastCharacter(std::string& text) {
  if (text.empty()) return;
  size_t at = text.size() - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;  // a whole UTF-8 sequence
  text.erase(at);
}

void Answer(BuiltinChooser& c, bool yes) {
  c.Asking = false;
  SDL_StartTextInput();
  if (yes) Finish(c, ChooserChosen, c.Pending);
  else if (c.QuestionOnly) Finish(c, ChooserCancelled);
}

void HandleKey(BuiltinChooser& c, SDL_Scancode key) {
  if (key == SDL_SCANCODE_ESCAPE) ExitGame(0);  // Esc ends the game everywhere
  if (c.Asking) {
    if (key == SDL_SCANCODE_LEFT || key == SDL_SCANCODE_RIGHT || key == SDL_SCANCODE_UP || key == SDL_SCANCODE_DOWN)
      c.AskYes = 1 - c.AskYes;
    else if (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) Answer(c, c.AskYes == 1);
    else if (key == SDL_SCANCODE_Y) Answer(c, true);
    else if (key == SDL_SCANCODE_N || key == SDL_SCANCODE_X) Answer(c, false);
    return;
  }
  const int rows = Layout().Rows;
  switch (key) {
    case SDL_SCANCODE_UP: MoveCursor(c, -1); break;
    case SDL_SCANCODE_DOWN: MoveCursor(c, 1); break;
    case SDL_SCANCODE_PAGEUP: MoveCursor(c, -rows); break;
    case SDL_SCANCODE_PAGEDOWN: MoveCursor(c, rows); break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      if (c.Cursor < 0) ConfirmName(c);
      else Activate(c, c.Cursor);
      break;
    case SDL_SCANCODE_TAB: SwitchFilter(c); break;
    case SDL_SCANCODE_BACKSPACE:
      if (c.Cursor < 0 && !c.Name.empty()) RemoveLastCharacter(c.Name);
      else GoUp(c);
      break;
    case SDL_SCANCODE_LEFT:
      if (c.Cursor >= 0) GoUp(c);
      break;
    case SDL_SCANCODE_X:
      if (c.Cursor >= 0) Finish(c, ChooserCancelled);  // in the name field X is a letter
      break;
    default: break;
  }
}

void HandleText(BuiltinChooser& c, const char* text) {
  if (c.Asking || c.Cursor >= 0) return;
  for (const char* p = text; *p != '\0' && Saving(c); ++p)
    if (*p == '/') return;  // saving takes a name, not a path
  if (c.Name.size() + std::strlen(text) <= 255) c.Name += text;
}

bool Inside(int x, int y, int left, int top, int w, int h) {
  return x >= left && x < left + w && y >= top && y < top + h;
}

void HandleClick(BuiltinChooser& c, int x, int y, int clicks) {
  const ChooserLayout l = Layout();
  if (c.Asking) {
    const int qy = l.Y + l.H / 2 + 10;
    if (Inside(x, y, l.X + l.W / 2 - 130, qy, 110, l.ButtonH)) Answer(c, true);
    if (Inside(x, y, l.X + l.W / 2 + 20, qy, 110, l.ButtonH)) Answer(c, false);
    return;
  }
  if (Inside(x, y, l.OkX, l.ButtonY, l.ButtonW, l.ButtonH)) {
    PressOk(c);
  } else if (Inside(x, y, l.CancelX, l.ButtonY, l.ButtonW, l.ButtonH)) {
    Finish(c, ChooserCancelled);
  } else if (Inside(x, y, l.FieldX, l.FieldY - 4, l.FieldW, 26)) {
    c.Cursor = -1;
  } else if (Inside(x, y, l.X + 10, l.FilterY, l.W - 20, 20)) {
    SwitchFilter(c);
  } else if (Inside(x, y, l.X + 10, l.ListY, l.W - 20, l.Rows * l.RowHeight)) {
    const int index = c.Top + (y - l.ListY) / l.RowHeight;
    if (index >= static_cast<int>(c.Entries.size())) return;
    c.Cursor = index;
    if (!c.Entries[index].Folder) c.Name = c.Entries[index].Name;
    if (clicks >= 2) Activate(c, index);
  }
}

bool RepeatsWhenHeld(SDL_Scancode key) {
  return key == SDL_SCANCODE_UP || key == SDL_SCANCODE_DOWN || key == SDL_SCANCODE_PAGEUP || key == SDL_SCANCODE_PAGEDOWN ||
         key == SDL_SCANCODE_BACKSPACE;
}

void HandleEvent(BuiltinChooser& c, const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // The Enter held down since it opened the chooser repeats: that is no choice. Held arrows scroll, a held
      // Backspace goes on deleting.
      if (e.key.repeat != 0 && !RepeatsWhenHeld(e.key.keysym.scancode)) break;
      HandleKey(c, e.key.keysym.scancode);
      break;
    case SDL_TEXTINPUT:
      c.Composition.clear();
      HandleText(c, e.text.text);
      break;
    case SDL_TEXTEDITING: c.Composition = e.edit.text; break;
    case SDL_TEXTEDITING_EXT:  // a long composition; its text is ours to free
      c.Composition = e.editExt.text != nullptr ? e.editExt.text : "";
      SDL_free(e.editExt.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) {
        // Window points to picture pixels: the window may be scaled, fullscreen or resized.
        int x = e.button.x, y = e.button.y;
        WindowPointToPicture(&x, &y);
        HandleClick(c, x, y, e.button.clicks);
      }
      break;
    case SDL_MOUSEWHEEL:
      if (!c.Asking) {
        c.Top -= e.wheel.y * 3;
        c.Top = std::max(0, std::min(c.Top, static_cast<int>(c.Entries.size()) - Layout().Rows));
      }
      break;
    default: break;
  }
}

// ---- drawing

void Text(int x, int y, const std::string& utf8, Color colour, FontHandle font) {
  const std::u16string text = Utf8ToUtf16(utf8.c_str());
  DrawTextWithFont(x, y, text.c_str(), colour, font, 0, 0);
}

// The folder's path, cut from the left with "…" to fit.
std::string FittedPath(const std::string& path, int width, FontHandle font) {
  std::u16string text = Utf8ToUtf16(path.c_str());
  if (MeasureText(text.c_str(), static_cast<int>(text.size()), font) <= width) return path;
  while (text.size() > 1) {
    text.erase(0, 1);
    const std::u16string shown = u"…" + text;
    if (MeasureText(shown.c_str(), static_cast<int>(shown.size()), font) <= width) return Utf16ToUtf8(shown.c_str());
  }
  return path;
}

void Box(int x, int y, int w, int h, Color fill, int opacity) {
  SetBlendMode(BlendAlpha, opacity);
  DrawRect(x, y, x + w, y + h, fill, 1);
  SetBlendMode(BlendNone, 0);
}

void Button(int x, int y, int w, int h, const char* label, bool selected) {
  Box(x, y, w, h, selected ? Highlight : 0xFF404040u, selected ? 90 : 220);
  DrawRect(x, y, x + w, y + h, selected ? Highlight : White, 0);
  const std::u16string text = Utf8ToUtf16(label);
  const int width = MeasureText(text.c_str(), static_cast<int>(text.size()), ListFont);
  DrawTextWithFont(x + (w - width) / 2, y + (h - 16) / 2, text.c_str(), White, ListFont, 0, 0);
}

void DrawQuestion(const BuiltinChooser& c, const ChooserLayout& l) {
  const int w = l.W - 80, h = 130, x = l.X + 40, y = l.Y + l.H / 2 - 80;
  Box(x, y, w, h, 0xFF000000u, 235);
  DrawRect(x, y, x + w, y + h, Highlight, 0);
  const std::vector<std::string> lines = OverwriteQuestion(c.Pending.string());
  Text(x + 20, y + 16, FittedPath(c.Pending.filename().string(), w - 40, ListFont) + lines[0], White, ListFont);
  Text(x + 20, y + 40, lines[1], White, ListFont);
  const int qy = l.Y + l.H / 2 + 10;
  Button(l.X + l.W / 2 - 130, qy, 110, l.ButtonH, MediaText("chooser.yes", "はい"), c.AskYes == 1);
  Button(l.X + l.W / 2 + 20, qy, 110, l.ButtonH, MediaText("chooser.no", "いいえ"), c.AskYes == 0);
}

int TextWidth(const std::string& utf8, FontHandle font) {
  const std::u16string text = Utf8ToUtf16(utf8.c_str());
  return MeasureText(text.c_str(), static_cast<int>(text.size()), font);
}

// The name typed so far, then the input method's composition underlined as the signboard lines show theirs.
void DrawNameField(const BuiltinChooser& c, const ChooserLayout& l) {
  Text(l.X + 14, l.FieldY, MediaText("chooser.name", "ファイル名:"), c.Cursor < 0 ? Highlight : White, ListFont);
  Box(l.FieldX, l.FieldY - 4, l.FieldW, 26, 0xFF202020u, 255);
  DrawRect(l.FieldX, l.FieldY - 4, l.FieldX + l.FieldW, l.FieldY + 22, c.Cursor < 0 ? Highlight : Dim, 0);
  SetClipRect(l.FieldX + 2, l.FieldY - 4, l.FieldX + l.FieldW - 2, l.FieldY + 22);
  int x = l.FieldX + 6;
  Text(x, l.FieldY, c.Name, White, ListFont);
  x += TextWidth(c.Name, ListFont);
  if (!c.Composition.empty()) {
    Text(x, l.FieldY, c.Composition, White, ListFont);
    const int w = TextWidth(c.Composition, ListFont);
    DrawRect(x, l.FieldY + 17, x + w, l.FieldY + 19, White, 1);
    x += w;
  }
  if (c.Cursor < 0 && (NowMs() / 500) % 2 == 0) Text(x, l.FieldY, "|", White, ListFont);
  ResetClipRect();
}

void DrawChooser(const BuiltinChooser& c) {
  const ChooserLayout l = Layout();
  DrawLastFrame();
  if (c.QuestionOnly) {
    Box(0, 0, ClientWidth, ClientHeight, 0xFF000000u, 120);
    DrawQuestion(c, l);
    return;
  }
  // The game's frame dimmed behind a nearly opaque black window, so that the list reads over any picture.
  Box(0, 0, ClientWidth, ClientHeight, 0xFF000000u, 120);
  Box(l.X, l.Y, l.W, l.H, 0xFF000000u, 245);
  DrawRect(l.X, l.Y, l.X + l.W, l.Y + l.H, White, 0);
  Text(l.X + 14, l.Y + 10, Saving(c) ? MediaText("chooser.save_title", ChooserSaveTitle) : MediaText("chooser.open_title", ChooserOpenTitle), White, TitleFont);
  Text(l.X + 14, l.Y + 38, FittedPath(c.Folder.string(), l.W - 28, SmallFont), Dim, SmallFont);

  DrawNameField(c, l);

  SetClipRect(l.X + 8, l.ListY, l.X + l.W - 8, l.ListY + l.Rows * l.RowHeight);
  for (int row = 0; row < l.Rows; ++row) {
    const int index = c.Top + row;
    if (index >= static_cast<int>(c.Entries.size())) break;
    const ChooserEntry& entry = c.Entries[index];
    const int y = l.ListY + row * l.RowHeight;
    const bool selected = index == c.Cursor;
    if (selected) Box(l.X + 10, y, l.W - 20, l.RowHeight, Highlight, 60);
    std::string label = entry.Parent ? MediaText("chooser.parent", "..（上のフォルダ）") : entry.Folder ? entry.Name + "/" : entry.Name;
    Text(l.X + 16, y + 3, (selected ? "→ " : "　") + label, selected ? Highlight : entry.Folder ? FolderColour : White,
         ListFont);
  }
  if (c.Entries.empty() || (c.Entries.size() == 1 && c.Entries[0].Parent))
    Text(l.X + 40, l.ListY + l.RowHeight + 3,
         c.AllFiles ? MediaText("chooser.no_files", "（ファイルはありません）")
                    : MediaText("chooser.no_sets", "（ステージデータファイルはありません）"), Dim, ListFont);
  ResetClipRect();

  // The file-type switch: a click on it, or Tab, shows the other type.
  DrawRect(l.X + 10, l.FilterY, l.X + l.W - 10, l.FilterY + 20, Dim, 0);
  Text(l.X + 14, l.FilterY + 2,
       std::string(MediaText("chooser.type", "ファイルの種類: ")) +
           (c.AllFiles ? MediaText("chooser.all_files", ChooserAllFilesName) : MediaText("chooser.filter", ChooserFilterName)) + "  ▼", White,
       SmallFont);
  const int footY = l.Y + l.H - 80;
  if (!c.Problem.empty()) Text(l.X + 14, footY + 22, c.Problem, Warning, SmallFont);
  else Text(l.X + 14, footY + 22, MediaText("chooser.keys", "↑↓:選択 Enter:決定 BackSpace/←:上へ Tab:種類 X:キャンセル"), Dim, SmallFont);
  Button(l.OkX, l.ButtonY, l.ButtonW, l.ButtonH, Saving(c) ? MediaText("chooser.save", "保存") : MediaText("chooser.open", "開く"), false);
  Button(l.CancelX, l.ButtonY, l.ButtonW, l.ButtonH, MediaText("chooser.cancel", "キャンセル"), false);
  if (c.Asking) DrawQuestion(c, l);
}

}  // namespace

std::vector<std::string> OverwriteQuestion(const std::string& path) {
  if (IsReadOnlyFile(path))
    return {MediaText("chooser.read_only", " は読み取り専用です。"),
            MediaText("chooser.overwrite_anyway", "それでも上書きしますか？")};
  return {MediaText("chooser.exists", " は既に存在します。"), MediaText("chooser.overwrite", "上書きしますか？")};
}

bool IsReadOnlyFile(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // By its mode for the class the player is in, so that root is asked too; and whatever access() says (a
  // read-only mount).
  const mode_t write = st.st_uid == geteuid() ? S_IWUSR : st.st_gid == getegid() ? S_IWGRP : S_IWOTH;
  return (st.st_mode & write) == 0 || access(path.c_str(), W_OK) != 0;
}

ChooserOutcome RunBuiltinChooser(int purpose, std::string* path) {
  return RunBuiltinChooser(purpose, path, "");
}

ChooserOutcome RunBuiltinChooser(int purpose, std::string* path, const std::string& questionAbout) {
  if (Renderer == nullptr) return ChooserCancelled;
  MakeChooserFonts();
  BuiltinChooser c;
  c.Purpose = purpose;
  std::error_code error;
  fs::path start = fs::current_path(error);
  if (!questionAbout.empty()) {
    c.QuestionOnly = c.Asking = true;
    c.Pending = questionAbout;
    start = fs::path(questionAbout).parent_path();
  }
  if (error || !ListFolder(c, start)) EnterFolder(c, "/");
  SDL_Texture* saved = SaveSurface();
  const bool textWasOn = SDL_IsTextInputActive() == SDL_TRUE;
  if (!c.QuestionOnly) {
    const ChooserLayout l = Layout();
    SetImeArea(l.FieldX, l.FieldY, l.FieldW, 24);
    SDL_StartTextInput();
  }
  bool closed = false;
  while (!c.Done) {
    SDL_Event event;
    while (!c.Done && SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        closed = true;
        Finish(c, ChooserCancelled);
        break;
      }
      HandleEvent(c, event);
    }
    RunPumpHook();
    DrawChooser(c);
    PresentChooserFrame();
    SDL_Delay(16);
  }
  if (textWasOn) SDL_StartTextInput();
  else SDL_StopTextInput();
  RestoreSurface(saved);
  if (closed) {  // the game ends as usual once the chooser is gone
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  if (c.Outcome == ChooserChosen) *path = c.Result;
  return c.Outcome;
}

}  // namespace media
