// The file choosers: the native choosers' argument lists, and the in-game chooser driven by key, text and
// mouse events on SDL's dummy driver (it lists folders and *.plvsd files, goes up, takes a typed name as
// typed, asks before overwriting, cancels with X or its button, and fits 640 x 480 and 800 x 600).
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "media/chooser.h"
#include "media/internal.h"
#include "media_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(NativeChooser, ArgumentsCarryTitleFilterAndTheSaveRules) {
  const std::string open = "Pelvoro!! ステージデータファイルを開く";
  const std::string save = "Pelvoro!! ステージデータファイルを保存";
  const std::string filterName = "Pelvoro!! ステージデータファイル(*.plvsd)";
  struct Case {
    const char* program;
    int purpose;
    unsigned long parent;
    std::vector<std::string> args;
  } cases[] = {
      {"zenity", ChooseOpenStageSet, 0,
       {"zenity", "--file-selection", "--title=" + open, "--file-filter=" + filterName + " | *.plvsd",
        "--file-filter=すべてのファイル | *"}},
      {"zenity", ChooseSaveStageSet, 77,
       {"zenity", "--file-selection", "--title=" + save, "--file-filter=" + filterName + " | *.plvsd", "--save",
        "--confirm-overwrite", "--modal", "--attach=77"}},
      {"kdialog", ChooseOpenStageSet, 0,
       {"kdialog", "--title", open, "--getopenfilename", "", "*.plvsd|" + filterName + "\n*|すべてのファイル"}},
      {"kdialog", ChooseSaveStageSet, 5,
       {"kdialog", "--title", save, "--attach", "5", "--getsavefilename", "", "*.plvsd|" + filterName}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(media::NativeChooserArguments(c.program, c.purpose, c.parent), c.args) << c.program << " " << c.purpose;
}

TEST(NativeChooser, AProgramThatCannotBeStartedIsUnavailable) {
  std::string path = "unchanged";
  EXPECT_EQ(media::RunNativeChooser("pelvoro-no-such-chooser", ChooseOpenStageSet, &path), media::ChooserUnavailable);
  EXPECT_EQ(path, "unchanged");
}

class BuiltinChooserTest : public MediaTest {
 protected:
  fs::path Root;
  fs::path Before;
  void SetUp() override {
    MediaTest::SetUp();
    setenv("PELVORO_FILE_CHOOSER", "builtin", 1);
    Root = fs::path(folder_) / "sets";
    fs::create_directories(Root / "sub");
    for (const char* name : {"a.plvsd", "b.PLVSD", "notes.txt", ".hidden.plvsd", "sub/inner.plvsd"})
      std::ofstream(Root / name) << "x";
    Before = fs::current_path();
    fs::current_path(Root);
  }
  void TearDown() override {
    fs::current_path(Before);
    unsetenv("PELVORO_FILE_CHOOSER");
    MediaTest::TearDown();
  }
  static void Key(SDL_Scancode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = key;
    event.key.repeat = repeat;
    SDL_PushEvent(&event);
  }
  static void Type(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
  }
  static void Click(int x, int y, int clicks = 1) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    event.button.clicks = static_cast<Uint8>(clicks);
    SDL_PushEvent(&event);
  }
  // Runs the chooser over the events pushed so far: the chosen path, or "cancelled".
  static std::string Choose(int purpose) {
    std::string path;
    return ChooseFile(purpose, &path) ? path : "cancelled";
  }
  std::string In(const std::string& name) { return (Root / name).string(); }
};

TEST_F(BuiltinChooserTest, OpeningListsFoldersThenStageSetFilesAndGoesUp) {
  // The cursor starts on the first folder; Enter opens it and takes its only file.
  Key(SDL_SCANCODE_RETURN);
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Choose(ChooseOpenStageSet), In("sub/inner.plvsd"));
  // Down past the end stops on the last stage-set file: neither notes.txt nor the hidden file is listed.
  for (int i = 0; i < 6; ++i) Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Choose(ChooseOpenStageSet), In("b.PLVSD"));
  // Into sub, back up with Backspace (the cursor on sub again), then the next row and up once more with Left.
  Key(SDL_SCANCODE_RETURN);
  Key(SDL_SCANCODE_BACKSPACE);
  Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Choose(ChooseOpenStageSet), In("a.plvsd"));
  Key(SDL_SCANCODE_LEFT);
  Key(SDL_SCANCODE_X);
  EXPECT_EQ(Choose(ChooseOpenStageSet), "cancelled");
  // The Enter that opened the chooser, still held, repeats: no choice. A held Down goes on moving.
  Key(SDL_SCANCODE_RETURN, 1);
  Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_DOWN, 1);
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Choose(ChooseOpenStageSet), In("b.PLVSD"));
}

