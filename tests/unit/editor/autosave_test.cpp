// The editor's autosave: written a few seconds after a change and at the end, restored at start-up, and a
// damaged or missing one ignored.
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor_fixture.h"
#include "stage/catalogue.h"

namespace {

class AutosaveTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    RestoreAutosave();  // forgets what earlier tests left unsaved
  }
  static bool Exists() { return std::filesystem::exists(AutosavePath()); }
};

TEST_F(AutosaveTest, WrittenAfterTheDelayAndRestored) {
  Frame({}, 170, 10, LeftButton);  // a Block at column 0, row 0
  EXPECT_FALSE(Exists()) << "not at once";
  SleepMs(AutosaveDelayMs + 50);
  Frame({});
  ASSERT_TRUE(Exists());
  EXPECT_EQ(std::filesystem::file_size(AutosavePath()), static_cast<uintmax_t>(StageSetFileSize));
  EditorStageSet = StageSet{};
  EXPECT_TRUE(RestoreAutosave());
  EXPECT_EQ(Cell(0, 0, 0), Block);
}

TEST_F(AutosaveTest, WrittenWhenTheProgramEndsOnlyIfSomethingChanged) {
  EditorShutdown();
  EXPECT_FALSE(Exists()) << "nothing changed, nothing written";
  Frame({}, 170, 10, RightButton);
  Frame({}, 170, 10, RightButton);  // placing what the cell holds already is no change
  EditorShutdown();
  EXPECT_FALSE(Exists());
  Editor.CurrentStage = 4;
  Editor.DifficultyRequest = 1;
  Editor.DifficultyRepeatCounter = 31;
  SetMouseOverride(1, 460, 290, LeftButton);  // the up arrow once
  DifficultyDialogFrame();
  SetMouseOverride(1, 400, 400, LeftButton);  // then OK
  RunDifficultyDialog();
  EditorShutdown();
  ASSERT_TRUE(Exists());
  EditorStageSet = StageSet{};
  ASSERT_TRUE(RestoreAutosave());
  EXPECT_EQ(EditorStageSet.EditorDifficulty[4], 4);
}

TEST_F(AutosaveTest, DamagedOrMissingAutosaveLeavesTheStartUpSet) {
  EXPECT_FALSE(RestoreAutosave()) << "missing";
  for (int size : {0, 100, StageSetFileSize - 1, StageSetFileSize + 1, StageSetFileSize}) {
    std::ofstream(AutosavePath(), std::ios::binary | std::ios::trunc) << std::string(size, '\x07');
    EditorStageSet = StageSet{};
    EXPECT_FALSE(RestoreAutosave()) << size << " bytes without the magic";
    EXPECT_EQ(Cell(0, 0, 0), Empty);
    EXPECT_EQ(EditorStageSet.EditorDifficulty[0], 3);
  }
}


// A write that fails (a full disk, a folder that is not one): the old autosave stays whole, the editor shows
// the failure until a write succeeds, and Esc asks once before it ends the game.
class FailingAutosave : public AutosaveTest {
 protected:
  void SetUp() override {
    AutosaveTest::SetUp();
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &oldXfsz_);
    getrlimit(RLIMIT_FSIZE, &oldLimit_);
  }
  void TearDown() override {
    setrlimit(RLIMIT_FSIZE, &oldLimit_);
    sigaction(SIGXFSZ, &oldXfsz_, nullptr);
    AutosaveTest::TearDown();
  }
  // Files may grow to no more than this many bytes, as on a disk with that much room left.
  void DiskRoom(rlim_t bytes) {
    struct rlimit limit = oldLimit_;
    limit.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  static std::string Contents() {
    std::ifstream in(AutosavePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  struct sigaction oldXfsz_ = {};
  struct rlimit oldLimit_ = {};
};

TEST_F(FailingAutosave, AFullDiskKeepsTheOldFileShowsTheFailureAndEscAsksOnce) {
  Frame({}, 170, 10, LeftButton);
  EditorShutdown();
  const std::string old = Contents();
  ASSERT_EQ(old.size(), static_cast<size_t>(StageSetFileSize));
  Frame({}, 170, 42, LeftButton);  // a second Block, then the disk is full
  DiskRoom(1000);
  AutosaveNow();
  EXPECT_TRUE(AutosaveFailing());
  EXPECT_EQ(Contents(), old) << "the old autosave is whole";
  EXPECT_FALSE(EscMayEndGame(true)) << "the first Esc asks";
  EXPECT_FALSE(EscMayEndGame(false)) << "the same Esc, still held, does not end the game";
  EXPECT_TRUE(EscMayEndGame(true)) << "the next Esc ends it";
  // Room again: the next write succeeds and the failure is gone.
  setrlimit(RLIMIT_FSIZE, &oldLimit_);
  AutosaveNow();
  EXPECT_FALSE(AutosaveFailing());
  EXPECT_TRUE(EscMayEndGame(true));
  EditorStageSet = StageSet{};
  ASSERT_TRUE(RestoreAutosave());
  EXPECT_EQ(Cell(0, 0, 1), Block);
}

TEST_F(FailingAutosave, EscEndsAtOnceWhenTheFolderTakesTheFileAgainOrNothingIsUnsaved) {
  EXPECT_TRUE(EscMayEndGame(true)) << "nothing unsaved";
  // A folder that is a plain file: nothing can ever be written there.
  std::ofstream(folder_.File("plain")) << "x";
  AutosavePathOverride = std::string(folder_.File("plain")) + "/editor-autosave.plvsd";
  Frame({}, 170, 10, LeftButton);
  SleepMs(AutosaveDelayMs + 50);
  Frame({});
  EXPECT_TRUE(AutosaveFailing()) << "tried after the delay and failed";
  AutosavePathOverride = folder_.File("editor-autosave.plvsd");
  EXPECT_TRUE(EscMayEndGame(true)) << "Esc tries once more, and the write succeeds";
  EXPECT_FALSE(AutosaveFailing());
  EXPECT_TRUE(Exists());
}

}  // namespace
