// The game's pictures, sounds and fonts: their tables, the two halves of the start-up that loads them and the
// fatal exits when one is missing.
#include "game/assets.h"

#include "game/savedata.h"
#include "game/scenes.h"
#include "game/settings.h"
#include "game/texts.h"
#include "shell/archive_key.h"
#include "shell/loading_screen.h"

namespace {

struct PictureEntry {
  GraphHandle* Handle;
  const char* Path;
};

struct SoundEntry {
  SoundHandle* Handle;
  const char* Path;
  int Voices;
};

struct FontEntry {
  FontHandle* Handle;
  int Size;
  int Thickness;
  int Type;
  int EdgeSize;
};

// Shown by the loading screen itself, so they are loaded before it, synchronously.
const PictureEntry LoadingPictures[] = {
    {&ImgLoadingCharacter, "data\\texture\\velmora.png"},
    {&ImgWait, "data\\texture\\wait.png"},
};

// Loaded on the media layer's loading thread behind the loading screen, in this order.
const PictureEntry AsyncPictures[AsyncPictureCount] = {
    {&ImgGirl, "data\\texture\\girl.png"},
    {&ImgMapParts, "data\\texture\\mapparts.png"},
    {&ImgBg01, "data\\texture\\bg01.png"},
    {&ImgGameOver, "data\\texture\\gameover.png"},
    {&ImgLiquid, "data\\texture\\liquid.png"},
    {&ImgStageClear, "data\\texture\\stageclear.png"},
    {&ImgBg02, "data\\texture\\bg02.png"},
    {&ImgStageSelectBg, "data\\texture\\stageselectbg.png"},
    {&ImgStageSelectObj, "data\\texture\\stageselectobj.png"},
    {&ImgPause, "data\\texture\\pause.png"},
    {&ImgBg03, "data\\texture\\bg03.png"},
    {&ImgCountBalloon, "data\\texture\\countballoon.png"},
    {&ImgTitleScreen, "data\\texture\\titlescreen.png"},
    {&ImgTitleScreenObj, "data\\texture\\titlescreenobj.png"},
    {&ImgBg04, "data\\texture\\bg04.png"},
    {&ImgBg05, "data\\texture\\bg05.png"},
    {&ImgStageSelectObj2, "data\\texture\\stageselectobj2.png"},
    {&ImgStageClear2, "data\\texture\\stageclear2.png"},
    {&ImgAllStageClear, "data\\texture\\allstageclear.png"},
};

// Sound effects have three voices so that quick repeats overlap; music has one, so a start restarts it.
const SoundEntry AsyncSounds[AsyncSoundCount] = {
    {&SoundEffectHandle[0], "data\\se\\select.mp3", 3},
    {&SoundEffectHandle[1], "data\\se\\enter.mp3", 3},
    {&SoundEffectHandle[2], "data\\se\\jump.mp3", 3},
    {&SoundEffectHandle[3], "data\\se\\hatena.mp3", 3},
    {&SoundEffectHandle[4], "data\\se\\get.mp3", 3},
    {&SoundEffectHandle[5], "data\\se\\balloon.wav", 3},
    {&SoundEffectHandle[6], "data\\se\\crack.wav", 3},
    {&SoundEffectHandle[7], "data\\se\\gameover.mp3", 3},
    {&SoundEffectHandle[8], "data\\se\\stageclear.mp3", 3},
    {&MusicHandle[0], "data\\bgm\\title.mp3", 1},
    {&MusicHandle[1], "data\\bgm\\game.mp3", 1},
    {&MusicHandle[2], "data\\bgm\\staffcredit.mp3", 1},
};

// The editor's pictures, loaded after the loading screen.
const PictureEntry EditorPictures[] = {
    {&ImgParts, "data\\texture\\parts.png"},
    {&ImgScrollbar, "data\\texture\\scrollbar.png"},
};

// The overlays in English, loaded after the loading screen so that it runs as it always has, and only once
// English is shown: a player in Japanese never pays their memory. An archive without them shows the Japanese
// ones.
const PictureEntry EnglishPictures[] = {
    {&ImgGameOverEn, "data\\texture\\gameover_en.png"},
    {&ImgStageClearEn, "data\\texture\\stageclear_en.png"},
    {&ImgStageClear2En, "data\\texture\\stageclear2_en.png"},
    {&ImgAllStageClearEn, "data\\texture\\allstageclear_en.png"},
    {&ImgPauseEn, "data\\texture\\pause_en.png"},
};

// The first five are made before the loading screen (it writes with Font24), the editor's four after it.
const FontEntry GameFonts[] = {
    {&Font20Edge, 20, -1, FontEdge, -1},
    {&Font48, 48, -1, FontEdgeAntialiased, 2},
    {&Font36, 36, -1, FontEdgeAntialiased, -1},
    {&Font32, 32, -1, FontEdgeAntialiased, -1},
    {&Font24, 24, -1, FontEdgeAntialiased, -1},
};
const FontEntry EditorFonts[] = {
    {&EditorFont20, 20, -1, FontEdgeAntialiased, -1},
    {&EditorFont14Edge, 14, -1, FontEdge, -1},
    {&EditorFont12, 12, 0, FontPlain, -1},
    {&EditorFont36, 36, -1, FontEdgeAntialiased, -1},
};

constexpr int MusicVolume = 160;

template <size_t N>
void MakeFonts(const FontEntry (&fonts)[N]) {
  for (const FontEntry& font : fonts) *font.Handle = MakeFont(font.Size, font.Thickness, font.Type, font.EdgeSize);
}

}  // namespace

GraphHandle AsyncPictureHandle(int index) { return *AsyncPictures[index].Handle; }
SoundHandle AsyncSoundHandle(int index) { return *AsyncSounds[index].Handle; }

void FatalAssetError(int kind) {
  if (kind == 1) FatalError(TextUtf8("message.sound_failed"));
  if (kind == 2) FatalError(TextUtf8("message.texture_failed"));
}

void LoadEnglishOverlays() {
  for (const PictureEntry& picture : EnglishPictures) {
    if (*picture.Handle == -1) *picture.Handle = LoadPicture(picture.Path);
  }
}

void AssetStartupFirstHalf() {
  SetArchiveExtension("bin");
  SetArchiveKey(UnscrambleGameKey());
  MakeFonts(GameFonts);
  for (const PictureEntry& picture : LoadingPictures) *picture.Handle = LoadPicture(picture.Path);
  if (ImgLoadingCharacter == -1 || ImgWait == -1) FatalAssetError(2);

  SetAsyncLoading(1);
  for (const PictureEntry& picture : AsyncPictures) *picture.Handle = LoadPicture(picture.Path);
  for (const SoundEntry& sound : AsyncSounds) *sound.Handle = LoadSound(sound.Path, sound.Voices);
  SetAsyncLoading(0);
  RunLoadingScreen();

  MusicOn = 1;
  SoundEffectsOn = 1;
  ShowFps = 0;
  BloodOn = 0;
  StageUnlocked[30] = 0xFF;
  StageUnlocked[31] = 0xFF;
  SaveDataIo(0);
}

void AssetStartupSecondHalf() {
  for (SoundHandle music : MusicHandle) SetSoundVolume(MusicVolume, music);
  PlayMusic(0);
  MarkStartupMoment("title-music");
  for (const PictureEntry& picture : EditorPictures) *picture.Handle = LoadPicture(picture.Path);
  if (ImgParts == -1 || ImgScrollbar == -1) FatalError(TextUtf8("message.texture_failed"), 0);
  if (Language == LanguageEnglish) LoadEnglishOverlays();
  MakeFonts(EditorFonts);
  EditorStartup();
}