TEST_F(BuiltinChooserTest, SavingTakesTheNameAsTypedAndAsksBeforeOverwriting) {
  Type("new");
  Type("a/b");  // a path is not a name: refused as a whole
  Type("名前");
  Key(SDL_SCANCODE_BACKSPACE);
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Choose(ChooseSaveStageSet), In("new名"));  // no extension added

  // An existing file: the question comes up with "いいえ" chosen; Enter declines and the chooser stays.
  Type("a.plvsd");
  Key(SDL_SCANCODE_RETURN);
  Key(SDL_SCANCODE_RETURN);
  Key(SDL_SCANCODE_DOWN);  // into the list, where X cancels
  Key(SDL_SCANCODE_X);
  EXPECT_EQ(Choose(ChooseSaveStageSet), "cancelled");

  Type("a.plvsd");
  Key(SDL_SCANCODE_RETURN);
  Key(SDL_SCANCODE_LEFT);  // to "はい"
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Choose(ChooseSaveStageSet), In("a.plvsd"));

  // In the name field X is a letter.
  Type("x");
  Key(SDL_SCANCODE_X);
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Choose(ChooseSaveStageSet), In("x"));

  // A file chosen in the list fills the field.
  for (int i = 0; i < 4; ++i) Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_RETURN);
  Key(SDL_SCANCODE_Y);
  EXPECT_EQ(Choose(ChooseSaveStageSet), In("b.PLVSD"));
}

TEST_F(BuiltinChooserTest, TheMouseChoosesAtBothWindowSizes) {
  // 640 x 480: the window is centred at (20, 20); rows of 22 pixels from y 120, under the name field; row 2 is
  // a.plvsd.
  Click(100, 120 + 2 * 22 + 5, 1);
  Click(100, 120 + 2 * 22 + 5, 2);
  EXPECT_EQ(Choose(ChooseOpenStageSet), In("a.plvsd"));
  Click(540, 430);  // "キャンセル"
  EXPECT_EQ(Choose(ChooseOpenStageSet), "cancelled");
  Click(100, 120 + 3 * 22 + 5);  // b.PLVSD, then "開く"
  Click(420, 430);
  EXPECT_EQ(Choose(ChooseOpenStageSet), In("b.PLVSD"));

  // 800 x 600, the editor's size: the same window centred at (100, 80).
  SetWindowClientSize(800, 600);
  Click(180, 180 + 1 * 22 + 5, 2);  // saving: the list starts lower, under the name field; row 1 is sub
  Click(180, 180 + 1 * 22 + 5, 2);  // in sub, row 1 is inner.plvsd: it exists, so the question comes up
  Click(500, 490);                  // "保存" under the question does nothing
  Click(320, 320);                  // "はい"
  EXPECT_EQ(Choose(ChooseSaveStageSet), In("sub/inner.plvsd"));
  Click(620, 490);
  EXPECT_EQ(Choose(ChooseSaveStageSet), "cancelled");
}

// Writing over a read-only set is asked about by name, in the in-game chooser and, after zenity (whose own
// question cannot tell), in the game's own question; No cancels, Yes takes it.
TEST_F(BuiltinChooserTest, AReadOnlySetIsAskedAboutAsReadOnly) {
  const std::string readOnly = In("a.plvsd");
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(media::IsReadOnlyFile(readOnly));
  EXPECT_FALSE(media::IsReadOnlyFile(In("b.PLVSD")));
  EXPECT_EQ(media::OverwriteQuestion(readOnly)[0], " は読み取り専用です。");
  EXPECT_EQ(media::OverwriteQuestion(In("b.PLVSD"))[0], " は既に存在します。");

  Type("a.plvsd");
  Key(SDL_SCANCODE_RETURN);
  Key(SDL_SCANCODE_N);
  Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_X);
  EXPECT_EQ(Choose(ChooseSaveStageSet), "cancelled");

  // A stand-in zenity that answers with the read-only file.
  const fs::path bin = fs::path(folder_) / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "zenity") << "#!/bin/sh\necho '" << readOnly << "'\n";
  fs::permissions(bin / "zenity", fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH");
  setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  setenv("PELVORO_FILE_CHOOSER", "zenity", 1);
  Key(SDL_SCANCODE_RETURN);  // "いいえ" is chosen first
  EXPECT_EQ(Choose(ChooseSaveStageSet), "cancelled");
  Key(SDL_SCANCODE_Y);
  EXPECT_EQ(Choose(ChooseSaveStageSet), readOnly);
  // A writable file chosen in zenity is not asked about again (zenity asked).
  std::ofstream(bin / "zenity") << "#!/bin/sh\necho '" << In("b.PLVSD") << "'\n";
  EXPECT_EQ(Choose(ChooseSaveStageSet), In("b.PLVSD"));
  setenv("PATH", oldPath.c_str(), 1);
  unsetenv("PELVORO_FILE_CHOOSER");
}

// The answer to the overwrite question is a key press and nothing more: the letter that X11 sends with N or X
// never reaches the name field, so the next Enter asks about the same file again.
TEST_F(BuiltinChooserTest, TheOverwriteAnswerKeyIsNotTyped) {
  for (SDL_Scancode no : {SDL_SCANCODE_N, SDL_SCANCODE_X}) {
    Type("a.plvsd");
    Key(SDL_SCANCODE_RETURN);
    Key(no);
    Type(no == SDL_SCANCODE_N ? "n" : "x");
    Key(SDL_SCANCODE_RETURN);  // asked again: the field still says a.plvsd
    Key(SDL_SCANCODE_Y);
    Type("y");
    EXPECT_EQ(Choose(ChooseSaveStageSet), In("a.plvsd")) << SDL_GetScancodeName(no);
  }
}

