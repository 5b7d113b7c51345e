/*
 * Builds the editor's warnings for one custom stage from a single column-by-column scan, in a
 * fixed order: start, goal, trap spike and trigger pairs, save blocks and restart points, then
 * lock blocks and keys. A warning whose cell is (-1,-1) concerns the whole stage.
 */
#include "editor/stage_checks.h"

#include <string>

#include "game/texts.h"
#include "media/media.h"
#include "stage/catalogue.h"
#include "stage/stagedata.h"

namespace {

// "1SLM": the code the part help gives a trap spike's trigger.
std::u16string TriggerCode(int trapSpike) {
  // k counts from the first trap spike: k=13 gives '1'+1 = '2', then 13%8=5 so 'F', then
  // u"LRUD"[1] = 'R', hence "2FRM".
  const int k = trapSpike - TrapSpikeFirst;
  std::u16string code;
  code += static_cast<char16_t>(u'1' + k / 8);
  code += (k % 8 < 4) ? u'S' : u'F';
  code += u"LRUD"[k % 4];
  code += u'M';
  return code;
}

std::u16string Number(int n) {
  std::u16string s;
  for (char ch : std::to_string(n)) s += static_cast<char16_t>(ch);
  return s;
}

}  // namespace

std::vector<StageWarning> CheckEditorStage(const uint8_t* cells) {
  std::vector<StageWarning> out;
  // firstCol and firstRow keep where each value first appears, and they are read only for values
  // marked present.
  bool present[256] = {};
  int firstCol[256], firstRow[256];
  int starts = 0;
  std::vector<StageWarning> extraStarts, locks;
  for (int c = 0; c < CustomColumns; c++)
    for (int r = 0; r < CustomRows; r++) {
      const uint8_t p = cells[c * CustomRows + r];
      if (!present[p]) {
        present[p] = true;
        firstCol[p] = c;
        firstRow[p] = r;
      }
      // The first start point passes without a warning, and each later one is warned about at its
      // own cell.
      if (p == StartPoint && ++starts > 1)
        extraStarts.push_back({c, r, Text("check.extra_start")});
      if (p >= LockBlock1 && p <= Key3)
        locks.push_back({c, r, Text(p <= LockBlock3 ? "check.lock_block" : "check.key")});
    }
  if (starts == 0) out.push_back({-1, -1, Text("check.no_start")});
  out.insert(out.end(), extraStarts.begin(), extraStarts.end());
  if (!present[GoalFlag]) out.push_back({-1, -1, Text("check.no_goal")});
  for (int p = TrapSpikeFirst; p <= TrapSpikeLast; p++) {
    const int trigger = TriggerOfTrapSpike(p);
    if (present[p] && !present[trigger])
      out.push_back({firstCol[p], firstRow[p],
                     FormatTextV(Text("check.no_trigger"), Number(p).c_str(), TriggerCode(p).c_str(), Number(trigger).c_str())});
    if (present[trigger] && !present[p])
      out.push_back({firstCol[trigger], firstRow[trigger],
                     FormatTextV(Text("check.no_spike"), TriggerCode(p).c_str(), Number(trigger).c_str(), Number(p).c_str())});
  }
  for (int n = 1; n <= 6; n++) {
    // Save block n is the value 2n+2, so n=1..6 checks the values 4 to 14.
    const int block = 2 * n + 2, restart = RestartPointOfSaveBlock(block);
    if (present[block] && !present[restart])
      out.push_back({firstCol[block], firstRow[block],
                     FormatTextV(Text("check.no_restart"), Number(n).c_str(), Number(restart).c_str())});
  }
  out.insert(out.end(), locks.begin(), locks.end());
  return out;
}
