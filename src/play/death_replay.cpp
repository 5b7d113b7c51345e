#include "play/death_replay.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <vector>

#include "game/assets.h"
#include "game/savedata.h"
#include "game/state.h"
#include "game/texts.h"
#include "media/media.h"
#include "play/attempt.h"
#include "play/objects.h"
#include "play/play_frame.h"
#include "play/play_map.h"
#include "play/play_snapshot.h"
#include "play/playstate.h"
#include "play/trap_overlay_draw.h"
#include "stage/catalogue.h"

bool FlowPicturesHidden = false;

namespace {

constexpr int WindowFrames = 180;  // three seconds of play before the death
constexpr int SnapshotEvery = 60;  // unpaused frames between two snapshots
constexpr int HoldFrames = 60;     // the frame of the death stays a second

// The keys play reads, one bit each.
const int PlayKeys[] = {KeyLeft, KeyRight, KeyUp, KeyDown, KeyZ, KeyX, KeyS, KeyD, KeyR, KeyTab, KeyEnter};

struct FrameKeys {
  uint16_t Keys = 0;
  bool Paused = false;  // the frame began paused: it is played again, but not shown
};

uint16_t KeysNow() {
  uint16_t keys = 0;
  for (int i = 0; i < static_cast<int>(std::size(PlayKeys)); ++i)
    if (KeyState[PlayKeys[i]] != 0) keys |= static_cast<uint16_t>(1u << i);
  return keys;
}

void SetKeys(uint16_t keys) {
  for (uint8_t& k : KeyState) k = 0;
  for (int i = 0; i < static_cast<int>(std::size(PlayKeys)); ++i)
    if (keys & (1u << i)) KeyState[PlayKeys[i]] = 1;
}

struct Mark {
  long Frame = 0;  // taken before this frame
  PlaySnapshot State;
};

// The live recording: the keys of every frame since the oldest snapshot kept, and snapshots often enough that
// one always lies at least three seconds of play back.
struct Recorder {
  bool Started = false;
  long Next = 0;        // number of the frame about to be played
  long FirstFrame = 0;  // number of Frames.front()
  std::deque<FrameKeys> Frames;
  std::deque<Mark> Marks;
  int UnpausedSinceMark = 0;
  std::vector<OverlayCell> StartCells;  // of every object, where the stage placed it
};
Recorder Rec;

// What the last death left to be replayed.
struct DeathWindow {
  bool Ready = false;
  PlaySnapshot From;              // before Frames[0]
  std::vector<FrameKeys> Frames;  // up to the frame of the death
  size_t FirstShown = 0;
  TrapOverlay Killer;             // the way of the spike that killed, when a moving one did
};
DeathWindow Last;

struct Showing {
  bool On = false;
  PlaySnapshot State;  // before Frames[Index]
  size_t Index = 0;
  bool SecondHalf = false;
  int Held = 0;
  int Ticks = 0;  // real frames shown
};
Showing Show;

OverlayCell StartCellOf(const StageObject& o) {
  if (o.State <= TrapStopped) return {PixelToCell(o.X), PixelToCell(o.Y)};
  if (o.State <= RovingHalted) return {o.PixelX / 32, o.PixelY / 32};
  return {o.CellCol, o.CellRow};
}

// Unpaused frames from the end back: the number of the first frame of the last WindowFrames of them.
long WindowStart() {
  long frame = Rec.Next, shown = 0;
  for (auto it = Rec.Frames.rbegin(); it != Rec.Frames.rend() && shown < WindowFrames; ++it) {
    --frame;
    if (!it->Paused) ++shown;
  }
  return frame;
}

void Trim() {
  const long start = WindowStart();
  while (Rec.Marks.size() >= 2 && Rec.Marks[1].Frame <= start) Rec.Marks.pop_front();
  while (!Rec.Frames.empty() && Rec.FirstFrame < Rec.Marks.front().Frame) {
    Rec.Frames.pop_front();
    ++Rec.FirstFrame;
  }
}

TrapOverlay KillerOverlay(int index) {
  TrapOverlay killer;
  if (index < 0 || index >= static_cast<int>(Rec.StartCells.size()) || index >= ObjectCount) return killer;
  const OverlayCell cell = Rec.StartCells[index];
  const TrapOverlay all = ComputeTrapOverlay(PlayMapBase(), PlayMapColumns(), PlayMapRows());
  for (const TrapShot& s : all.Shots)
    if (s.Spike == cell) killer.Shots.push_back(s);
  for (const RovingPath& p : all.Roving)
    if (p.Corners.front() == cell) killer.Roving.push_back(p);
  for (const BouncingBox& b : all.Bouncing)
    if (b.Spike == cell) killer.Bouncing.push_back(b);
  return killer;
}

void RecordBeforeFrame() {
  if (!Rec.Started) {
    Rec.Started = true;
    Rec.StartCells.clear();
    for (int i = 0; i < ObjectCount && i < MaxStageObjects; ++i) Rec.StartCells.push_back(StartCellOf(StageObjects[i]));
  }
  const bool paused = Play.Paused == 1;
  if (Rec.Marks.empty() || (!paused && Rec.UnpausedSinceMark >= SnapshotEvery)) {
    Rec.Marks.push_back(Mark{Rec.Next, {}});
    TakePlaySnapshot(&Rec.Marks.back().State);
    Rec.UnpausedSinceMark = 0;
    if (Rec.Frames.empty()) Rec.FirstFrame = Rec.Next;
  }
  Rec.Frames.push_back({KeysNow(), paused});
  if (!paused) ++Rec.UnpausedSinceMark;
  ++Rec.Next;
  KillerObject = -1;
}

void RecordAfterFrame(int phaseBefore) {
  if (phaseBefore != 1 && Play.PlayPhase == 1) {
    // The death: keep what its replay needs before the recording moves on.
    const long start = WindowStart();
    const Mark* from = &Rec.Marks.front();
    for (const Mark& m : Rec.Marks)
      if (m.Frame <= start) from = &m;
    Last.Ready = true;
    Last.From = from->State;
    Last.Frames.assign(Rec.Frames.begin() + (from->Frame - Rec.FirstFrame), Rec.Frames.end());
    Last.FirstShown = static_cast<size_t>(start > from->Frame ? start - from->Frame : 0);
    Last.Killer = KillerOverlay(KillerObject);
  }
  Trim();
}

// Plays frame i of the window on the state in the globals; drawn or not.
void PlayAgain(size_t i, bool draw) {
  const int drawing = DrawingEnabled();
  SetDrawingEnabled(draw ? drawing : 0);
  SetKeys(Last.Frames[i].Keys);
  RunPlayRoutines();
  CopyKeyState();
  SetDrawingEnabled(drawing);
}

// Everything the replayed frames must not touch: the sounds, and the game's own play state and keys.
struct Aside {
  PlaySnapshot Live;
  uint8_t Keys[256];
  uint8_t Music, Effects;
  Aside() {
    TakePlaySnapshot(&Live);
    std::copy(std::begin(KeyState), std::end(KeyState), Keys);
    Music = MusicOn;
    Effects = SoundEffectsOn;
    MusicOn = SoundEffectsOn = 0;
    FlowPicturesHidden = true;
  }
  ~Aside() {
    FlowPicturesHidden = false;
    MusicOn = Music;
    SoundEffectsOn = Effects;
    RestorePlaySnapshot(Live);
    std::copy(std::begin(Keys), std::end(Keys), KeyState);
  }
};

void StartShowing() {
  Aside aside;
  Show = Showing{};
  Show.On = true;
  RestorePlaySnapshot(Last.From);
  for (size_t i = 0; i < Last.FirstShown && i < Last.Frames.size(); ++i) PlayAgain(i, false);
  Show.Index = Last.FirstShown;
  TakePlaySnapshot(&Show.State);
}

void DrawReplayMarks() {
  const Color red = MakeColor(255, 48, 48), white = MakeColor(255, 255, 255);
  if ((Show.Ticks++ / 20) % 2 == 0) DrawRect(20, 22, 34, 36, red, 1);  // a blinking dot, as on a recorder
  DrawTextWithFont(42, 14, Text("replay.mark"), red, Font32, 0, 0);
  SetBlendMode(BlendAlpha, 160);
  DrawRect(0, 446, 640, 480, MakeColor(0, 0, 0), 1);
  SetBlendMode(BlendNone, 0);
  const char16_t* keys = Text("replay.keys");
  DrawTextWithFont(320 - MeasureText(keys, -1, Font20Edge) / 2, 452, keys, white, Font20Edge, 0, 0);
}

// One frame of the replay: each frame of play is shown twice, paused ones not at all, the last one a second.
void ShowFrame() {
  bool done = false;
  {
    Aside aside;
    RestorePlaySnapshot(Show.State);
    while (Show.Index + 1 < Last.Frames.size() && Last.Frames[Show.Index].Paused) {
      PlayAgain(Show.Index++, false);
      TakePlaySnapshot(&Show.State);
    }
    if (Show.Index < Last.Frames.size()) {
      PlayAgain(Show.Index, true);
      DrawTrapOverlay(Last.Killer, Play.ScrollX, Play.ScrollY);
      if (Show.Index + 1 == Last.Frames.size()) {
        done = ++Show.Held >= HoldFrames;
      } else if (Show.SecondHalf) {
        TakePlaySnapshot(&Show.State);
        ++Show.Index;
        Show.SecondHalf = false;
      } else {
        Show.SecondHalf = true;
      }
    } else {
      done = true;
    }
  }
  DrawReplayMarks();
  if (done) Show = Showing{};
}

}  // namespace

