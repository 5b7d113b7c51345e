// Attempts, the players' records and the replay of the last death, played through the main loop's play frame
// on fixture stages.
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "flow_fixture.h"
#include "game/records.h"
#include "play/attempt.h"
#include "play/death_replay.h"
#include "play/play_snapshot.h"
#include "stage/custom_stage.h"
#include "stage/stageset.h"

namespace {

class RecordsTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    RecordsFile = (Dir / "records.txt").string();
    RecordsPath = RecordsFile.c_str();
    Records.clear();
    MusicOn = SoundEffectsOn = 0;
  }
  void TearDown() override {
    DropAttempt();
    RecordsPath = "records.txt";
    Records.clear();
    FlowTest::TearDown();
  }

  // Starts a built-in stage as the shell does: the stage start, then the attempt.
  void Begin(const FmfMap& map, int stage = 1) {
    SelectedStage = stage;
    StartStage(map);
    BeginAttempt(BuiltinRecordKey(stage), true);
  }
  // Play frames as the main loop runs them.
  static void Frames(int count, std::initializer_list<int> keys = {}) {
    for (int i = 0; i < count; ++i) {
      Hold(keys);
      RunMainLoopPlayFrame();
      CopyKeyState();
    }
  }
  // Walks right until the goal is reached; the frames it took.
  static int WalkToGoal() {
    int frames = 0;
    while (Play.GoalReached == 0 && frames < 2000) {
      Frames(1, {KeyRight});
      ++frames;
    }
    return frames;
  }
  // Gives up this life from the pause screen and restarts at the last save: Tab, D, a second of game over, R.
  static void GiveUpAndRestart() {
    Frames(1, {KeyTab});
    Frames(1);
    Frames(1, {KeyD});
    Frames(60);
    Frames(1, {KeyR});
  }
  std::string FileText() {
    std::ifstream in(RecordsFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string RecordsFile;
};

TEST_F(RecordsTest, CountingRules) {
  // The route without anything in its way: every frame up to the goal's counts.
  Begin(PlayableMap());
  const int walk = WalkToGoal();
  ASSERT_EQ(Play.GoalReached, 2);
  EXPECT_EQ(CurrentAttempt.Frames, walk);
  EXPECT_EQ(CurrentAttempt.Deaths, 0);
  const int64_t straight = CurrentAttempt.Frames;

  struct Case {
    const char* name;
    std::function<void()> before;  // played from the start, before walking to the goal
    int64_t extraFrames, deaths;
  };
  const Case cases[] = {
      // A pause in the middle: the frame that pauses counts, the frames that begin paused do not.
      {"pause", [] { Frames(1, {KeyTab}); Frames(40); Frames(1, {KeyTab}); }, 1, 0},
      // Two game overs, each restarted: Tab 1 + D-frame 0 (it begins paused) + the paused frame 0 + 60 game-over
      // frames + R 1 = 62 frames each.
      {"two game overs", [] { GiveUpAndRestart(); GiveUpAndRestart(); }, 124, 2},
      // Frames spent standing still count like any other.
      {"standing", [] { Frames(25); }, 25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(PlayableMap());
    c.before();
    WalkToGoal();
    ASSERT_EQ(Play.GoalReached, 2);
    EXPECT_EQ(CurrentAttempt.Frames, straight + c.extraFrames);
    EXPECT_EQ(CurrentAttempt.Deaths, c.deaths);
    // The frames on the clear screen do not count on.
    Frames(30);
    EXPECT_EQ(CurrentAttempt.Frames, straight + c.extraFrames);
  }
}

TEST_F(RecordsTest, AClearWritesTheRecordAndAnAbandonedAttemptNothing) {
  Begin(PlayableMap(), 4);
  Frames(30, {KeyRight});
  GiveUpAndRestart();
  DropAttempt();  // back to the stage select
  EXPECT_TRUE(Records.empty());
  EXPECT_FALSE(std::filesystem::exists(RecordsFile));

  Begin(PlayableMap(), 4);
  GiveUpAndRestart();
  const int walk = WalkToGoal();
  ASSERT_EQ(Play.GoalReached, 2);
  const std::string line = "stage=4 clears=1 deaths=1 best_frames=" + std::to_string(62 + walk) + " best_deaths=1";
  EXPECT_NE(FileText().find(line + "\n"), std::string::npos) << FileText();
  EXPECT_TRUE(CurrentAttempt.Outcome.FirstClear);
}

TEST_F(RecordsTest, BestTimeAndBestDeathsMayComeFromDifferentClears) {
  const RecordKey key = BuiltinRecordKey(7);
  struct Clear {
    int64_t frames, deaths;
    bool first, bestFrames, bestDeaths;
  };
  const Clear clears[] = {
      {600, 3, true, false, false},   // the first clear is the record
      {500, 4, false, true, false},   // faster, more deaths
      {700, 1, false, false, true},   // slower, fewer deaths
      {500, 1, false, false, false},  // equal is no new best
      {499, 0, false, true, true},
  };
  for (const Clear& c : clears) {
    const ClearOutcome o = AddClearToRecords(key, c.frames, c.deaths);
    EXPECT_EQ(o.FirstClear, c.first) << c.frames;
    EXPECT_EQ(o.NewBestFrames, c.bestFrames) << c.frames;
    EXPECT_EQ(o.NewBestDeaths, c.bestDeaths) << c.frames;
  }
  const StageRecord* r = FindRecord(key);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Clears, 5);
  EXPECT_EQ(r->Deaths, 9);
  EXPECT_EQ(r->BestFrames, 499);
  EXPECT_EQ(r->BestDeaths, 0);
  EXPECT_EQ(FindRecord(BuiltinRecordKey(8)), nullptr);
}

TEST_F(RecordsTest, TheFileRoundTripsAndADamagedOneIsIgnored) {
  AddClearToRecords(BuiltinRecordKey(1), 1234, 1);
  AddClearToRecords(BuiltinRecordKey(30), 98765, 40);
  AddClearToRecords(RecordKey{true, 12, 0x9f3a0c2e11d4b705ULL}, 980, 0);
  ASSERT_TRUE(StoreRecords());
  const std::vector<StageRecord> stored = Records;
  Records.clear();
  LoadRecords();
  ASSERT_EQ(Records.size(), stored.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    EXPECT_TRUE(Records[i].Key.Same(stored[i].Key));
    EXPECT_EQ(Records[i].Key.Stage, stored[i].Key.Stage);
    EXPECT_EQ(Records[i].Clears, stored[i].Clears);
    EXPECT_EQ(Records[i].Deaths, stored[i].Deaths);
    EXPECT_EQ(Records[i].BestFrames, stored[i].BestFrames);
    EXPECT_EQ(Records[i].BestDeaths, stored[i].BestDeaths);
  }
  EXPECT_NE(FileText().find("set=9f3a0c2e11d4b705 stage=12 clears=1 deaths=0 best_frames=980 best_deaths=0\n"),
            std::string::npos);

  // Each of these lines is left out; the whole line of stage 2 around them is kept.
  const char* const damaged[] = {
      "stage=31 clears=1 deaths=0 best_frames=10 best_deaths=0",        // no such stage
      "stage=3 clears=0 deaths=0 best_frames=10 best_deaths=0",         // a record without a clear
      "stage=3 clears=1 deaths=0 best_frames=0 best_deaths=0",          // a clear in no time
      "stage=3 clears=1 deaths=1 best_frames=10 best_deaths=2",         // more deaths in one clear than in all
      "stage=3 clears=1 deaths=x best_frames=10 best_deaths=0",         // not a number
      "stage=3 clears=1 deaths=-1 best_frames=10 best_deaths=0",        // negative
      "stage=3 clears=1 deaths=99999999999999999 best_frames=10 best_deaths=0",  // beyond any count
      "stage=3 clears=1 deaths=0 best_frames=10",                       // a value missing
      "stage=3 stage=4 clears=1 deaths=0 best_frames=10 best_deaths=0", // a name twice
      "set=XYZ stage=3 clears=1 deaths=0 best_frames=10 best_deaths=0", // not a hash
      "stage=3 clears=1 deaths=0 best_frames=10 best_deaths=0 junk",    // a word that is not name=value
      "stage=2 clears=9 deaths=9 best_frames=9 best_deaths=9",          // stage 2 again: the first line wins
      "\x01\x02\xff\xfe",
  };
  std::string text = "# comment\nstage=2 clears=2 deaths=5 best_frames=300 best_deaths=1\r\n";
  for (const char* line : damaged) text += std::string(line) + "\n";
  const std::vector<StageRecord> read = RecordsFromText(text);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].Key.Stage, 2);
  EXPECT_EQ(read[0].BestFrames, 300);

  // A file that is no text at all, a folder in its place, or none: no records, and no failure.
  {
    std::ofstream out(RecordsFile, std::ios::binary);
    out << std::string("stage=2 clears=2 deaths=5 best_frames=300 best_deaths=1\n\0\0garbage", 60);
  }
  LoadRecords();
  EXPECT_TRUE(Records.empty());
  std::filesystem::remove(RecordsFile);
  LoadRecords();
  EXPECT_TRUE(Records.empty());
  std::filesystem::create_directory(RecordsFile);
  LoadRecords();
  EXPECT_TRUE(Records.empty());
  // The clear is still counted in memory, and the write fails without ending the game.
  AddClearToRecords(BuiltinRecordKey(1), 100, 0);
  EXPECT_FALSE(StoreRecords());
  EXPECT_TRUE(std::filesystem::is_directory(RecordsFile));
}

