// F4 and F3 through the in-game chooser: a set saved under a name without ".plvsd" is written under exactly
// that name, and the open chooser reaches it again, by its typed name and through the all-files type. Ctrl+S
// saves again to the file last saved to or opened from.
#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "../media/media_fixture.h"
#include "editor/file_commands.h"
#include "editor_fixture.h"

namespace {

namespace fs = std::filesystem;

class FileCommandsTest : public MediaTest, protected EditorFixture {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    ResetEditor();
    setenv("PELVORO_FILE_CHOOSER", "builtin", 1);
    before_ = fs::current_path();
    fs::current_path(MediaTest::folder_);
  }
  void TearDown() override {
    fs::current_path(before_);
    unsetenv("PELVORO_FILE_CHOOSER");
    RestoreEditor();
    MediaTest::TearDown();
  }
  static void Key(SDL_Scancode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = key;
    SDL_PushEvent(&event);
  }
  static void Type(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
  }
  // Opens a file into the editor's set after the events pushed so far, from a set that differs from the saved
  // one: true when the saved difficulty came back.
  bool OpenedAgain() {
    EditorStageSet.EditorDifficulty[2] = 3;
    EXPECT_EQ(OpenIntoEditorSet(), 0);
    return EditorStageSet.EditorDifficulty[2] == 7;
  }
  fs::path before_;
};

TEST_F(FileCommandsTest, ASetSavedWithoutExtensionOpensAgain) {
  EditorStageSet.EditorDifficulty[2] = 7;
  Type("mystage");
  Key(SDL_SCANCODE_RETURN);
  ASSERT_EQ(SaveEditorSet(), 0);
  ASSERT_TRUE(fs::exists(fs::path(MediaTest::folder_) / "mystage")) << "saved under the name as typed";
  EXPECT_FALSE(fs::exists(fs::path(MediaTest::folder_) / "mystage.plvsd"));

  // By its typed name: Up from the list's first row reaches the name field.
  Key(SDL_SCANCODE_UP);
  Type("mystage");
  Key(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(OpenedAgain()) << "typed name";

  // Through the all-files type (Tab): the folder holds only this file.
  Key(SDL_SCANCODE_TAB);
  Key(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(OpenedAgain()) << "all files";
}

}  // namespace

// Ctrl+S through the editor's keys, with a stand-in chooser that counts its calls and answers with a path.
namespace {

int ChooserCalls = 0;
std::string ChooserAnswer;
bool StandInChooser(int, std::string* path) {
  ++ChooserCalls;
  if (ChooserAnswer.empty()) return false;
  *path = ChooserAnswer;
  return true;
}

class SaveAgainTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    EditorCommands = {SaveEditorSet, OpenIntoEditorSet, [] {}, SaveEditorSetAgain};
    ChooseSetFile = StandInChooser;
    ChooserCalls = 0;
    ChooserAnswer.clear();
    ForgetKnownSetPath();
  }
  void TearDown() override {
    ChooseSetFile = ChooseFile;
    ForgetKnownSetPath();
    EditorTest::TearDown();
  }
  static void CtrlS() {
    Frame({KeyLeftCtrl, KeyS});
    Frame({});
  }
  // The difficulty of stage 1 stored in a file, 0 when it cannot be read.
  static int SavedDifficulty(const std::string& path) {
    auto set = std::make_unique<StageSet>();
    if (ReadStageSetFile(path, set.get()) != StageSetRead) return 0;
    return set->EditorDifficulty[0];
  }
};

TEST_F(SaveAgainTest, CtrlSRewritesTheKnownFileWithoutAskingElseDoesWhatF4Does) {
  const std::string first = folder_.File("first.plvsd"), second = folder_.File("second.plvsd");
  // No file yet: Ctrl+S asks as F4 does, and a cancelled chooser saves nothing and remembers nothing.
  CtrlS();
  EXPECT_EQ(ChooserCalls, 1);
  EXPECT_TRUE(KnownSetPath().empty());
  ChooserAnswer = first;
  EditorStageSet.EditorDifficulty[0] = 4;
  CtrlS();
  EXPECT_EQ(ChooserCalls, 2);
  EXPECT_EQ(SavedDifficulty(first), 4);
  EXPECT_NE(Editor.Confirmation.find(u"保存しました"), std::u16string::npos);
  EXPECT_NE(Editor.Confirmation.find(u"first.plvsd"), std::u16string::npos);
  // Known now: a change and Ctrl+S rewrite it with no chooser.
  EditorStageSet.EditorDifficulty[0] = 5;
  CtrlS();
  EXPECT_EQ(ChooserCalls, 2);
  EXPECT_EQ(SavedDifficulty(first), 5);
  // F4 to another file makes that one the known file.
  ChooserAnswer = second;
  Press(KeyF4);
  EditorStageSet.EditorDifficulty[0] = 6;
  CtrlS();
  EXPECT_EQ(ChooserCalls, 3);
  EXPECT_EQ(SavedDifficulty(second), 6);
  EXPECT_EQ(SavedDifficulty(first), 5);
  // A file opened with F3 is the one Ctrl+S writes.
  ChooserAnswer = first;
  Press(KeyF3);
  EXPECT_EQ(EditorStageSet.EditorDifficulty[0], 5);
  EXPECT_NE(Editor.Confirmation.find(u"first.plvsd"), std::u16string::npos);
  EditorStageSet.EditorDifficulty[0] = 7;
  CtrlS();
  EXPECT_EQ(ChooserCalls, 4);
  EXPECT_EQ(SavedDifficulty(first), 7);
  EXPECT_EQ(SavedDifficulty(second), 6);
}

// Saving over a read-only file is asked about first: Ctrl+S goes through the chooser (which asks) for a known
// file that is read-only now; and after a failed save the next Ctrl+S asks where to save.
TEST_F(SaveAgainTest, ReadOnlyOrFailedFilesAreNotWrittenSilently) {
  const std::string file = folder_.File("locked.plvsd");
  ChooserAnswer = file;
  Press(KeyF4);
  ASSERT_EQ(KnownSetPath(), file);
  fs::permissions(file, fs::perms::owner_read);
  ChooserAnswer.clear();  // the user declines
  EditorStageSet.EditorDifficulty[0] = 9;
  CtrlS();
  EXPECT_EQ(ChooserCalls, 2);
  EXPECT_EQ(SavedDifficulty(file), 3) << "not written over";
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

  ChooserAnswer = folder_.File("no-such-folder/x.plvsd");
  Press(KeyF4);
  EXPECT_TRUE(KnownSetPath().empty()) << "a save that failed is no file to save to again";
  ChooserAnswer.clear();
  CtrlS();
  EXPECT_EQ(ChooserCalls, 4);
}

}  // namespace
