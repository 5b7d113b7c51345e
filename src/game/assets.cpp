// The asset handles, -1 until the shell's start-up loads them, and the two sound routines every scene plays
// through, which honour the option switches.
#include "game/assets.h"

#include "game/settings.h"

#include "game/savedata.h"

// Nine effect handles, indexed by the Se constants, and three music handles, each -1 until loading
// sets it.
SoundHandle SoundEffectHandle[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
SoundHandle MusicHandle[3] = {-1, -1, -1};

GraphHandle ImgLoadingCharacter = -1, ImgWait = -1, ImgGirl = -1, ImgMapParts = -1, ImgBg01 = -1,
            ImgGameOver = -1, ImgLiquid = -1, ImgStageClear = -1, ImgBg02 = -1, ImgStageSelectBg = -1,
            ImgStageSelectObj = -1, ImgPause = -1, ImgBg03 = -1, ImgCountBalloon = -1, ImgTitleScreen = -1,
            ImgTitleScreenObj = -1, ImgBg04 = -1, ImgBg05 = -1, ImgStageSelectObj2 = -1, ImgStageClear2 = -1,
            ImgAllStageClear = -1, ImgParts = -1, ImgScrollbar = -1;
GraphHandle ImgGameOverEn = -1, ImgStageClearEn = -1, ImgStageClear2En = -1, ImgAllStageClearEn = -1,
            ImgPauseEn = -1;

// In English only, each Japanese overlay in the pairs list maps to its English counterpart. It
// falls back to the Japanese picture when that counterpart is -1, and any other handle, or -1
// itself, comes back unchanged.
GraphHandle InLanguage(GraphHandle picture) {
  if (Language != LanguageEnglish || picture == -1) return picture;
  const struct {
    const GraphHandle* Japanese;
    const GraphHandle* English;
  } pairs[] = {{&ImgGameOver, &ImgGameOverEn}, {&ImgStageClear, &ImgStageClearEn},
               {&ImgStageClear2, &ImgStageClear2En}, {&ImgAllStageClear, &ImgAllStageClearEn},
               {&ImgPause, &ImgPauseEn}};
  for (const auto& pair : pairs) {
    if (*pair.Japanese == picture) return *pair.English != -1 ? *pair.English : picture;
  }
  return picture;
}

FontHandle Font20Edge = -1, Font48 = -1, Font36 = -1, Font32 = -1, Font24 = -1, EditorFont20 = -1,
           EditorFont14Edge = -1, EditorFont12 = -1, EditorFont36 = -1;

void PlaySoundEffect(int n) {
  // Plays only when the option switch equals 1, and the effect is started once, not looped.
  if (SoundEffectsOn == 1) StartSound(SoundEffectHandle[n], SoundOnce, 1);
}

void PlayMusic(int n) {
  // Music loops and starts only when the music switch equals 1.
  if (MusicOn == 1) StartSound(MusicHandle[n], SoundLoop, 1);
}
