// The beam search for a clearing replay. Every M frames it keeps the B most promising live states; promise
// is the walking distance (in cells, through everything the player can pass) to the next waypoint, and after
// the last waypoint to the goal. States that die are dropped, so a found replay clears without a death.
#include "play/clear_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "game/state.h"
#include "media/media.h"
#include "play/play_frame.h"
#include "play/play_map.h"
#include "play/playstate.h"
#include "stage/stagedata.h"

namespace {

struct Action {
  bool left, right, jump;
};
const Action Actions[] = {
    {false, true, false}, {false, true, true}, {false, false, false},
    {false, false, true}, {true, false, false}, {true, false, true},
};
constexpr int ActionCount = 6;

// A state of play as the search keeps it. The map is kept as the cells that differ from the map the search
// started from (a broken block, an opened lock, a taken key: a handful), and likewise the objects, so that a
// state costs little to keep, to compare and to restore.
struct Snapshot {
  PlayState play;
  std::vector<uint32_t> cells;  // index << 8 | value, by index
  std::vector<std::pair<int, StageObject>> objects;  // index and object, by index
  uint8_t prevKeys = 0;  // SearchKey bits of PrevKeyState: the only keys the search ever holds
  int waypoint = 0;
};

struct Node {
  Snapshot snap;
  int parent = -1;  // index in the previous layer
  int action = 0;
  long score = 0;
  uint64_t hash = 0;  // StateHash of snap
  int clearedAt = 0;  // frame of the macro step in which the goal was reached, 1-based; 0 not cleared
};

int MapBytes() { return PlayMapColumns() * StageMapRows; }

// The map and objects the search started from: every snapshot is told against them.
struct Start {
  std::vector<uint8_t> map;
  std::vector<StageObject> objects;
};
Start Origin;

bool SameObject(const StageObject& a, const StageObject& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void Take(Snapshot& s) {
  s.play = Play;
  s.cells.clear();
  const uint8_t* map = PlayMapBase();
  const uint8_t* first = Origin.map.data();
  const int bytes = static_cast<int>(Origin.map.size());
  // Eight cells at a time: nearly all of them are as they started.
  int i = 0;
  for (; i + 8 <= bytes; i += 8) {
    uint64_t a, b;
    std::memcpy(&a, map + i, 8);
    std::memcpy(&b, first + i, 8);
    if (a == b) continue;
    for (int k = i; k < i + 8; k++)
      if (map[k] != first[k]) s.cells.push_back(static_cast<uint32_t>(k) << 8 | map[k]);
  }
  for (; i < bytes; i++)
    if (map[i] != first[i]) s.cells.push_back(static_cast<uint32_t>(i) << 8 | map[i]);
  s.objects.clear();
  for (int k = 0; k < ObjectCount; k++)
    if (!SameObject(StageObjects[k], Origin.objects[k])) s.objects.emplace_back(k, StageObjects[k]);
  s.prevKeys = static_cast<uint8_t>((PrevKeyState[KeyLeft] ? SearchKeyLeft : 0) |
                                    (PrevKeyState[KeyRight] ? SearchKeyRight : 0) |
                                    (PrevKeyState[KeyZ] ? SearchKeyZ : 0));
}

void Restore(const Snapshot& s) {
  Play = s.play;
  uint8_t* map = PlayMapBase();
  std::memcpy(map, Origin.map.data(), Origin.map.size());
  for (uint32_t c : s.cells) map[c >> 8] = static_cast<uint8_t>(c & 0xFF);
  std::copy(Origin.objects.begin(), Origin.objects.end(), StageObjects);
  for (auto& [k, object] : s.objects) StageObjects[k] = object;
  ObjectCount = static_cast<int>(Origin.objects.size());
  // Other keys are never held during the search, so their previous state cannot make a press.
  PrevKeyState[KeyLeft] = (s.prevKeys & SearchKeyLeft) ? 1 : 0;
  PrevKeyState[KeyRight] = (s.prevKeys & SearchKeyRight) ? 1 : 0;
  PrevKeyState[KeyZ] = (s.prevKeys & SearchKeyZ) ? 1 : 0;
  // Only live states are kept: no blood is flying and no trap spike has killed in them.
  BloodState = 0;
  KillerKind = 0;
  // Falling block debris is only drawn; left over from other lines of play it would cost every frame.
  for (DebrisSlot& slot : DebrisSlots) slot.Active = 0;
}

// CopyKeyState for the keys the search holds: no other key is ever down, so a press of one is never seen
// whatever its previous state.
void CopyHeldKeys() {
  PrevKeyState[KeyLeft] = KeyState[KeyLeft];
  PrevKeyState[KeyRight] = KeyState[KeyRight];
  PrevKeyState[KeyZ] = KeyState[KeyZ];
}

// A 64-bit hash over bytes, continued from h, eight bytes at a time.
uint64_t HashBytes(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    h = (h ^ word) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 29;
  }
  for (; i < size; i++) h = (h ^ p[i]) * 1099511628211ULL;
  return h;
}
constexpr uint64_t HashStart = 14695981039346656037ULL;
constexpr size_t VisitedLimit = 4000000;

// The whole state: two states with the same hash play on alike.
uint64_t StateHash(const Snapshot& s) {
  uint64_t h = HashBytes(HashStart, &s.play, sizeof s.play);
  h = HashBytes(h, s.cells.data(), s.cells.size() * sizeof s.cells[0]);
  for (auto& [k, object] : s.objects) {
    h = HashBytes(h, &k, sizeof k);
    h = HashBytes(h, &object, sizeof object);
  }
  h = HashBytes(h, &s.prevKeys, 1);
  return HashBytes(h, &s.waypoint, sizeof s.waypoint);
}

uint8_t Cell(int c, int r) { return PlayMapBase()[c * StageMapRows + r]; }

// What the player cannot walk through; breakable blocks and locks count as passable at a cost.
int CellCost(uint8_t p) {
  if (p == 3 || (p >= 4 && p <= 19) || (p >= 180 && p <= 183) || p == 191) return -1;
  if (p == 188 || (p >= 90 && p <= 92)) return 4;
  return 1;
}

std::vector<int> DistanceField(int tc, int tr) {
  int w = PlayMapColumns(), h = PlayMapRows();
  std::vector<int> dist(w * h, 1 << 28);
  std::deque<int> queue;
  dist[tc * h + tr] = 0;
  queue.push_back(tc * h + tr);
  while (!queue.empty()) {  // small costs: a label-correcting pass is enough
    int at = queue.front();
    queue.pop_front();
    int c = at / h, r = at % h;
    const int dc[4] = {1, -1, 0, 0}, dr[4] = {0, 0, 1, -1};
    for (int k = 0; k < 4; k++) {
      int nc = c + dc[k], nr = r + dr[k];
      if (nc < 0 || nr < 0 || nc >= w || nr >= h) continue;
      int cost = CellCost(Cell(nc, nr));
      if (cost < 0) continue;
      // A step across counts four times a step up or down: a jump leads up before it leads on, and should
      // not look like a detour.
      if (dc[k] != 0) cost *= 4;
      int nd = dist[at] + cost;
      if (nd < dist[nc * h + nr]) {
        dist[nc * h + nr] = nd;
        queue.push_back(nc * h + nr);
      }
    }
  }
  return dist;
}

int PlayerCellCol() { return std::clamp(static_cast<int>(Play.PlayerX + 8) / 32, 0, PlayMapColumns() - 1); }
int PlayerCellRow() { return std::clamp(static_cast<int>(Play.PlayerY + 16) / 32, 0, PlayMapRows() - 1); }

// One search: the route, its distance fields, the map it started from and the draw of the random fifth.
struct Search {
  std::vector<RouteWaypoint> route;
  std::vector<std::vector<int>> fields;
  std::vector<uint8_t> firstMap;
  uint64_t seed = 88172645463325252ULL;

