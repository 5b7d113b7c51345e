// "records.txt": one line per stage, words of the form name=value, for example
//   stage=3 clears=2 deaths=7 best_frames=2841 best_deaths=1
//   set=9f3a0c2e11d4b705 stage=12 clears=1 deaths=0 best_frames=980 best_deaths=0
// Lines starting with '#' are comments. A line that cannot be read (a missing or foreign value, numbers out
// of range or at odds with each other) is left out, so that a damaged file never stops the game and the
// lines that are whole keep their records.
#include "game/records.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include "media/media.h"

std::vector<StageRecord> Records;
const char* RecordsPath = "records.txt";

namespace {

constexpr size_t MaxFileBytes = 1 << 20;  // far more than sixty stages of records ever take
constexpr int64_t MaxCount = INT64_C(1) << 53;

bool ParseCount(const std::string& text, int64_t* out) {
  if (text.empty() || text.size() > 16) return false;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > MaxCount) return false;
  *out = value;
  return true;
}

bool ParseHash(const std::string& text, uint64_t* out) {
  if (text.size() != 16) return false;
  uint64_t value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    value = value << 4 | static_cast<uint64_t>(digit);
  }
  *out = value;
  return true;
}

bool ParseLine(const std::string& line, StageRecord* record) {
  std::map<std::string, std::string> words;
  std::istringstream in(line);
  std::string word;
  while (in >> word) {
    const size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    if (!words.emplace(word.substr(0, eq), word.substr(eq + 1)).second) return false;  // a name twice
  }
  StageRecord r;
  int64_t stage = 0;
  if (!ParseCount(words["stage"], &stage) || stage < 1 || stage > 30) return false;
  r.Key.Stage = static_cast<int>(stage);
  if (words.count("set") != 0) {
    r.Key.Custom = true;
    if (!ParseHash(words["set"], &r.Key.CellHash)) return false;
  }
  if (!ParseCount(words["clears"], &r.Clears) || !ParseCount(words["deaths"], &r.Deaths) ||
      !ParseCount(words["best_frames"], &r.BestFrames) || !ParseCount(words["best_deaths"], &r.BestDeaths))
    return false;
  // A record comes from at least one clear, which took at least one frame and had no more deaths than all.
  if (r.Clears < 1 || r.BestFrames < 1 || r.BestDeaths > r.Deaths) return false;
  *record = r;
  return true;
}

}  // namespace

std::string RecordsToText(const std::vector<StageRecord>& records) {
  std::string text = "# Pelvoro!! records: times are in frames, 60 to the second\n";
  char line[192];
  for (const StageRecord& r : records) {
    if (r.Key.Custom)
      std::snprintf(line, sizeof line, "set=%016" PRIx64 " ", r.Key.CellHash);
    else line[0] = '\0';
    text += line;
    std::snprintf(line, sizeof line,
                  "stage=%d clears=%" PRId64 " deaths=%" PRId64 " best_frames=%" PRId64 " best_deaths=%" PRId64 "\n",
                  r.Key.Stage, r.Clears, r.Deaths, r.BestFrames, r.BestDeaths);
    text += line;
  }
  return text;
}

std::vector<StageRecord> RecordsFromText(const std::string& text) {
  std::vector<StageRecord> records;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    StageRecord r;
    if (!ParseLine(line, &r)) continue;
    bool seen = false;  // a stage given twice keeps its first line
    for (const StageRecord& kept : records) seen = seen || kept.Key.Same(r.Key);
    if (!seen) records.push_back(r);
  }
  return records;
}

void LoadRecords() {
  Records.clear();
  if (RecordsPath == nullptr) return;
  const std::string path = WritableFilePath(RecordsPath);
  RemoveStaleTemporaryFiles(path);
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return;
  std::string text(MaxFileBytes + 1, '\0');
  const size_t got = std::fread(text.data(), 1, text.size(), file);
  std::fclose(file);
  if (got > MaxFileBytes) return;  // not a records file of this game
  text.resize(got);
  if (text.find('\0') != std::string::npos) return;
  Records = RecordsFromText(text);
}

bool StoreRecords() {
  if (RecordsPath == nullptr) return true;
  const std::string text = RecordsToText(Records);
  const std::string path = WritableFilePath(RecordsPath);
  if (ReplaceFileAtomically(path, text.data(), text.size())) return true;
  std::fprintf(stderr, "Pelvoro!!: %s could not be written; the records stay as they were\n", path.c_str());
  return false;
}

const StageRecord* FindRecord(const RecordKey& key) {
  for (const StageRecord& r : Records)
    if (r.Key.Same(key)) return &r;
  return nullptr;
}

ClearOutcome AddClearToRecords(const RecordKey& key, int64_t frames, int64_t deaths) {
  ClearOutcome outcome{frames, deaths, false, false, false};
  for (StageRecord& r : Records) {
    if (!r.Key.Same(key)) continue;
    r.Key.Stage = key.Stage;  // a custom stage is shown in the slot it was last cleared in
    r.Clears += 1;
    r.Deaths += deaths;
    outcome.NewBestFrames = frames < r.BestFrames;
    outcome.NewBestDeaths = deaths < r.BestDeaths;
    if (outcome.NewBestFrames) r.BestFrames = frames;
    if (outcome.NewBestDeaths) r.BestDeaths = deaths;
    return outcome;
  }
  Records.push_back({key, 1, deaths, frames, deaths});
  outcome.FirstClear = true;
  return outcome;
}

uint64_t CustomCellHash(const uint8_t* cells, int count) {
  uint64_t h = UINT64_C(14695981039346656037);
  for (int i = 0; i < count; ++i) h = (h ^ cells[i]) * UINT64_C(1099511628211);
  return h;
}

std::u16string RecordTimeText(int64_t frames) {
  if (frames < 0) frames = 0;
  const int64_t hundredths = frames * 100 / 60;
  const int64_t minutes = hundredths / 6000;
  const int seconds = static_cast<int>(hundredths / 100 % 60), cs = static_cast<int>(hundredths % 100);
  char text[48];
  std::snprintf(text, sizeof text, "%" PRId64 ":%02d.%02d", minutes, seconds, cs);
  return Utf8ToUtf16(text);
}
