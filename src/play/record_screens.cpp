#include "play/record_screens.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/assets.h"
#include "game/texts.h"
#include "media/media.h"
#include "play/attempt.h"
#include "play/death_replay.h"

namespace {

const Color White = MakeColor(255, 255, 255);
const Color Gold = MakeColor(255, 208, 64);

int Clamped(int64_t n) { return static_cast<int>(std::min<int64_t>(n, 999999999)); }

std::u16string TimeLine(int64_t frames) {
  return FormatTextV(Text("records.time"), RecordTimeText(frames).c_str());
}
std::u16string DeathsLine(int64_t deaths) { return FormatTextV(Text("records.deaths"), Clamped(deaths)); }

int Width(const std::u16string& text) { return MeasureText(text.c_str(), -1, Font20Edge); }

void Draw(int x, int y, const std::u16string& text, Color color) {
  DrawTextWithFont(x, y, text.c_str(), color, Font20Edge, 0, 0);
}

// One line centred on the screen, in parts of their own colours.
void DrawCentred(int y, const std::u16string (&parts)[3], const Color (&colors)[3]) {
  int total = 0;
  for (const std::u16string& part : parts) total += Width(part);
  int x = 320 - total / 2;
  for (int i = 0; i < 3; ++i) {
    Draw(x, y, parts[i], colors[i]);
    x += Width(parts[i]);
  }
}

}  // namespace

void DrawPauseRecord() {
  if (!CurrentAttempt.Active) return;
  // In the pause picture's band, below its three lines.
  DrawCentred(336, {TimeLine(CurrentAttempt.Frames), u"　　", DeathsLine(CurrentAttempt.Deaths)},
              {White, White, White});
}

void DrawClearRecord() {
  const Attempt& a = CurrentAttempt;
  if (!a.Active || !a.Cleared) return;
  // Below the clear picture's band, on a dark strip of its own over the stage.
  const ClearOutcome& o = a.Outcome;
  const bool bests = o.NewBestFrames || o.NewBestDeaths;
  SetBlendMode(BlendAlpha, 170);
  DrawRect(0, 344, 640, bests ? 404 : 376, MakeColor(0, 0, 0), 1);
  SetBlendMode(BlendNone, 0);
  const std::u16string best = std::u16string(u" ") + Text("records.new_best");
  if (!bests) {
    DrawCentred(350, {TimeLine(o.Frames), u"　　", DeathsLine(o.Deaths)}, {White, White, White});
    return;
  }
  DrawCentred(350, {TimeLine(o.Frames), o.NewBestFrames ? best : u"", u""}, {White, Gold, White});
  DrawCentred(378, {DeathsLine(o.Deaths), o.NewBestDeaths ? best : u"", u""}, {White, Gold, White});
}

void DrawGameOverHint() {
  if (!DeathReplayAvailable()) return;
  const std::u16string hint = Text("replay.hint");
  // In the game-over picture's band, below its two lines.
  Draw(320 - Width(hint) / 2, 311, hint, MakeColor(255, 224, 160));
}
