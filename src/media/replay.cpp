// The replay text format and its key feed.
#include "media/replay.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <sstream>

#include "media/media.h"

namespace {

struct KeyName {
  const char* name;
  int code;
};

// Each entry's index is its bit in a run's Keys mask, which is 16 bits wide, so the table can hold
// at most 16 names; the code is the slot set in the 256-entry key state.
constexpr KeyName KeyNames[] = {
    {"Left", KeyLeft}, {"Right", KeyRight}, {"Up", KeyUp},   {"Down", KeyDown}, {"Z", KeyZ},     {"X", KeyX},
    {"S", KeyS},       {"D", KeyD},         {"R", KeyR},     {"Tab", KeyTab},   {"Enter", KeyEnter}, {"Esc", KeyEsc},
};

// A replay far longer than any stage would take (about 46 hours) is a typo, not a plan. It also keeps every
// frame number within a ReplayRun's 32 bits.
constexpr long MaxFrames = 10'000'000;

// Shared by the start functions and FeedReplay; PlayPosition is the next frame to hand out.
Replay Playing;
long PlayPosition = 0;

// With FrameCount 3 this fills frames 0, 1 and 2, returning true each time, then returns false on
// every later call.
bool FeedReplay(uint8_t state[256]) {
  if (PlayPosition >= Playing.FrameCount) return false;
  ReplayKeyState(Playing, PlayPosition, state);
  ++PlayPosition;
  return true;
}

// The place of a key name (any case) in KeyNames, -1 for an unknown name.
int KeyBit(const std::string& name) {
  // Compares letter by letter without case, so "enter" and "ENTER" both give bit 10.
  for (int bit = 0; bit < static_cast<int>(std::size(KeyNames)); ++bit) {
    const std::string known = KeyNames[bit].name;
    if (known.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < known.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(known[i])) != std::tolower(static_cast<unsigned char>(name[i])))
        same = false;
    }
    if (same) return bit;
  }
  return -1;
}

}  // namespace

int ReplayKeyCode(const std::string& name) {
  const int bit = KeyBit(name);
  return bit < 0 ? 0 : KeyNames[bit].code;
}

// Each line is a count and keys, so "30 Left+Z" adds a run of 30 frames with bits 0 and 4 (mask
// 0x11). Any error empties the replay and reports the line number.
bool LoadReplay(const std::string& text, Replay* replay, std::string* error) {
  *replay = Replay{};
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = "line " + std::to_string(number) + ": " + why;
    *replay = Replay{};
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    std::string count, keys, extra;
    if (!(fields >> count)) continue;  // blank or comment only
    if (!(fields >> keys)) return fail("a frame count needs its keys (\"-\" for none)");
    if (fields >> extra) return fail("unexpected \"" + extra + "\" after the keys");
    for (char c : count) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return fail("\"" + count + "\" is not a frame count");
    }
    // Nine digits at most keep std::stol in range before the running total is checked against
    // MaxFrames.
    if (count.size() > 9 || replay->FrameCount + std::stol(count) > MaxFrames) return fail("too many frames");
    const long repeat = std::stol(count);
    uint16_t held = 0;
    if (keys != "-") {
      size_t start = 0;
      // The <= lets a trailing "+" yield an empty name, so "Z+" fails as an unknown key.
      while (start <= keys.size()) {
        size_t plus = keys.find('+', start);
        std::string name = keys.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        const int bit = KeyBit(name);
        if (bit < 0) return fail("unknown key \"" + name + "\"");
        held |= static_cast<uint16_t>(1u << bit);
        if (plus == std::string::npos) break;
        start = plus + 1;
      }
    }
    // A zero count is still checked but adds no run, so no two runs share a First.
    if (repeat == 0) continue;
    // Runs are appended back to back in rising First order, which ReplayKeyState's binary search
    // needs.
    replay->Runs.push_back({static_cast<int32_t>(replay->FrameCount), static_cast<int32_t>(repeat), held});
    replay->FrameCount += repeat;
  }
  return true;
}

// With runs {0, 30} and {30, 10}, frame 35 falls in the second run and gets its keys; frame 40 or
// later is past the last run and leaves every key up.
void ReplayKeyState(const Replay& replay, long frame, uint8_t state[256]) {
  for (int k = 0; k < 256; ++k) state[k] = 0;
  // The last run that starts at or before the frame.
  auto after = std::upper_bound(replay.Runs.begin(), replay.Runs.end(), frame,
                                [](long f, const ReplayRun& run) { return f < run.First; });
  if (after == replay.Runs.begin()) return;
  const ReplayRun& run = *(after - 1);
  if (frame >= run.First + run.Frames) return;
  for (int bit = 0; bit < static_cast<int>(std::size(KeyNames)); ++bit)
    if (run.Keys & (1u << bit)) state[KeyNames[bit].code] = 1;
}

void StartReplay(Replay replay) {
  Playing = std::move(replay);
  PlayPosition = 0;
  SetKeyFeed(FeedReplay);
}

void StartReplayOverKeyboard(Replay replay) {
  Playing = std::move(replay);
  PlayPosition = 0;
  SetKeyFeedOverKeyboard(FeedReplay);
}

// The feed is removed before the replay it reads is cleared.
void StopReplay() {
  SetKeyFeed(nullptr);
  Playing = Replay{};
  PlayPosition = 0;
}

int ReplayPosition() { return static_cast<int>(PlayPosition); }
