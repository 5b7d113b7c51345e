// pelvoro-sim: plays one stage headless, one play frame per replay frame, and prints a trace and a summary.
//
//   pelvoro-sim (--stage N | --fmf FILE [--text FILE] | --set FILE --index T) [--replay FILE] [--frames N]
//               [--seed S] [--trace] [--objects]     (options anywhere; --help)
//
// Exit status: 0 after a run, 2 for bad arguments or a file that cannot be read, 3 when the game itself
// would refuse the stage (its message is printed).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/tool_args.h"
#include "game/savedata.h"
#include "game/scenes.h"
#include "game/state.h"
#include "media/media.h"
#include "media/replay.h"
#include "play/play_frame.h"
#include "play/playstate.h"
#include "shell/archive_key.h"
#include "stage/builtin_loader.h"
#include "stage/custom_stage.h"
#include "stage/stagedata.h"

namespace {

// This is passed to ToolUsageError with each argument problem, and printed ahead of HelpText by
// --help.
constexpr char UsageText[] =
    "usage: pelvoro-sim (--stage N | --fmf FILE [--text FILE] | --set FILE --index T) [--replay FILE] [--frames N] "
    "[--seed S] [--trace] [--objects]\n";

constexpr char HelpText[] =
    "Plays one stage headless, one play frame per replay frame; prints a trace and a result line.\n"
    "Options may stand anywhere on the command line.\n"
    "  --stage N       built-in stage N (1..30) from data.bin in the working directory\n"
    "  --fmf FILE      a plain FMF map under the built-in rules; --text FILE adds its stage text\n"
    "  --set FILE      a stage-set file under the custom rules; --index T (0..29) picks the stage\n"
    "  --replay FILE   the key states to play (none: no key down)\n"
    "  --frames N      frames to run (default: the replay's length)\n"
    "  --seed S        seed of the game's random numbers (default: PELVORO_SEED, else 0)\n"
    "  --trace         print one line of play state per frame; --objects adds the stage objects\n"
    "  --help          print this help\n"
    "Exit status: 0 after a run, 2 for bad arguments or an unreadable file, 3 when the game refuses the stage.\n";

// ToolUsageError's result becomes the exit status. [[noreturn]] lets each check below end with
// Usage and no return.
[[noreturn]] void Usage(const std::string& problem) { std::exit(ToolUsageError("pelvoro-sim", problem, UsageText)); }

// This is installed as the game's fatal handler and also called directly, so any refusal of the
// stage ends the run with status 3.
void RefusedStage(const char* text) {
  std::fprintf(stderr, "%s\n", text);
  std::exit(3);
}

// Prints one JSON object per line, read after the frame has run. frame is the count of frames run
// so far, so the first line says frame 1.
void PrintTraceLine(int frame, bool objects) {
  const PlayState& p = Play;
  std::printf(
      "{\"frame\":%d,\"PlayerX\":%.9g,\"PlayerY\":%.9g,\"PlayerVX\":%.9g,\"PlayerVY\":%.9g,\"PlayerAirborne\":%d,"
      "\"PlayerOnIce\":%d,\"PlayerFacing\":%d,\"DeadState\":%d,\"GoalReached\":%d,\"PlayPhase\":%d,\"Paused\":%d,"
      "\"ScrollX\":%d,\"ScrollY\":%d,\"ScrollState\":%d,\"BalloonState\":%d,\"BalloonTimer\":%d,\"KeyHeld1\":%d,"
      "\"KeyHeld2\":%d,\"KeyHeld3\":%d,\"RespawnX\":%.9g,\"RespawnY\":%.9g,\"SignboardShown\":%d",
      frame, p.PlayerX, p.PlayerY, p.PlayerVX, p.PlayerVY, p.PlayerAirborne, p.PlayerOnIce, p.PlayerFacing,
      p.DeadState, p.GoalReached, p.PlayPhase, p.Paused, p.ScrollX, p.ScrollY, p.ScrollState, p.BalloonState,
      p.BalloonTimer, p.KeyHeld1, p.KeyHeld2, p.KeyHeld3, p.RespawnX, p.RespawnY, p.SignboardShown);
  // Objects 0 to ObjectCount-1 are listed. The comma goes only before the second and later ones,
  // and zero objects give "objects":[].
  if (objects) {
    std::fputs(",\"objects\":[", stdout);
    for (int i = 0; i < ObjectCount; ++i) {
      const StageObject& o = StageObjects[i];
      std::printf("%s{\"Kind\":%d,\"State\":%d,\"Dir\":%d,\"X\":%.9g,\"Y\":%.9g,\"VX\":%.9g,\"VY\":%.9g,"
                  "\"PixelX\":%d,\"PixelY\":%d}",
                  i == 0 ? "" : ",", o.Kind, o.State, o.Dir, o.X, o.Y, o.VX, o.VY, o.PixelX, o.PixelY);
    }
    std::fputs("]", stdout);
  }
  std::fputs("}\n", stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const ToolArgs args =
      ParseToolArgs(argc, argv, {"--stage", "--fmf", "--text", "--replay", "--frames", "--seed", "--set", "--index"},
                    {"--trace", "--objects"});
  if (!args.Error.empty()) Usage(args.Error);
  if (args.Help) {
    std::fputs(UsageText, stdout);
    std::fputs(HelpText, stdout);
    return 0;
  }
  // No bare words are accepted, since every input comes through an option.
  if (!args.Positional.empty()) Usage("unknown argument " + args.Positional[0]);
  const bool haveStage = args.Has("--stage"), haveSeed = args.Has("--seed");
  const bool trace = args.Has("--trace"), objects = args.Has("--objects");
  const char* fmf = args.Value("--fmf");
  const char* text = args.Value("--text");
  const char* replayPath = args.Value("--replay");
  const char* set = args.Value("--set");
  // -1 marks "not given" for frames and index, because their parse ranges start at 0.
  long long stage = 0, frames = -1, seed = 0, index = -1;
  // Only the form of the number is checked here, not the 1..30 range that the help text names.
  if (haveStage && !ParseToolNumber(args.Value("--stage"), -1000000, 1000000, &stage))
    Usage("--stage needs a stage number");
  if (args.Has("--frames") && !ParseToolNumber(args.Value("--frames"), 0, 1000000000, &frames))
    Usage("--frames needs a count of 0 or more");
  // The range is exactly that of uint32_t, so the cast at SeedRandom loses nothing.
  if (haveSeed && !ParseToolNumber(args.Value("--seed"), 0, 0xFFFFFFFFLL, &seed))
    Usage("--seed needs a number 0..4294967295");
  if (args.Has("--index") && !ParseToolNumber(args.Value("--index"), 0, CustomStageCount - 1, &index))
    Usage("--index needs a stage index 0..29");
  // Exactly one stage source is allowed. For example, --stage 3 --fmf a.fmf counts 2 and is
  // refused.
  if (int(haveStage) + int(fmf != nullptr) + int(set != nullptr) != 1)
    Usage("give exactly one of --stage N, --fmf FILE and --set FILE");
  if (text != nullptr && fmf == nullptr) Usage("--text goes with --fmf");
  // index >= 0 stands for "--index was given".
  if ((set != nullptr) != (index >= 0)) Usage("--set FILE and --index T go together");

  Replay replay;
  if (replayPath != nullptr) {
    std::ifstream in(replayPath, std::ios::binary);
    if (!ReadablePlainFile(replayPath) || !in) Usage(std::string("cannot read the replay ") + replayPath);
    std::stringstream all;
    all << in.rdbuf();
    // bad() catches a read error part way through the copy, after the open checks above.
    if (in.bad()) Usage(std::string("cannot read the replay ") + replayPath);
    std::string error;
    if (!LoadReplay(all.str(), &replay, &error)) Usage(std::string(replayPath) + ": " + error);
  }
  // Without --frames, the run lasts the replay's FrameCount.
  if (frames < 0) frames = replay.FrameCount;

  if (set != nullptr) {
    if (!ReadablePlainFile(set)) Usage(std::string("cannot read ") + set);
  } else if (fmf != nullptr) {
    if (!ReadablePlainFile(fmf)) Usage(std::string("cannot read ") + fmf);
    if (text != nullptr && !ReadablePlainFile(text)) Usage(std::string("cannot read ") + text);
    StageFmfOverride = fmf;
    StageTextOverride = text;
    // A plain FMF map is loaded as built-in stage 1 through the overrides.
    SelectedStage = 1;
  } else {
    if (!ReadablePlainFile("data.bin")) Usage("cannot read data.bin in the working directory");
    SetArchiveExtension("bin");
    SetArchiveKey(UnscrambleGameKey());
    SelectedStage = static_cast<int>(stage);
  }

  // Headless: no window, sound, box or save file; drawing off.
  SetFatalHandler(RefusedStage);
  SaveDataPath = nullptr;
  SetDrawingEnabled(0);
  // Precedence is --seed, then PELVORO_SEED, then 0. A non-numeric PELVORO_SEED parses as 0
  // through strtoul.
  if (haveSeed) {
    SeedRandom(static_cast<uint32_t>(seed));
  } else if (const char* env = std::getenv("PELVORO_SEED")) {
    SeedRandom(static_cast<uint32_t>(std::strtoul(env, nullptr, 10)));
  } else {
    SeedRandom(0);
  }

  if (set != nullptr) {
    // The custom road: the load of the main menu, then the start of SceneStartCustomStage.
    const StageSetReadResult loaded = LoadCustomSetFile(set);
    // A set file that cannot be opened counts as a bad argument (2). One the game rejects exits
    // with 3.
    if (loaded == StageSetCannotOpen) Usage(std::string("cannot read ") + set);
    if (loaded == StageSetRefused) RefusedStage(StageLoadFailedMessage());
    Play.PlaySource = 1;
    CustomStageIndex = static_cast<int>(index);
    BackgroundNo = 1;
    SceneId = SceneStartCustomStage;
    // StartCustomStage returns refusal text, or null when the stage starts.
    if (const char* refusal = StartCustomStage()) RefusedStage(refusal);
  } else {
    Play.PlaySource = 0;
    SceneId = SceneStartBuiltinStage;
    StartBuiltinStage();
  }
  // Starting leaves SceneId at a start scene. Setting ScenePlay here lets the loop detect when
  // play routines leave play.
  SceneId = ScenePlay;

  long long frame = 0, clearFrame = 0;
  int deaths = 0;
  while (frame < frames) {
    // Frames past the replay's end have no key down.
    ReplayKeyState(replay, static_cast<long>(frame), KeyState);
    // These snapshots before the frame let the checks below count only changes made by this frame.
    const int phaseBefore = Play.PlayPhase;
    const int goalBefore = Play.GoalReached;
    RunPlayRoutines();
    CopyKeyState();
    ++frame;
    // A death is counted once, on the frame PlayPhase turns 1. A death phase lasting 40 frames
    // adds 1, not 40.
    if (Play.PlayPhase == 1 && phaseBefore != 1) ++deaths;
    // The first frame whose routines set GoalReached is kept. If it is set during the 120th run,
    // clearFrame is 120, which can never be the "none" value 0.
    if (clearFrame == 0 && goalBefore == 0 && Play.GoalReached != 0) clearFrame = frame;
    if (trace) PrintTraceLine(static_cast<int>(frame), objects);
    // The frame that leaves play is still counted and traced before the loop stops.
    if (SceneId != ScenePlay) break;
  }
  // Without a clear, frames shows how many frames actually ran, which can be fewer than asked if
  // play was left.
  if (clearFrame != 0)
    std::printf("result: cleared frame=%lld deaths=%d\n", clearFrame, deaths);
  else
    std::printf("result: not-cleared frames=%lld deaths=%d\n", frame, deaths);
  return 0;
}