  long Score(int waypoint) const {
    int c = PlayerCellCol(), r = PlayerCellRow();
    long d = fields[waypoint][c * PlayMapRows() + r];
    // Within a cell, prefer the side nearer the target.
    int tc = route[waypoint].Col, tr = route[waypoint].Row;
    float fx = std::fabs(Play.PlayerX + 8 - (32 * tc + 16)), fy = std::fabs(Play.PlayerY + 16 - (32 * tr + 16));
    return (static_cast<long>(route.size()) - waypoint) * 10000000L + d * 16 + static_cast<long>((fx + fy / 4) / 8);
  }

  bool Reached(int wp) const {
    if (route[wp].HitCell >= 0) return PlayMapBase()[route[wp].HitCell] != firstMap[route[wp].HitCell];
    return PlayerCellCol() == route[wp].Col && PlayerCellRow() == route[wp].Row &&
           (!route[wp].NeedsBalloon || Play.BalloonState == 1);
  }
};

void Feed(const Action& a, bool pressJump) {
  std::memset(KeyState, 0, 256);
  KeyState[KeyLeft] = a.left;
  KeyState[KeyRight] = a.right;
  KeyState[KeyZ] = pressJump;
}

uint8_t FrameKeys(int action, int frameInMacro) {
  const Action& a = Actions[action];
  return static_cast<uint8_t>((a.left ? SearchKeyLeft : 0) | (a.right ? SearchKeyRight : 0) |
                              (a.jump && frameInMacro == 0 ? SearchKeyZ : 0));
}

// One state per coarse bucket of position, motion and what the map and objects look like.
uint64_t BucketKey(const Snapshot& s, int wp) {
  uint64_t objects = HashStart;
  for (int k = 0; k < ObjectCount; k++) {
    const uint32_t look = static_cast<uint32_t>(StageObjects[k].State * 7 + StageObjects[k].Dir);
    objects = HashBytes(objects, &look, sizeof look);
  }
  const int fields[] = {wp,
                        static_cast<int>(std::floor(Play.PlayerX / 4)),
                        static_cast<int>(std::floor(Play.PlayerY / 4)),
                        static_cast<int>(std::lround(Play.PlayerVX * 2)),
                        static_cast<int>(std::lround(Play.PlayerVY)),
                        Play.PlayerAirborne,
                        Play.BalloonState,
                        Play.BalloonTimer / 60,
                        Play.KeyHeld1,
                        Play.KeyHeld2,
                        Play.KeyHeld3,
                        Play.ScrollState != 0};
  uint64_t h = HashBytes(HashStart, fields, sizeof fields);
  h = HashBytes(h, &objects, sizeof objects);
  return HashBytes(h, s.cells.data(), s.cells.size() * sizeof s.cells[0]);
}

}  // namespace

