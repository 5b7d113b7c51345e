// Drawing and pacing figures on the software renderer (SDL's dummy video driver):
//   1. CPU time to draw one play screen: a 640 x 480 background, 21 x 16 map cells of 32 x 32, 100 sprites,
//      four lines of edged text, and the present.
//   2. How far frame starts fall from their due times over 600 frames paced by MeasureFps / WaitFrameDue.
//   3. CPU time to draw the editor's overview: 60 x 45 cells of 32 x 32 shrunk to 8 x 8, and the present.
#include <png.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "media/media.h"

namespace {

// Writes a w x h RGBA pattern as a PNG in folder and returns its path. On failure it exits, so the
// loads that follow always find the file.
std::string WritePicture(const std::string& folder, const char* name, int w, int h, bool holes) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      // The uint8_t casts wrap each channel modulo 256.
      p[0] = static_cast<uint8_t>(x * 7);
      p[1] = static_cast<uint8_t>(y * 5);
      p[2] = static_cast<uint8_t>((x ^ y) * 3);
      // With holes, each 4 x 4 block whose block coordinates sum to a multiple of 3 is fully
      // transparent. Pixel (5, 9) is in block (1, 2), sum 3, so it is transparent.
      p[3] = holes && ((x / 4 + y / 4) % 3 == 0) ? 0 : 255;
    }
  }
  std::string path = folder + "/" + name;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 lets libpng work out the stride from the width and the RGBA format.
  if (png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
  return path;
}

// Process CPU time, so time spent sleeping or blocked is not counted.
double CpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

double MonotonicMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC_RAW, &t);  // the clock SDL_GetTicks counts
  return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

struct Scene {
  GraphHandle background, cells, sprites;
  FontHandle font;
};

// The map cells shift left by frame % 32, so 21 columns cover the 640-pixel width plus a partly
// scrolled column. Sprite positions wrap within 624 x 448, which keeps every 16 x 32 sprite inside
// 640 x 480.
void DrawPlayScreen(const Scene& s, int frame) {
  ClearSurface();
  DrawPicture(0, 0, s.background, 0);
  for (int c = 0; c < 21; ++c) {
    for (int r = 0; r < 16; ++r) {
      // The source cell is chosen from the 8 x 8 grid of 32-pixel cells in the 256 x 256 cells
      // picture.
      DrawPictureRegion(c * 32 - (frame % 32), r * 32, ((c + r) % 8) * 32, ((c * r) % 8) * 32, 32, 32, s.cells, 1, 0);
    }
  }
  for (int i = 0; i < 100; ++i) {
    DrawPictureRegion((i * 37 + frame) % 624, (i * 53) % 448, (i % 4) * 16, 0, 16, 32, s.sprites, 1, i % 2);
  }
  Color white = MakeColor(255, 255, 255);
  DrawTextWithFont(100, 120, u"看板：トゲに気をつけて進もう", white, s.font, 0, 0);
  DrawTextWithFont(100, 145, u"Zキーでジャンプ、Tabでポーズ", white, s.font, 0, 0);
  // This line's text changes every frame, unlike the three fixed lines.
  DrawFormattedTextWithFont(100, 170, white, s.font, u"ステージ %2d  残り %d", frame % 30 + 1, frame);
  DrawTextWithFont(100, 195, u"セーブブロックから再開します", white, s.font, 0, 0);
  PresentFrame();
}

// Each of the 60 x 45 cells shrinks a 32-pixel source cell to 8 x 8, filling x 240 to 720 and y 60
// to 420. The source cell cycles through all 64 cells as the frame advances.
void DrawOverviewScreen(const Scene& s, int frame) {
  ClearSurface();
  for (int c = 0; c < 60; ++c) {
    for (int r = 0; r < 45; ++r) {
      const int part = (c * 7 + r * 3 + frame) % 64;
      DrawPictureRegionScaled(240 + 8 * c, 60 + 8 * r, 8, 8, (part % 8) * 32, (part / 8) * 32, 32, 32, s.cells, 0);
    }
  }
  PresentFrame();
}

// SDL_GetTicks counts whole milliseconds of CLOCK_MONOTONIC_RAW from an unknown origin; this finds the origin to
// a few microseconds by watching the count change.
double TicksOriginMs() {
  double low = -1e300, high = 1e300;
  double until = MonotonicMs() + 5;
  while (MonotonicMs() < until) {
    // Each reading of the tick count is bracketed by two clock readings. Since the count is whole
    // milliseconds since the origin, the origin lies between before - (ticks + 1) and after -
    // ticks. Narrowing that interval over 5 ms of samples and taking its midpoint gives the
    // origin.
    double before = MonotonicMs();
    double ticks = static_cast<double>(SDL_GetTicks64());
    double after = MonotonicMs();
    // For example, before 1000.2, ticks 400 and after 1000.3 bound the origin to the range 599.2
    // to 600.3.
    low = std::max(low, before - (ticks + 1));
    high = std::min(high, after - ticks);
  }
  return (low + high) / 2;
}