TEST_F(RecordsTest, TimesShowAsMinutesSecondsAndHundredths) {
  const std::pair<int64_t, const char16_t*> cases[] = {
      {0, u"0:00.00"}, {1, u"0:00.01"}, {59, u"0:00.98"}, {60, u"0:01.00"}, {3599, u"0:59.98"},
      {3600, u"1:00.00"}, {5 * 3600 + 90, u"5:01.50"}, {75 * 3600, u"75:00.00"},
  };
  for (auto [frames, text] : cases) EXPECT_EQ(RecordTimeText(frames), std::u16string(text)) << frames;
}

TEST_F(RecordsTest, ACustomStageKeepsItsKeyInAnySlotAndFile) {
  StageSet set;
  std::vector<uint8_t> cells(CustomCells, 0);
  for (int c = 0; c < CustomColumns; ++c) cells[c * CustomRows + 44] = 3;
  cells[2 * CustomRows + 43] = 1;
  cells[50 * CustomRows + 43] = 2;
  std::copy(cells.begin(), cells.end(), set.Maps + 3 * CustomCells);
  set.EditorDifficulty[3] = 4;
  InstallCustomSet(set);
  const RecordKey inSlot3 = CustomRecordKey(3);
  EXPECT_EQ(inSlot3.Stage, 4);

  // The same stage in another slot of another set, with another difficulty and other stages around it.
  StageSet other;
  for (int i = 0; i < CustomCells; ++i) other.Maps[i] = 3;
  std::copy(cells.begin(), cells.end(), other.Maps + 17 * CustomCells);
  other.EditorDifficulty[17] = 9;
  const std::string path = (Dir / "other.plvsd").string();
  ASSERT_TRUE(WriteStageSetFile(path, other));
  ASSERT_EQ(LoadCustomSetFile(path), StageSetRead);
  const RecordKey inSlot17 = CustomRecordKey(17);
  EXPECT_EQ(inSlot17.Stage, 18);
  EXPECT_TRUE(inSlot17.Same(inSlot3));
  EXPECT_NE(CustomRecordKey(0).CellHash, inSlot3.CellHash);

  // One cell more is another stage.
  cells[30 * CustomRows + 20] = 188;
  std::copy(cells.begin(), cells.end(), other.Maps + 17 * CustomCells);
  InstallCustomSet(other);
  EXPECT_FALSE(CustomRecordKey(17).Same(inSlot3));
  // A built-in stage is never the same as a custom one.
  EXPECT_FALSE(BuiltinRecordKey(4).Same(inSlot3));
}

