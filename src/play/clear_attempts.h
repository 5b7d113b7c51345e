// The clear check's schedule of searches, shared by the editor's F10 and pelvoro-solve: wider and wider
// beams until one clears or the time is used up, every other one without the route derived from the cells.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "play/clear_search.h"

// What the editor's check allows itself, and pelvoro-solve by default.
constexpr double ClearCheckBudgetSeconds = 60;

struct ClearAttemptsResult {
  bool Found = false;
  bool Cancelled = false;       // the progress callback asked to stop
  std::vector<uint8_t> Frames;  // held keys per frame (SearchKey bits) up to the clear, when found
  int ClearFrame = 0;           // frame (1-based) in which the goal was reached
  double Seconds = 0;
  int Attempt = -1;             // which search of the schedule found it
};

// Searches on the play globals of this process. derivedRoute: DeriveClearRoute of the stage's cells.
// restart puts the stage back as it starts (started, player placed, in play) before every search.
// progress gets the seconds used so far and the search's report; returning false cancels.
ClearAttemptsResult RunClearAttempts(const std::string& derivedRoute, const std::function<void()>& restart,
                                     double budgetSeconds,
                                     const std::function<bool(double, const ClearSearchProgress&)>& progress);

// The schedule, for reports: beam, frames per step and whether the route steers, of attempt i (0-based);
// false past the last.
bool ClearAttemptSettings(int i, int* beam, int* macro, bool* route);
