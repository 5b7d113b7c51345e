/*
 * Tests of the screens the play flow shows after a death, after a goal and on pause. Each test
 * sets play state through the FlowTest fixture and then runs frames with chosen keys held. The
 * checks cover the play phase, the scene change requested, the save file written and the
 * end-of-frame key copy in PrevKeyState. Several tests show that a key acts only on a fresh press,
 * one that was up in the previous frame.
 */
#include <fstream>
#include <iterator>

#include "flow_fixture.h"

namespace {

class ScreensTest : public FlowTest {
 protected:
  // Reads the whole save file as raw bytes; a missing file gives an empty string.
  std::string SaveFile() {
    std::ifstream in(SavePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Dies on the fixture stage and lets the game over start.
  void DieAndStartGameOver() {
    // One frame after DeadState is set to 5 must move PlayPhase from 0 to 1.
    Play.DeadState = 5;
    Flow();
    ASSERT_EQ(Play.PlayPhase, 1);
  }
};

TEST_F(ScreensTest, RAndSInTheSameFrameBothAct) {
  StartStage(PlayableMap());
  Play.PlayerX = 300;
  DieAndStartGameOver();
  // R and S together: R resets phase, death, blood and position, and S still requests the built-in
  // select in that same frame.
  Flow({KeyR, KeyS});
  EXPECT_EQ(Play.PlayPhase, 0);
  EXPECT_EQ(Play.DeadState, 0);
  EXPECT_EQ(BloodState, 0);
  EXPECT_EQ(Play.PlayerX, 72.0f);  // back at the start
  EXPECT_EQ(SceneId, SceneBackToBuiltinSelect);
}

TEST_F(ScreensTest, RestartDoesNotLookAtSceneIdButSDoes) {
  StartStage(PlayableMap());
  DieAndStartGameOver();
  // With a scene change already set, S is not taken, but R still restarts.
  SceneId = SceneBackToBuiltinSelect;  // a scene change already requested in this frame
  Hold({KeyR, KeyS});
  InPlayFlow();
  EXPECT_EQ(Play.PlayPhase, 0);
  // A taken key is marked in PrevKeyState here, so R shows 1 and the untaken S shows 0.
  EXPECT_EQ(PrevKeyState[KeyR], 1);
  EXPECT_EQ(PrevKeyState[KeyS], 0);
  EXPECT_EQ(SceneId, SceneBackToBuiltinSelect);
}

TEST_F(ScreensTest, GameOverKeysNeedAFreshPress) {
  StartStage(PlayableMap());
  Flow({KeyR});  // R held while still alive does nothing
  Play.DeadState = 5;
  // R is held from the alive frame into the death frame, so it is no new press and stays refused
  // on the game over until released once.
  Flow({KeyR});  // still held in the frame of the death: not a new press
  EXPECT_EQ(Play.PlayPhase, 1);
  Flow({KeyR});
  EXPECT_EQ(Play.PlayPhase, 1);
  Flow({});
  Flow({KeyR});
  EXPECT_EQ(Play.PlayPhase, 0);
}

TEST_F(ScreensTest, RPressedInTheFrameOfTheDeathRestartsAtOnce) {
  StartStage(PlayableMap());
  Play.DeadState = 5;
  // R freshly pressed in the death frame restarts before the game over screen appears.
  Flow({KeyR});
  EXPECT_EQ(Play.PlayPhase, 0);
  EXPECT_EQ(Play.DeadState, 0);
}

TEST_F(ScreensTest, SOnTheGameOverOfACustomStageLeadsToTheCustomSelect) {
  Play.PlaySource = 1;
  DieAndStartGameOver();
  Flow({KeyS});
  EXPECT_EQ(SceneId, SceneBackToCustomSelect);
  EXPECT_EQ(Play.PlayPhase, 1);
}

TEST_F(ScreensTest, ClearingStageFiveUnlocksSixAndWritesTheSaveFile) {
  // Stages 0 to 4 are unlocked; clearing stage 5 sets StageUnlocked[5] and moves SelectedStage to
  // 6, while [6] stays locked.
  for (int i = 0; i < 5; ++i) StageUnlocked[i] = 1;
  SelectedStage = 5;
  Play.GoalReached = 1;
  Flow();
  EXPECT_EQ(Play.GoalReached, 2);
  EXPECT_EQ(SelectedStage, 6);
  EXPECT_EQ(StageUnlocked[5], 1);
  EXPECT_EQ(StageUnlocked[6], 0);
  const std::string file = SaveFile();
  ASSERT_EQ(file.size(), 46u);
  EXPECT_EQ(file.substr(0, 8), "SAVEPLV0");
  // The unlock flags start at byte 10 of the 46-byte file, so index 5 is byte 15.
  EXPECT_EQ(file[10 + 5], 1);
  EXPECT_EQ(file[10 + 6], 0);
  Flow({KeyZ});
  EXPECT_EQ(SceneId, SceneNextBuiltinStage);
  EXPECT_EQ(PrevKeyState[KeyZ], 1);
}

TEST_F(ScreensTest, ClearingAnEarlierStageAgainChangesNoUnlockButWrites) {
  for (int i = 0; i < 10; ++i) StageUnlocked[i] = 1;
  uint8_t before[32];
  std::memcpy(before, StageUnlocked, sizeof before);
  SelectedStage = 3;
  Play.GoalReached = 1;
  Flow();
  EXPECT_EQ(SelectedStage, 4);
  // Nothing new is unlocked, yet the save file is still written.
  EXPECT_EQ(std::memcmp(before, StageUnlocked, sizeof before), 0);
  EXPECT_EQ(SaveFile().size(), 46u);
  Flow({KeyS});
  EXPECT_EQ(SceneId, SceneBackToBuiltinSelect);
}

TEST_F(ScreensTest, ClearingStageThirtyLeadsOnlyToTheCredits) {
  SelectedStage = 30;
  Play.GoalReached = 1;
  Flow();
  EXPECT_EQ(SelectedStage, 30);
  EXPECT_EQ(AllStagesCleared, 1);
  EXPECT_EQ(SaveFile().size(), 46u);
  Flow({KeyS});
  // On the screen after stage 30, S does nothing; only a fresh Z starts the credits.
  EXPECT_EQ(SceneId, ScenePlay);
  EXPECT_EQ(PrevKeyState[KeyS], 1);  // only the end-of-frame copy; the press itself was not taken
  Flow({});
  Flow({KeyZ});
  EXPECT_EQ(SceneId, SceneStartCredits);
}

TEST_F(ScreensTest, ACustomClearKeepsNoProgressAndOnlySWorks) {
  Play.PlaySource = 1;
  SelectedStage = 5;
  Play.GoalReached = 1;
  Flow();
  EXPECT_EQ(Play.GoalReached, 2);
  EXPECT_EQ(SelectedStage, 5);
  // A custom stage clear neither advances SelectedStage nor writes a save file.
  EXPECT_FALSE(std::filesystem::exists(SavePath));
  Flow({KeyZ});
  // Z is refused on a custom clear; only S leads back to the custom select.
  EXPECT_EQ(SceneId, ScenePlay);
  Flow({KeyS});
  EXPECT_EQ(SceneId, SceneBackToCustomSelect);
}

TEST_F(ScreensTest, TabOnTheFrameOfTheGoalIsRefused) {
  Play.GoalReached = 1;
  Flow({KeyTab});
  EXPECT_EQ(Play.Paused, 0);
  EXPECT_EQ(Play.GoalReached, 2);
}

TEST_F(ScreensTest, TabIsIgnoredOnTheGameOverAndDuringAFade) {
  Play.PlayPhase = 1;
  Flow({KeyTab});
  EXPECT_EQ(Play.Paused, 0);
  Play.PlayPhase = 0;
  Flow({});
  FadeActive = 1;
  Flow({KeyTab});
  EXPECT_EQ(Play.Paused, 0);
}

TEST_F(ScreensTest, HoldingTabDoesNotFlicker) {
  // The first Tab pauses and is copied to PrevKeyState, so holding it keeps the pause until it is
  // released and pressed again.
  Flow({KeyTab});
  EXPECT_EQ(Play.Paused, 1);
  EXPECT_EQ(PrevKeyState[KeyTab], 1);
  for (int frame = 0; frame < 10; ++frame) {
    Flow({KeyTab});
    ASSERT_EQ(Play.Paused, 1);
  }
  Flow({});
  Flow({KeyTab});
  EXPECT_EQ(Play.Paused, 0);
}

TEST_F(ScreensTest, SOnThePauseScreenLeavesAndDIsNotAlsoTaken) {
  Flow({KeyTab});
  // S leaves at once, and D in the same frame is not also taken, so DeadState stays 0.
  Flow({KeyS, KeyD});
  EXPECT_EQ(SceneId, SceneBackToBuiltinSelect);
  EXPECT_EQ(Play.Paused, 1);
  EXPECT_EQ(Play.DeadState, 0);
}

TEST_F(ScreensTest, DOnThePauseScreenGivesUpAndRBringsHerBackWithoutTheBalloon) {
  FmfMap map = PlayableMap();
  map.At(10, 13) = SaveBlock1;
  StartStage(map);
  Frame();
  Play.BalloonState = 1;
  Play.BalloonTimer = 600;
  Frame({KeyTab});
  ASSERT_EQ(Play.Paused, 1);
  Frame({});
  Frame({KeyD});
  EXPECT_EQ(Play.Paused, 0);
  EXPECT_EQ(Play.DeadState, 5);
  EXPECT_EQ(Play.PlayPhase, 0);  // the game over starts only in the next frame
  Frame({});
  EXPECT_EQ(Play.PlayPhase, 1);
  EXPECT_EQ(BloodState, 2);
  Frame({KeyR});
  EXPECT_EQ(Play.PlayPhase, 0);
  EXPECT_EQ(Play.DeadState, 0);
  // The restart drops the balloon and puts her back at the start position (72, 416).
  EXPECT_EQ(Play.BalloonState, 0);
  EXPECT_EQ(Play.PlayerX, 72.0f);
  EXPECT_EQ(Play.PlayerY, 416.0f);
}

}  // namespace
