// A coarse model of where the girl can go, cell by cell: good enough to plan the order of things a stage asks
// for (keys before their locks, a balloon before a climb, blocks headbutted from below, the turns of a long
// staircase) and to steer the search there. The search itself runs the real play frame, so the model may be
// generous.
#include "play/clear_route.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <unordered_map>
#include <vector>

#include "stage/catalogue.h"
#include "stage/stagedata.h"

namespace {

// The size of the stage being looked at, set by each entry point (one stage at a time).
int W = CustomColumns, H = CustomRows;
constexpr int Stride = StageMapRows;

uint8_t At(const uint8_t* cells, int c, int r) { return cells[c * Stride + r]; }
bool Inside(int c, int r) { return c >= 0 && r >= 0 && c < W && r < H; }

bool IsLock(uint8_t p) { return p >= LockBlock1 && p <= LockBlock3; }
bool IsKey(uint8_t p) { return p >= Key1 && p <= Key3; }
bool IsCountBalloon(uint8_t p) { return p >= CountBalloon6 && p <= CountBalloon36; }
bool IsBalloonBlock(uint8_t p) { return p >= BalloonBlock6 && p <= BalloonBlock36; }

// Cells she stands on and cannot enter, a lock only while its key is not carried. keys: bit K-1 for key K.
bool Solid(uint8_t p, int keys = 0) {
  if (IsLock(p)) return (keys >> (p - LockBlock1) & 1) == 0;
  return p == Block || (p >= SaveBlock1 && p <= SaveBlockPressed6) || IsBalloonBlock(p) || p == BreakableBlock ||
         p == IceBlock;
}
bool FixedSpike(uint8_t p) { return p >= SpikeLeft && p <= SpikeDown; }
bool Open(const uint8_t* cells, int c, int r, int keys = 0) {
  if (!Inside(c, r)) return false;
  uint8_t p = At(cells, c, r);
  return !Solid(p, keys) && !FixedSpike(p);
}
bool Standable(const uint8_t* cells, int c, int r, int keys = 0) {
  return Open(cells, c, r, keys) && r + 1 < H && Solid(At(cells, c, r + 1), keys);
}

// On foot: the rise left in this jump (cells) and the steps across left in the air. A jump of -4.3 under a
// gravity of 0.125 rises 74 pixels (2.3 cells) and carries her about 3.4 cells across.
constexpr int MaxRise = 2, MaxAcross = 4;
constexpr int FootModes = (MaxRise + 1) * (MaxAcross + 1);
// With a count balloon she flaps up and drifts across at about a cell per 27 frames, diagonals included.
constexpr int FlightFramesPerCell = 27;

int FootMode(int rise, int across) { return rise * (MaxAcross + 1) + across; }

bool FirstCell(const uint8_t* cells, uint8_t part, int* col, int* row) {
  for (int c = 0; c < W; c++)
    for (int r = 0; r < H; r++)
      if (At(cells, c, r) == part) {
        *col = c;
        *row = r;
        return true;
      }
  return false;
}

// The route planner: the shortest way in the model from the start to the goal, through what the stage asks
// for on the way. Its state: where she is, how she moves (on foot with rise and across left, or in flight with
// cells of flight left), the keys she carries and, for each balloon of the stage, whether it has been
// released from its block and whether it has been used.
constexpr int MaxBalloons = 8;  // the first eight of a stage are tracked; more are rarely on one way

struct Balloon {
  int c, r;            // the count balloon's cell (for a balloon block: the cell above it, where it appears)
  int blockRow = -1;   // the balloon block's row, or -1 for a count balloon lying in the map
  int flight = 0;      // cells of flight it gives
};

struct Plan {
  int c = 0, r = 0;
  int mode = 0;  // 0 .. FootModes-1 on foot; FootModes + n in flight with n cells left
  int keys = 0;
  int released = 0, used = 0;  // balloon bits
};

// A state in 41 bits: column (8), row (6), mode (8), keys (3), released (8), used (8).
uint64_t PlanKey(const Plan& p) {
  return static_cast<uint64_t>(p.c) | static_cast<uint64_t>(p.r) << 8 | static_cast<uint64_t>(p.mode) << 14 |
         static_cast<uint64_t>(p.keys) << 22 | static_cast<uint64_t>(p.released) << 25 |
         static_cast<uint64_t>(p.used) << 33;
}
Plan PlanOf(uint64_t key) {
  Plan p;
  p.c = key & 0xFF;
  p.r = key >> 8 & 0x3F;
  p.mode = key >> 14 & 0xFF;
  p.keys = key >> 22 & 7;
  p.released = key >> 25 & 0xFF;
  p.used = key >> 33 & 0xFF;
  return p;
}

// The search gives up on a model that grows past this many states (a huge stage full of balloons).
constexpr size_t MaxPlanStates = 200000;

struct Planner {
  const uint8_t* cells;
  std::vector<Balloon> balloons;
  std::unordered_map<uint64_t, uint64_t> parent;  // state -> the state it was reached from
  // In flight, the most cells of flight left with which each cell was reached (with the same keys and
  // balloons): reaching it again with fewer can lead nowhere new.
  std::unordered_map<uint64_t, int> flightLeft;
  std::deque<uint64_t> queue;
  bool goalFound = false;
  uint64_t goal = 0;

