#include "play/clear_attempts.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "media/media.h"

namespace {

// Wider beams find harder lines but cost more per frame of play; the cheap ones go first. Every other
// attempt leaves the derived route out, in case the route model misjudged the stage.
struct Attempt {
  int Beam, Macro;
  bool Route;
};
const Attempt Attempts[] = {
    {200, 6, true}, {200, 6, false}, {800, 6, true}, {800, 4, false},
    {3000, 6, true}, {3000, 8, false}, {10000, 6, true}, {10000, 6, false},
};
constexpr int AttemptCount = sizeof Attempts / sizeof Attempts[0];
// A search whose best line has come no nearer for half a minute of play is stuck: the time is better spent on
// the next, wider one.
constexpr int StallFrames = 1800;

}  // namespace

bool ClearAttemptSettings(int i, int* beam, int* macro, bool* route) {
  if (i < 0 || i >= AttemptCount) return false;
  *beam = Attempts[i].Beam;
  *macro = Attempts[i].Macro;
  *route = Attempts[i].Route;
  return true;
}

namespace {

using Progress = std::function<bool(double, const ClearSearchProgress&)>;

// Runs the given attempts of the schedule one after another until one clears, the time is up or progress
// cancels. seconds tells the time used since the check began.
ClearAttemptsResult RunSchedule(const std::vector<int>& attempts, const std::string& derivedRoute,
                                const std::function<void()>& restart, double budgetSeconds,
                                const std::function<double()>& seconds, const Progress& progress) {
  ClearAttemptsResult result;
  for (int i : attempts) {
    const Attempt& attempt = Attempts[i];
    const double left = budgetSeconds - seconds();
    if (left <= 0) break;
    restart();
    std::vector<RouteWaypoint> route = ParseRoute(attempt.Route ? derivedRoute : std::string());
    AppendGoalWaypoint(&route);
    ClearSearchSettings settings;
    settings.Beam = attempt.Beam;
    settings.Macro = attempt.Macro;
    settings.MaxFrames = 20000;
    settings.StallFrames = StallFrames;
    settings.BudgetSeconds = left;
    ClearSearchResult found = SearchClearReplay(route, settings, [&](const ClearSearchProgress& p) {
      return !progress || progress(seconds(), p);
    });
    if (found.Cancelled) {
      result.Cancelled = true;
      break;
    }
    if (found.Found) {
      result.Found = true;
      result.Frames = found.Frames;
      result.Frames.resize(found.ClearFrame);  // nothing after the goal is needed
      result.ClearFrame = found.ClearFrame;
      result.Attempt = i;
      break;
    }
  }
  return result;
}

// The helper's report: "found <attempt> <clear frame> <keys as digits>" or "none".
std::string ReportLine(const ClearAttemptsResult& r) {
  if (!r.Found) return "none\n";
  std::string keys;
  for (uint8_t k : r.Frames) keys += static_cast<char>('0' + k);
  return "found " + std::to_string(r.Attempt) + " " + std::to_string(r.ClearFrame) + " " + keys + "\n";
}

// Reads a whole report line; false while none has arrived.
bool TakeReport(const std::string& received, ClearAttemptsResult* r) {
  const size_t end = received.find('\n');
  if (end == std::string::npos) return false;
  std::istringstream in(received.substr(0, end));
  std::string word, keys;
  in >> word;
  if (word != "found" || !(in >> r->Attempt >> r->ClearFrame >> keys)) return true;
  r->Found = true;
  r->Frames.clear();
  for (char k : keys) r->Frames.push_back(static_cast<uint8_t>(k - '0'));
  return true;
}

}  // namespace

ClearAttemptsResult RunClearAttempts(const std::string& derivedRoute, const std::function<void()>& restart,
                                     double budgetSeconds, const Progress& progress) {
  const auto started = std::chrono::steady_clock::now();
  std::function<double()> seconds = [started] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  std::vector<int> mine, helpers;
  for (int i = 0; i < AttemptCount; i++) {
    if (!Attempts[i].Route && derivedRoute.empty()) continue;  // the same search as the one before
    (mine.size() == helpers.size() ? mine : helpers).push_back(i);
  }
  // Both cores: a forked copy of this process runs every other search of the schedule at the same time, and
  // the first to clear wins. Without the copy this process runs them all.
  const bool helped = !helpers.empty() && !ChildTaskRunning() && StartChildTask([&] {
    WriteChildReport(ReportLine(RunSchedule(helpers, derivedRoute, restart, budgetSeconds, seconds, {})));
  });
  if (!helped) {
    mine.insert(mine.end(), helpers.begin(), helpers.end());
    std::sort(mine.begin(), mine.end());
  }
  std::string received;
  ClearAttemptsResult theirs;
  bool helperDone = !helped;
  auto helperFound = [&] {
    if (helperDone) return theirs.Found;
    const bool alive = ReadChildTask(&received);
    if (TakeReport(received, &theirs) || !alive) helperDone = true;
    return theirs.Found;
  };
  bool cancelled = false;
  ClearAttemptsResult result =
      RunSchedule(mine, derivedRoute, restart, budgetSeconds, seconds, [&](double s, const ClearSearchProgress& p) {
        if (progress && !progress(s, p)) {
          cancelled = true;
          return false;
        }
        return !helperFound();
      });
  // This process is through its share: wait for the helper's, still answering progress.
  while (!cancelled && !result.Found && !helperDone && seconds() < budgetSeconds + 1) {
    if (helperFound() || helperDone) break;
    if (progress && !progress(seconds(), ClearSearchProgress{})) cancelled = true;
    SleepMs(10);
  }
  if (helped) CancelChildTask();
  if (!result.Found && theirs.Found && !cancelled) result = theirs;
  result.Cancelled = cancelled;
  if (result.Found) result.Cancelled = false;
  result.Seconds = seconds();
  return result;
}
