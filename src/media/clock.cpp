// Clocks, sleeping and the game's random numbers.
#include <SDL2/SDL.h>

#include <errno.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "media/internal.h"
#include "media/media.h"
#include "media/testing.h"

static ClockHooks Hooks;

void SetClockHooks(const ClockHooks& hooks) { Hooks = hooks; }

int NowMs() {
  if (Hooks.nowMs) return Hooks.nowMs();
  return static_cast<int>(SDL_GetTicks64() & 0x7FFFFFFF);
}

int64_t NowTicks() {
  if (Hooks.nowTicks) return Hooks.nowTicks();
  return static_cast<int64_t>(SDL_GetPerformanceCounter());
}

int64_t MsToTicks(int ms) {
  if (Hooks.msToTicks) return Hooks.msToTicks(ms);
  return static_cast<int64_t>(ms) * static_cast<int64_t>(SDL_GetPerformanceFrequency()) / 1000;
}

void SleepMs(int ms) {
  if (Hooks.sleepMs) return Hooks.sleepMs(ms);
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

namespace media {

// The deadline is taken on CLOCK_MONOTONIC from the time still to go on the tick counter (which may run on a
// sibling clock): their rates differ by parts per million, nothing over one frame. A sleep to an absolute
// deadline wakes a few tens of microseconds late at most and is not lengthened by a signal.
void SleepUntilTicks(int64_t due) {
  if (Hooks.nowTicks || Hooks.sleepMs) {
    while (due - NowTicks() > MsToTicks(1)) SleepMs(1);
    while (NowTicks() < due) {
    }
    return;
  }
  int64_t left = due - NowTicks();
  if (left <= 0) return;
  const int64_t frequency = static_cast<int64_t>(SDL_GetPerformanceFrequency());
  const int64_t leftNs = left / frequency * 1000000000LL + left % frequency * 1000000000LL / frequency;
  timespec deadline;
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  int64_t ns = deadline.tv_nsec + leftNs;
  deadline.tv_sec += static_cast<time_t>(ns / 1000000000LL);
  deadline.tv_nsec = static_cast<long>(ns % 1000000000LL);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

void MarkFrameDue(const char* kind, int64_t due) {
  static const bool Wanted = std::getenv("PELVORO_FRAME_MARKS") != nullptr;
  if (!Wanted) return;
  int64_t late = NowTicks() - due;
  const int64_t frequency = static_cast<int64_t>(SDL_GetPerformanceFrequency());
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(stderr, "frame %s %lld %lld\n", kind, static_cast<long long>(late * 1000000000LL / frequency),
               static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

}  // namespace media

static std::mt19937 Generator;
static bool GeneratorSeeded = false;
static uint32_t (*RandomOverride)() = nullptr;

void SetRandomOverride(uint32_t (*source)()) { RandomOverride = source; }

void SeedRandom(uint32_t seed) {
  Generator.seed(seed);
  GeneratorSeeded = true;
}

// Seeded on first use: from PELVORO_SEED when set (reproducible runs), else from the millisecond clock.
uint32_t Random() {
  if (RandomOverride != nullptr) return RandomOverride();
  if (!GeneratorSeeded) {
    const char* env = std::getenv("PELVORO_SEED");
    if (env != nullptr && *env != '\0') SeedRandom(static_cast<uint32_t>(std::strtoul(env, nullptr, 10)));
    else SeedRandom(static_cast<uint32_t>(NowMs()));
  }
  return static_cast<uint32_t>(Generator());
}

std::string RandomGeneratorState() {
  std::ostringstream out;
  out << (GeneratorSeeded ? 1 : 0) << ' ' << Generator;
  return out.str();
}

void SetRandomGeneratorState(const std::string& state) {
  std::istringstream in(state);
  int seeded = 0;
  std::mt19937 generator;
  if (!(in >> seeded >> generator)) return;
  Generator = generator;
  GeneratorSeeded = seeded != 0;
}

void MarkStartupMoment(const char* moment) {
  static const bool Wanted = std::getenv("PELVORO_STARTUP_MARKS") != nullptr;
  static std::set<std::string> Marked;
  if (!Wanted || !Marked.insert(moment).second) return;
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(stderr, "startup %s %lld\n", moment, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(stderr);
}