// The whole state two snapshots hold is the same.
void ExpectSameState(const PlaySnapshot& a, const PlaySnapshot& b) {
  EXPECT_EQ(std::memcmp(&a.State, &b.State, sizeof a.State), 0);
  EXPECT_EQ(a.Map, b.Map);
  ASSERT_EQ(a.Objects.size(), b.Objects.size());
  EXPECT_EQ(std::memcmp(a.Objects.data(), b.Objects.data(), a.Objects.size() * sizeof(StageObject)), 0);
  EXPECT_EQ(std::memcmp(a.Drops.data(), b.Drops.data(), sizeof a.Drops), 0);
  EXPECT_EQ(std::memcmp(a.Debris.data(), b.Debris.data(), sizeof a.Debris), 0);
  EXPECT_EQ(a.Blood, b.Blood);
  EXPECT_EQ(a.Killer, b.Killer);
  EXPECT_EQ(a.RandomState, b.RandomState);
}

class DeathReplayTest : public RecordsTest {
 protected:
  // Walks right into whatever waits on the floor, at most ten seconds.
  static void WalkUntilDead() {
    for (int i = 0; i < 600 && Play.PlayPhase == 0; ++i) Frames(1, {KeyRight});
  }
};

TEST_F(DeathReplayTest, TheReplayEndsInTheStateOfTheDeathAndLeavesTheGameAsItWas) {
  // A trap spike on the floor, its trigger on the way to it; a save block to break the way.
  FmfMap map = PlayableMap(30, 15);
  map.At(12, 13) = 20;  // group 1, slow, shooting left
  map.At(8, 13) = 96;   // its trigger
  map.At(6, 10) = 188;  // a breakable block: debris is part of the state
  Begin(map);
  SeedRandom(1234);
  // A death, a restart and a pause inside the last three seconds before the second death, blood included.
  WalkUntilDead();
  ASSERT_EQ(Play.PlayPhase, 1);
  Frames(20);
  Frames(1, {KeyR});
  Frames(5, {KeyRight});
  Frames(1, {KeyTab});
  Frames(30);
  Frames(1, {KeyTab});
  WalkUntilDead();
  ASSERT_EQ(Play.PlayPhase, 1);
  EXPECT_EQ(CurrentAttempt.Deaths, 2);
  PlaySnapshot atDeath;
  TakePlaySnapshot(&atDeath);

  PlaySnapshot replayed;
  ASSERT_TRUE(ReplayLastDeathUnseen(&replayed));
  ExpectSameState(replayed, atDeath);
  PlaySnapshot after;
  TakePlaySnapshot(&after);
  ExpectSameState(after, atDeath);

  // Shown: V starts it, the game stands still meanwhile, and it returns to the game-over screen by itself.
  Frames(1, {KeyV});
  ASSERT_TRUE(DeathReplayShowing());
  TakePlaySnapshot(&atDeath);
  int shown = 0;
  for (; DeathReplayShowing() && shown < 2000; ++shown) Frames(1);
  // Three seconds of play at half speed (the paused frames left out), the frame of the death held a second.
  EXPECT_EQ(shown, 179 * 2 + 60);
  TakePlaySnapshot(&after);
  ExpectSameState(after, atDeath);
  EXPECT_EQ(Play.PlayPhase, 1);
}