std::vector<RouteWaypoint> ParseRoute(const std::string& text) {
  std::vector<RouteWaypoint> route;
  std::istringstream in(text);
  std::string item;
  while (in >> item) {
    int c, r;
    if (std::sscanf(item.c_str(), "%d,%d", &c, &r) != 2) continue;
    if (c < 0 || r < 0 || c >= PlayMapColumns() || r >= PlayMapRows()) continue;
    RouteWaypoint w;
    bool hit = item.find(":hit") != std::string::npos;
    if (hit) {
      w.HitCell = c * StageMapRows + r;
      int below = r + 1;
      while (below + 1 < PlayMapRows() && CellCost(Cell(c, below + 1)) > 0) below++;
      r = below;
    }
    w.Col = c;
    w.Row = r;
    w.NeedsBalloon = item.find(":balloon") != std::string::npos;
    route.push_back(w);
  }
  return route;
}

void AppendGoalWaypoint(std::vector<RouteWaypoint>* route) {
  for (int c = 0; c < PlayMapColumns(); c++)
    for (int r = 0; r < PlayMapRows(); r++)
      if (Cell(c, r) == 2) {
        RouteWaypoint w;
        w.Col = c;
        w.Row = r;
        route->push_back(w);
        return;
      }
}

ClearSearchResult SearchClearReplay(const std::vector<RouteWaypoint>& route, const ClearSearchSettings& settings,
                                    const std::function<bool(const ClearSearchProgress&)>& progress) {
  ClearSearchResult result;
  if (route.empty()) return result;
  const auto started = std::chrono::steady_clock::now();
  auto seconds = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  Search search;
  search.route = route;
  search.firstMap.assign(PlayMapBase(), PlayMapBase() + MapBytes());
  Origin.map = search.firstMap;
  Origin.objects.assign(StageObjects, StageObjects + ObjectCount);
  for (auto& w : route) search.fields.push_back(DistanceField(w.Col, w.Row));
  const int last = static_cast<int>(route.size()) - 1;
  const int macro = std::max(1, settings.Macro);

  std::vector<std::vector<std::pair<int, int>>> history;  // per layer: (parent, action)
  std::vector<Node> layer(1);
  Take(layer[0].snap);
  // States kept in earlier steps: reaching one again later can only repeat what was tried from it.
  std::unordered_set<uint64_t> visited;
  visited.insert(StateHash(layer[0].snap));
  int frame = 0;
  int clearedAt = 0;
  bool found = false;
  long bestScore = std::numeric_limits<long>::max();
  int bestFrame = 0;
  while (frame < settings.MaxFrames && !found) {
    std::vector<Node> next;
    std::unordered_map<uint64_t, int> seen;
    std::vector<uint64_t> hashes;  // of next, alike
    for (int pi = 0; pi < static_cast<int>(layer.size()) && !found; pi++) {
      for (int a = 0; a < ActionCount; a++) {
        Restore(layer[pi].snap);
        int wp = layer[pi].snap.waypoint;
        bool dead = false, cleared = false;
        int f = 0;
        for (; f < macro; f++) {
          Feed(Actions[a], Actions[a].jump && f == 0);
          RunPlayRoutines();
          CopyHeldKeys();
          if (Play.DeadState != 0 || Play.PlayPhase != 0) { dead = true; break; }
          if (Play.GoalReached != 0) { cleared = true; break; }
          if (wp < last && search.Reached(wp)) wp++;
        }
        if (dead) continue;
        Node n;
        Take(n.snap);
        n.snap.waypoint = wp;
        n.parent = pi;
        n.action = a;
        n.score = cleared ? -1 : search.Score(wp);
        if (cleared) {
          clearedAt = frame + f + 1;
          next.clear();
          next.push_back(std::move(n));
          found = true;
          break;
        }
        const uint64_t hash = StateHash(n.snap);
        if (visited.count(hash) != 0) continue;
        const uint64_t key = BucketKey(n.snap, wp);
        auto it = seen.find(key);
        if (it == seen.end()) {
          seen[key] = static_cast<int>(next.size());
          next.push_back(std::move(n));
          hashes.push_back(hash);
        } else if (n.score < next[it->second].score) {
          next[it->second] = std::move(n);
          hashes[it->second] = hash;
        }
      }
    }
    for (size_t i = 0; i < next.size(); i++) next[i].hash = hashes.empty() ? 0 : hashes[i];
    std::sort(next.begin(), next.end(), [](const Node& a, const Node& b) { return a.score < b.score; });
    if (static_cast<int>(next.size()) > settings.Beam) {
      // The best four fifths by promise, and a fifth drawn from the rest: distance alone punishes every jump
      // (it leads up, away from the target), so a few unpromising lines are kept alive.
      int keep = settings.Beam * 4 / 5;
      std::vector<Node> chosen;
      for (int i = 0; i < keep; i++) chosen.push_back(std::move(next[i]));
      int rest = static_cast<int>(next.size()) - keep;
      for (int k = 0; k < settings.Beam - keep; k++) {
        search.seed = search.seed * 6364136223846793005ULL + 1442695040888963407ULL;
        int pick = keep + static_cast<int>((search.seed >> 33) % static_cast<uint64_t>(rest));
        if (next[pick].parent >= 0) chosen.push_back(std::move(next[pick]));
        next[pick].parent = -1;
      }
      next = std::move(chosen);
    }
    if (next.empty()) break;  // every line of play died: keep the last layer for the partial replay
    if (visited.size() > VisitedLimit) visited.clear();  // memory stays bounded on long searches
    for (auto& n : next) visited.insert(n.hash);
    std::vector<std::pair<int, int>> links;
    for (auto& n : next) links.push_back({n.parent, n.action});
    history.push_back(links);
    layer = std::move(next);
    frame += macro;
    if (progress && !found) {
      const Node& best = layer[0];
      ClearSearchProgress p;
      p.Frame = frame;
      p.States = static_cast<int>(layer.size());
      p.BestWaypoint = best.snap.waypoint;
      p.Waypoints = static_cast<int>(route.size());
      p.Distance = static_cast<int>((best.score % 10000000L) / 16);
      p.X = best.snap.play.PlayerX;
      p.Y = best.snap.play.PlayerY;
      p.Seconds = seconds();
      if (!progress(p)) {
        result.Cancelled = true;
        break;
      }
    }
    if (!found && settings.BudgetSeconds > 0 && seconds() >= settings.BudgetSeconds) break;
    if (layer[0].score < bestScore) {
      bestScore = layer[0].score;
      bestFrame = frame;
    }
    // A line that flies a balloon is not stuck, however long it hovers: the balloon runs out (after up to 36
    // seconds) and she comes down somewhere new. A door that her balloon keeps her from touching is one.
    if (layer[0].snap.play.BalloonState == 1) bestFrame = frame;
    if (!found && settings.StallFrames > 0 && frame - bestFrame >= settings.StallFrames) break;
  }
  // Walk the links back from the winner (or the best partial line).
  std::vector<int> actions;
  int idx = 0;
  for (int l = static_cast<int>(history.size()) - 1; l >= 0; l--) {
    actions.push_back(history[l][idx].second);
    idx = history[l][idx].first;
  }
  std::reverse(actions.begin(), actions.end());
  for (int a : actions)
    for (int f = 0; f < macro; f++) result.Frames.push_back(FrameKeys(a, f));
  result.Found = found;
  result.ClearFrame = found ? clearedAt : 0;
  return result;
}