// Works on its own sorted copy. The median is the upper middle element. The p99 index is
// size*99/100, capped at the last element, so n = 600 uses index 594.
void Report(const char* what, std::vector<double> values) {
  std::sort(values.begin(), values.end());
  double sum = 0;
  for (double v : values) sum += v;
  size_t p99 = std::min(values.size() - 1, values.size() * 99 / 100);
  std::printf("%-40s mean %7.3f ms  median %7.3f ms  p99 %7.3f ms  max %7.3f ms  (n=%zu)\n", what,
              sum / values.size(), values[values.size() / 2], values[p99], values.back(), values.size());
}

}  // namespace

int main() {
  // An overwrite flag of 0 keeps any driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("PELVORO_NO_MESSAGEBOX", "1", 0);
  // mkdtemp replaces the XXXXXX in the string's own buffer with the name of the folder it created.
  std::string folder = (std::filesystem::temp_directory_path() / "pelvoro-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  SetDrawingSurface(800, 600, 32, 60);
  SetWindowClientSize(640, 480);
  if (InitMedia() != 0) return 1;
  double load[3] = {0, 0, 0};
  // If no load average is available, -1 is printed.
  if (getloadavg(load, 3) < 0) load[0] = -1;
  std::printf("video driver %s, load average %.2f (timing figures suffer on a busy machine)\n",
              SDL_GetCurrentVideoDriver(), load[0]);

  Scene scene;
  scene.background = LoadPicture(WritePicture(folder, "bg.png", 640, 480, false).c_str());
  scene.cells = LoadPicture(WritePicture(folder, "cells.png", 256, 256, true).c_str());
  scene.sprites = LoadPicture(WritePicture(folder, "girl.png", 64, 32, true).c_str());
  scene.font = MakeFont(20, -1, FontEdge, -1);
  if (scene.background < 0 || scene.cells < 0 || scene.sprites < 0 || scene.font < 0) return 1;

  // The warm-up frames are drawn but not timed.
  for (int i = 0; i < 30; ++i) DrawPlayScreen(scene, i);  // glyph cache and textures warm
  std::vector<double> cpu;
  for (int i = 0; i < 600; ++i) {
    double t0 = CpuSeconds();
    DrawPlayScreen(scene, i);
    cpu.push_back((CpuSeconds() - t0) * 1e3);
  }
  Report("play screen draw + present, CPU time", cpu);

  // The origin is found before the paced loop, so it can convert SDL tick values into MonotonicMs
  // time.
  double origin = TicksOriginMs();
  std::vector<double> lateness;
  FpsFrameCount = 0;
  for (int i = 0; i < 600; ++i) {
    MeasureFps();
    DrawPlayScreen(scene, i);
    WaitFrameDue();
    double now = MonotonicMs();
    // The due time of the current frame: FpsWindowStart in SDL ticks plus FpsFrameCount periods of
    // 1000/60 ms. For example, count 30 is due 500 ms after the window start.
    double due = origin + FpsWindowStart + FpsFrameCount * 1000 / 60;
    lateness.push_back(now - due);
  }
  std::vector<double> absolute;
  // The absolute deviations go to Report; the signed values are kept to find the earliest frame
  // start.
  for (double v : lateness) absolute.push_back(v < 0 ? -v : v);
  Report("frame start vs due time, |deviation|", absolute);
  double early = *std::min_element(lateness.begin(), lateness.end());
  std::printf("earliest frame start %.3f ms relative to its due time; measured rate %.2f fps\n", early, MeasuredFps);

  for (int i = 0; i < 10; ++i) DrawOverviewScreen(scene, i);
  cpu.clear();
  for (int i = 0; i < 300; ++i) {
    double t0 = CpuSeconds();
    DrawOverviewScreen(scene, i);
    cpu.push_back((CpuSeconds() - t0) * 1e3);
  }
  Report("editor overview draw + present, CPU time", cpu);

  // Fonts and pictures are freed before EndMedia shuts the media layer down, and the temporary
  // folder is removed last.
  FreeAllFonts();
  FreeAllPictures();
  EndMedia();
  std::filesystem::remove_all(folder);
  return 0;
}
