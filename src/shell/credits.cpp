// Staff credits: the lines scroll up over black, then the music fades out and the title returns.
#include "shell/credits.h"

#include "game/assets.h"
#include "game/texts.h"
#include "game/scenes.h"
#include "game/state.h"
#include "shell/menus.h"

float CreditsScrollY = 0;
int CreditsMusicVolume = 0;

namespace {

struct CreditLine {
  int Offset;
  const char* Key;  // the last line's leading spaces count in the centring
};

const CreditLine CreditLines[] = {
    {0, "credits.0"},
    {80, "credits.1"},
    {160, "credits.2"},
    {240, "credits.3"},
    {320, "credits.4"},
    {400, "credits.5"},
    {480, "credits.6"},
    {560, "credits.7"},
    {640, "credits.8"},
    {720, "credits.9"},
    {800, "credits.10"},
    {880, "credits.11"},
    {960, "credits.12"},
    {1040, "credits.13"},
    {1120, "credits.14"},
    {1200, "credits.15"},
    {1280, "credits.16"},
    {1360, "credits.17"},
};

// Once the first line is this far above the top, the last one has left the screen.
constexpr float CreditsEndY = -1440;

}  // namespace

void UpdateCredits() {
  const Color white = MakeColor(255, 255, 255);
  DrawRect(0, 0, 640, 480, MakeColor(0, 0, 0), 1);
  for (const CreditLine& line : CreditLines)
    DrawCentredText(Text(line.Key), (int)(CreditsScrollY + line.Offset), white, Font24);
  // Held, not pressed: Enter or Z speeds the text up, also under the fades.
  CreditsScrollY -= 0.5f;
  if (KeyState[KeyEnter] == 1 || KeyState[KeyZ] == 1) CreditsScrollY -= 1.5f;
  if (CreditsScrollY < CreditsEndY) {
    SetSoundVolume(CreditsMusicVolume, MusicHandle[2]);
    CreditsMusicVolume -= 1;
    if (CreditsMusicVolume < 1) {
      SetSoundVolume(0, MusicHandle[2]);
      SleepMs(16);
      StopSound(MusicHandle[2]);
      SceneId = SceneCreditsFinished;
    }
  }
}
