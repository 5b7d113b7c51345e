// Every text that the records and the replay of the last death put on screen, in one table. %s stands for a
// time (m:ss.cc), %d for a count.
#pragma once

enum RecordTextId {
  TextSelectRecord,     // stage select, the stage under the cursor: fastest clear, fewest deaths, clears
  TextSelectNoRecord,   // stage select, a stage not cleared yet
  TextAttemptTime,      // pause and clear screens
  TextAttemptDeaths,
  TextNewBest,          // beside a clear's time or deaths that beat the record
  TextReplayHint,       // game-over screen
  TextReplayMark,       // over the replay
  TextReplayKeys,       // under the replay
  RecordTextCount
};

inline const char16_t* RecordText(RecordTextId id) {
  static const char16_t* const Texts[RecordTextCount] = {
      u"最速 %s　最少デス %d　クリア %d回",
      u"まだクリアしていません",
      u"タイム %s",
      u"デス %d",
      u"ベスト更新!",
      u"Vキー：やられる直前をスローで見る",
      u"REPLAY",
      u"V:もどる  R:やり直す  S:ステージセレクト",
  };
  return id >= 0 && id < RecordTextCount ? Texts[id] : u"";
}