std::string SearchFramesToReplayText(const std::vector<uint8_t>& frames, const std::string& comment) {
  auto name = [](uint8_t k) {
    std::string keys;
    if (k & SearchKeyLeft) keys += "Left";
    if (k & SearchKeyRight) keys += "Right";
    if (k & SearchKeyZ) keys += keys.empty() ? "Z" : "+Z";
    return keys.empty() ? std::string("-") : keys;
  };
  std::ostringstream text;
  if (!comment.empty()) text << "# " << comment << "\n";
  for (size_t i = 0; i < frames.size();) {
    size_t j = i;
    while (j < frames.size() && frames[j] == frames[i]) j++;
    text << (j - i) << " " << name(frames[i]) << "\n";
    i = j;
  }
  return text.str();
}

std::vector<ReplayFrame> SearchFramesToReplay(const std::vector<uint8_t>& frames) {
  std::vector<ReplayFrame> out(frames.size());
  for (size_t i = 0; i < frames.size(); i++) {
    out[i].fill(0);
    out[i][KeyLeft] = (frames[i] & SearchKeyLeft) ? 1 : 0;
    out[i][KeyRight] = (frames[i] & SearchKeyRight) ? 1 : 0;
    out[i][KeyZ] = (frames[i] & SearchKeyZ) ? 1 : 0;
  }
  return out;
}