  int BalloonAt(int c, int r) const {
    for (int i = 0; i < static_cast<int>(balloons.size()); i++)
      if (balloons[i].c == c && balloons[i].r == r) return i;
    return -1;
  }
  int BlockAt(int c, int r) const {
    for (int i = 0; i < static_cast<int>(balloons.size()); i++)
      if (balloons[i].blockRow == r && balloons[i].c == c) return i;
    return -1;
  }

  void FindBalloons() {
    for (int c = 0; c < W; c++)
      for (int r = 0; r < H; r++) {
        uint8_t p = At(cells, c, r);
        if (static_cast<int>(balloons.size()) >= MaxBalloons) return;
        if (IsCountBalloon(p)) balloons.push_back({c, r, -1, Flight(p - CountBalloon6)});
        else if (IsBalloonBlock(p) && r > 0) balloons.push_back({c, r - 1, r, Flight(p - BalloonBlock6)});
      }
  }
  static int Flight(int kind) {
    static const int frames[] = {359, 719, 1439, 2159};
    return frames[kind] / FlightFramesPerCell;
  }

  // Whether the cell is open to her now: a lock is, with its key.
  bool CanEnter(const Plan& p, int c, int r) const { return Open(cells, c, r, p.keys); }
  bool OnFloor(const Plan& p) const { return Standable(cells, p.c, p.r, p.keys); }

  // What happens as she comes into `to` from `from`: a lock opens with its key, a key or balloon is taken
  // (also one just above a cell entered from below: her head reaches it).
  void Enter(const Plan& from, Plan to, bool upward) {
    uint8_t p = At(cells, to.c, to.r);
    if (IsLock(p)) to.keys &= ~(1 << (p - LockBlock1));
    auto take = [&](int c, int r) {
      if (!Inside(c, r)) return;
      uint8_t q = At(cells, c, r);
      if (IsKey(q)) to.keys |= 1 << (q - Key1);
      int b = BalloonAt(c, r);
      if (b >= 0 && !(to.used >> b & 1) && (balloons[b].blockRow < 0 || (to.released >> b & 1))) {
        to.used |= 1 << b;
        to.mode = FootModes + balloons[b].flight;
      }
    };
    take(to.c, to.r);
    if (upward) take(to.c, to.r - 1);
    if (to.mode < FootModes && Standable(cells, to.c, to.r, to.keys)) to.mode = FootMode(MaxRise, MaxAcross);
    Push(to, PlanKey(from));
  }

  void Push(const Plan& p, uint64_t from) {
    const uint64_t key = PlanKey(p);
    if (parent.count(key)) return;
    if (p.mode >= FootModes) {
      Plan where = p;
      where.mode = 0;
      auto [it, fresh] = flightLeft.emplace(PlanKey(where), p.mode);
      if (!fresh && it->second >= p.mode) return;
      it->second = p.mode;
    }
    parent[key] = from;
    if (At(cells, p.c, p.r) == GoalFlag) {
      goalFound = true;
      goal = key;
      return;
    }
    queue.push_back(key);
  }

  void Expand(const Plan& s) {
    if (s.mode >= FootModes) {
      ExpandFlight(s);
      return;
    }
    const int rise = s.mode / (MaxAcross + 1), across = s.mode % (MaxAcross + 1);
    const bool standing = OnFloor(s);
    for (int dc : {-1, 1}) {
      Plan n = s;
      n.c += dc;
      if (standing) n.mode = FootMode(0, MaxAcross);
      else if (across > 0) n.mode = FootMode(rise, across - 1);
      else continue;
      if (CanEnter(s, n.c, n.r)) Enter(s, n, false);
    }
    if (rise > 0 && Inside(s.c, s.r - 1)) {
      const uint8_t above = At(cells, s.c, s.r - 1);
      const int block = BlockAt(s.c, s.r - 1);
      Plan n = s;
      if (block >= 0 && !(s.released >> block & 1)) {
        // The headbutt brings out its balloon above it; she falls back.
        n.released |= 1 << block;
        n.mode = FootMode(0, across);
        Push(n, PlanKey(s));
      } else if (above == BreakableBlock || CanEnter(s, s.c, s.r - 1)) {
        // A breakable block overhead is broken by the headbutt, and the next jump goes through.
        n.r -= 1;
        n.mode = FootMode(rise - 1, across);
        Enter(s, n, true);
      }
    }
    if (!standing) {
      Plan n = s;
      n.r += 1;
      n.mode = FootMode(0, std::min(MaxAcross, across + 1));
      if (CanEnter(s, n.c, n.r)) Enter(s, n, false);
    }
  }

