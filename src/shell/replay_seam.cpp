#include "shell/replay_seam.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "game/state.h"
#include "media/media.h"
#include "media/replay.h"

namespace {

bool Waiting = false;
Replay Pending;

}  // namespace

void LoadReplaySeam() {
  const char* path = std::getenv("PELVORO_REPLAY");
  if (path == nullptr || *path == '\0') return;
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  std::string error = "cannot be read";
  if (!in || !LoadReplay(all.str(), &Pending, &error))
    FatalError(("PELVORO_REPLAY: " + std::string(path) + ": " + error).c_str());
  Waiting = true;
}

void ReplaySeamStageStarted() {
  if (!Waiting) return;
  Waiting = false;
  StartReplayOverKeyboard(std::move(Pending));
  // The first play frame runs in the pass that started the stage: it takes the replay's first frame, and
  // nothing held before the stage counts as held, as in the headless runner.
  ReadKeyboard();
  for (int& k : PrevKeyState) k = 0;
}
