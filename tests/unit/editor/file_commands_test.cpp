// F4 and F3 through the in-game chooser: a set saved under a name without ".plvsd" is written under exactly
// that name, and the open chooser reaches it again, by its typed name and through the all-files type.
#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>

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