  void ExpandFlight(const Plan& s) {
    const int left = s.mode - FootModes;
    for (int dc = -1; dc <= 1; dc++)
      for (int dr = -1; dr <= 1; dr++) {
        if (dc == 0 && dr == 0) continue;
        if (dc != 0 && dr != 0 && !(CanEnter(s, s.c + dc, s.r) && CanEnter(s, s.c, s.r + dr))) continue;
        if (!CanEnter(s, s.c + dc, s.r + dr)) continue;
        Plan n = s;
        n.c += dc;
        n.r += dr;
        // When the balloon is spent she falls as from a jump's top.
        n.mode = left > 1 ? FootModes + left - 1 : FootMode(0, MaxAcross);
        Enter(s, n, dr < 0);
      }
  }

  bool Run() {
    Plan start;
    if (!FirstCell(cells, StartPoint, &start.c, &start.r)) return false;
    start.mode = FootMode(0, MaxAcross);
    if (Standable(cells, start.c, start.r)) start.mode = FootMode(MaxRise, MaxAcross);
    Push(start, PlanKey(start));
    while (!queue.empty() && !goalFound && parent.size() < MaxPlanStates) {
      const uint64_t key = queue.front();
      queue.pop_front();
      Expand(PlanOf(key));
    }
    return goalFound;
  }

  std::vector<Plan> Path() const {
    std::vector<Plan> path;
    uint64_t key = goal;
    while (true) {
      path.push_back(PlanOf(key));
      const uint64_t from = parent.at(key);
      if (from == key) break;
      key = from;
    }
    std::reverse(path.begin(), path.end());
    return path;
  }
};

constexpr int ClimbRows = 6;

// The waypoints of a planned way: every key, balloon and headbutt on it, and the floor cells where the way on
// foot turns back across (the landings of a zigzag climb).
std::string RouteOfPath(const uint8_t* cells, const std::vector<Plan>& path, const std::vector<Balloon>& balloons) {
  std::vector<std::string> items;
  int lastC = -100, lastR = path.empty() ? 0 : path[0].r;  // the cell of the last waypoint (first: the start)
  auto add = [&](int c, int r, const char* kind = "") {
    std::string item = std::to_string(c) + "," + std::to_string(r) + kind;
    if (!items.empty() && items.back() == item) return;
    items.push_back(item);
    lastC = c;
    lastR = r;
  };
  // A turn next to the waypoint before it (under a block just headbutted) adds nothing.
  auto nearLast = [&](int c, int r) { return std::abs(c - lastC) <= 2 && std::abs(r - lastR) <= 2; };
  int lastDir = 0;
  int lastFloor = -1;  // index in path of the last floor cell on foot
  for (size_t i = 1; i < path.size(); i++) {
    const Plan &a = path[i - 1], &b = path[i];
    const int newReleased = b.released & ~a.released, newUsed = b.used & ~a.used, newKeys = b.keys & ~a.keys;
    for (int k = 0; k < static_cast<int>(balloons.size()); k++) {
      if (newReleased >> k & 1) add(balloons[k].c, balloons[k].blockRow, ":hit");
      if (newUsed >> k & 1) add(balloons[k].c, balloons[k].r, ":balloon");
    }
    if (b.r < a.r && At(cells, b.c, b.r) == BreakableBlock) add(b.c, b.r, ":hit");
    if (newKeys != 0) add(b.c, b.r);
    if (b.mode < FootModes && Standable(cells, b.c, b.r, b.keys)) {
      if (lastFloor >= 0 && path[lastFloor].c != b.c) {
        const int dir = b.c > path[lastFloor].c ? 1 : -1;
        if (lastDir != 0 && dir != lastDir && !nearLast(path[lastFloor].c, path[lastFloor].r))
          add(path[lastFloor].c, path[lastFloor].r);
        lastDir = dir;
      }
      // A long climb or descent gets a landing every few floors: the straight way through the air is no
      // guide to a staircase.
      if (std::abs(b.r - lastR) >= ClimbRows) add(b.c, b.r);
      lastFloor = static_cast<int>(i);
    }
    if (b.mode >= FootModes) lastDir = 0;  // a flight is steered by its end, not by its turns
  }
  std::string route;
  for (const std::string& item : items) route += (route.empty() ? "" : " ") + item;
  return route;
}

}  // namespace

std::string DeriveClearRoute(const uint8_t* cells, int columns, int rows) {
  W = columns;
  H = rows;
  Planner planner;
  planner.cells = cells;
  planner.FindBalloons();
  if (!planner.Run()) return "";
  return RouteOfPath(cells, planner.Path(), planner.balloons);
}