// Opening reaches every file: a name or a path typed into the name field, and the switch to all files.
TEST_F(BuiltinChooserTest, OpeningTakesATypedNameOrPathAndTheAllFilesType) {
  std::ofstream(Root / "mystage") << "x";
  const int field = 84;  // the name field's text line at 640 x 480
  Click(300, field);
  Type("mystage");
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Choose(ChooseOpenStageSet), In("mystage"));
  // A path, a folder typed (entered, then a file of it taken from the list), a missing name (stays).
  Key(SDL_SCANCODE_UP);
  Key(SDL_SCANCODE_UP);  // from the first folder past ".." into the field
  const std::string path = In("sub/inner.plvsd");
  for (size_t at = 0; at < path.size(); at += 16) Type(path.substr(at, 16).c_str());  // as SDL splits long text
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Choose(ChooseOpenStageSet), In("sub/inner.plvsd"));
  Click(300, field);
  Type("sub");
  Key(SDL_SCANCODE_RETURN);
  Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Choose(ChooseOpenStageSet), In("sub/inner.plvsd"));
  Click(300, field);
  Type("nothing-here");
  Key(SDL_SCANCODE_RETURN);
  Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_X);
  EXPECT_EQ(Choose(ChooseOpenStageSet), "cancelled");
  // Tab lists every file: "..", sub, a.plvsd, b.PLVSD, mystage, notes.txt.
  Key(SDL_SCANCODE_TAB);
  for (int i = 0; i < 3; ++i) Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Choose(ChooseOpenStageSet), In("mystage"));
  // The switch under the list does the same with the mouse; the next chooser starts with "*.plvsd" again.
  Click(300, 388);
  Click(100, 120 + 5 * 22 + 5, 2);
  EXPECT_EQ(Choose(ChooseOpenStageSet), In("notes.txt"));
  Click(100, 120 + 4 * 22 + 5, 2);  // without the switch row 4 is past the end
  Click(540, 430);
  EXPECT_EQ(Choose(ChooseOpenStageSet), "cancelled");
}

// At --scale 2 the window is 1280 x 960 and shows every picture pixel as two by two: clicks are taken where
// the player sees the buttons and rows.
class ScaledChooserTest : public BuiltinChooserTest {
 protected:
  void SetUp() override {
    SetWindowScale(2);
    BuiltinChooserTest::SetUp();
  }
  void TearDown() override {
    BuiltinChooserTest::TearDown();
    SetWindowScale(1);
  }
  // A click at a point of the 640 x 480 picture, made where the scaled window shows it.
  static void ClickPicture(int x, int y, int clicks = 1) { Click(2 * x + 1, 2 * y + 1, clicks); }
};

TEST_F(ScaledChooserTest, ClicksHitTheButtonsAndRowsThePlayerSees) {
  int width = 0, height = 0;
  SDL_GetWindowSize(media::Window, &width, &height);
  ASSERT_EQ(width, 1280);
  ASSERT_EQ(height, 960);
  std::ofstream(Root / "mystage") << "x";
  const int row = 120 + 5;  // the list's first row; rows are 22 high: "..", sub, a.plvsd, b.PLVSD
  struct Case {
    const char* what;
    int purpose;
    std::vector<std::vector<int>> clicks;  // x, y, clicks in picture pixels
    std::string want;
  } cases[] = {
      {"double-click a row", ChooseOpenStageSet, {{100, row + 2 * 22, 1}, {100, row + 2 * 22, 2}}, In("a.plvsd")},
      {"row, then 開く", ChooseOpenStageSet, {{100, row + 3 * 22, 1}, {420, 434, 1}}, In("b.PLVSD")},
      {"キャンセル", ChooseOpenStageSet, {{545, 434, 1}}, "cancelled"},
      {"the middle of the list is a row, not キャンセル: sub, 開く, then its file", ChooseOpenStageSet,
       {{300, row + 22, 1}, {420, 434, 1}, {100, row + 22, 2}}, In("sub/inner.plvsd")},
      {"type switch, then a row", ChooseOpenStageSet, {{300, 388, 1}, {100, row + 4 * 22, 2}}, In("mystage")},
      {"a row fills the name field, 保存 asks, はい", ChooseSaveStageSet,
       {{100, row + 2 * 22, 1}, {420, 434, 1}, {245, 270, 1}}, In("a.plvsd")},
      {"いいえ keeps the chooser, キャンセル", ChooseSaveStageSet,
       {{100, row + 2 * 22, 1}, {420, 434, 1}, {395, 270, 1}, {545, 434, 1}}, "cancelled"},
  };
  for (const Case& c : cases) {
    for (const std::vector<int>& click : c.clicks) ClickPicture(click[0], click[1], click[2]);
    EXPECT_EQ(Choose(c.purpose), c.want) << c.what;
  }
}

}  // namespace