void ForgetDeathReplay() {
  Rec = Recorder{};
  Last = DeathWindow{};
  Show = Showing{};
}

bool DeathReplayAvailable() { return Last.Ready && Play.PlayPhase == 1 && !Last.Frames.empty(); }
bool DeathReplayShowing() { return Show.On; }

bool ReplayLastDeathUnseen(PlaySnapshot* end) {
  if (!Last.Ready || Last.Frames.empty()) return false;
  Aside aside;
  RestorePlaySnapshot(Last.From);
  for (size_t i = 0; i < Last.Frames.size(); ++i) PlayAgain(i, false);
  TakePlaySnapshot(end);
  return true;
}

const TrapOverlay& DeathReplayKillerWay() { return Last.Killer; }

void RunMainLoopPlayFrame() {
  if (Show.On) {
    // R and S act as on the game-over screen, in this same frame; V returns to it.
    const bool leave = KeyPressed(KeyR) || (KeyPressed(KeyS) && SceneId == ScenePlay);
    const bool back = KeyPressed(KeyV);
    if (!leave && !back) {
      ShowFrame();
      return;
    }
    Show = Showing{};
    if (back) ConsumeKey(KeyV);
  }
  const int phaseBefore = Play.PlayPhase;
  AttemptBeforeFrame();
  RecordBeforeFrame();
  RunPlayRoutines();
  AttemptAfterFrame();
  RecordAfterFrame(phaseBefore);
  if (DeathReplayAvailable() && SceneId == ScenePlay && KeyPressed(KeyV)) {
    ConsumeKey(KeyV);
    StartShowing();
  }
}