TEST_F(DeathReplayTest, KeysDuringTheReplay) {
  FmfMap map = PlayableMap(30, 15);
  map.At(12, 13) = 20;
  map.At(8, 13) = 96;
  struct Case {
    int key;
    int phase;  // PlayPhase after the frame
    int scene;
    bool showing;
  };
  const Case cases[] = {
      {KeyR, 0, ScenePlay, false},                // restarts as on the game-over screen
      {KeyS, 1, SceneBackToBuiltinSelect, false},  // back to the stage select
      {KeyV, 1, ScenePlay, false},                 // back to the game-over screen
      {KeyTab, 1, ScenePlay, true},                // nothing else acts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    SceneId = ScenePlay;
    Begin(map);
    WalkUntilDead();
    Frames(1);
    Frames(1, {KeyV});
    Frames(10);
    ASSERT_TRUE(DeathReplayShowing());
    Frames(1, {c.key});
    EXPECT_EQ(Play.PlayPhase, c.phase);
    EXPECT_EQ(SceneId, c.scene);
    EXPECT_EQ(DeathReplayShowing(), c.showing);
  }
}

TEST_F(DeathReplayTest, TheWayOfTheSpikeThatKilled) {
  struct Case {
    const char* name;
    std::function<void(FmfMap&)> build;
    int shots, roving, bouncing;
  };
  const Case cases[] = {
      {"trap spike",
       [](FmfMap& m) {
         m.At(12, 13) = 20;
         m.At(8, 13) = 96;
         m.At(20, 13) = 28;  // a trap spike of another group: not shown
         m.At(25, 13) = 104;
       },
       1, 0, 0},
      {"roving spike", [](FmfMap& m) { m.At(14, 13) = 160; }, 0, 1, 0},
      {"bouncing spike",
       [](FmfMap& m) {
         for (int c = 0; c < 30; ++c) m.At(c, 8) = 3;  // a low room: it bounces between its ceiling and floor
         for (int r = 8; r < 14; ++r) m.At(0, r) = m.At(29, r) = 3;
         m.At(14, 11) = 189;
       },
       0, 0, 1},
      {"fixed spike", [](FmfMap& m) { m.At(9, 13) = 18; }, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FmfMap map = PlayableMap(30, 15);
    c.build(map);
    Begin(map);
    WalkUntilDead();
    ASSERT_EQ(Play.PlayPhase, 1);
    const TrapOverlay& way = DeathReplayKillerWay();
    EXPECT_EQ(static_cast<int>(way.Shots.size()), c.shots);
    EXPECT_EQ(static_cast<int>(way.Roving.size()), c.roving);
    EXPECT_EQ(static_cast<int>(way.Bouncing.size()), c.bouncing);
    if (c.shots == 1) {
      EXPECT_EQ(way.Shots[0].Spike, (OverlayCell{12, 13}));
      ASSERT_EQ(way.Shots[0].Triggers.size(), 1u);
      EXPECT_EQ(way.Shots[0].Triggers[0], (OverlayCell{8, 13}));
    }
    if (c.bouncing == 1) {
      EXPECT_EQ(way.Bouncing[0].Spike, (OverlayCell{14, 11}));
    }
    if (c.roving == 1) {
      EXPECT_EQ(way.Roving[0].Corners.front(), (OverlayCell{14, 13}));
    }
  }
}

}  // namespace
