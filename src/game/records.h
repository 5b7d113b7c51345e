// The players' records, kept across runs in "records.txt" beside save.dat: for every stage cleared at least
// once, how often it was cleared, the deaths of all its attempts, the fastest clear and the fewest deaths in
// one clear. Built-in stages are known by their number; a custom stage by a hash of its cells, so that its
// record follows the stage into any slot of any set file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RecordKey {
  bool Custom = false;
  int Stage = 0;          // built-in: 1..30; custom: the slot (1..30) it was last cleared in, shown only
  uint64_t CellHash = 0;  // custom stages: CustomCellHash of its cells; 0 for built-in stages
  bool Same(const RecordKey& other) const {
    return Custom == other.Custom && (Custom ? CellHash == other.CellHash : Stage == other.Stage);
  }
};

struct StageRecord {
  RecordKey Key;
  int64_t Clears = 0;
  int64_t Deaths = 0;      // over every counted attempt, cleared ones
  int64_t BestFrames = 0;  // the fastest clear, in play frames
  int64_t BestDeaths = 0;  // the fewest deaths in one clear
};

// What one clear brought: its own time and deaths and whether either beat the record before it (the first
// clear of a stage beats nothing: it is the record).
struct ClearOutcome {
  int64_t Frames = 0, Deaths = 0;
  bool FirstClear = false;
  bool NewBestFrames = false, NewBestDeaths = false;
};

extern std::vector<StageRecord> Records;
// The records file's name, placed by WritableFilePath; nullptr: no records are read or written (tools).
extern const char* RecordsPath;

// Start-up: reads the file; a missing file, and every line that cannot be read, count as no record.
void LoadRecords();
// Writes the file whole, atomically. false when it could not be written (the old file stays); never fatal.
bool StoreRecords();

const StageRecord* FindRecord(const RecordKey& key);
// Merges one clear into the records (in memory) and says what it beat.
ClearOutcome AddClearToRecords(const RecordKey& key, int64_t frames, int64_t deaths);

// The text of the file, and its reading; lines that cannot be read are left out.
std::string RecordsToText(const std::vector<StageRecord>& records);
std::vector<StageRecord> RecordsFromText(const std::string& text);

// 64-bit FNV-1a over one custom stage's 60 x 45 cells, in the order given.
uint64_t CustomCellHash(const uint8_t* cells, int count);

// Play frames (60 a second) as m:ss.cc.
std::u16string RecordTimeText(int64_t frames);
