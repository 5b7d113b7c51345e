// What the drawing operations put on the surface, read back from the software renderer.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>

#include "media/chooser.h"
#include "media_fixture.h"

namespace {

// Colours in the 0xRRGGBB form that the tests compare Pixel's result against; Black is what an
// untouched surface reads as.
constexpr uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, Black = 0;

class DrawTest : public MediaTest {};

TEST_F(DrawTest, FilledRectCoversHalfOpenRange) {
  // DrawRect takes two corners with the second one excluded: 10..14 by 20..23 fills columns 10 to
  // 13 and rows 20 to 22, and the loops scan two pixels beyond it on every side to catch any
  // spill.
  DrawRect(10, 20, 14, 23, MakeColor(255, 0, 0), 1);
  for (int y = 18; y < 26; ++y) {
    for (int x = 8; x < 17; ++x) {
      bool inside = x >= 10 && x < 14 && y >= 20 && y < 23;
      EXPECT_EQ(Pixel(x, y), inside ? Red : Black) << x << "," << y;
    }
  }
}

TEST_F(DrawTest, OutlinedRectIsOnePixelBorder) {
  // The outline runs along the last pixels inside the half-open range, columns 10 and 14 and rows
  // 10 and 13, never along x2 or y2 themselves.
  DrawRect(10, 10, 15, 14, MakeColor(0, 255, 0), 0);
  for (int y = 9; y < 15; ++y) {
    for (int x = 9; x < 16; ++x) {
      bool border = (x == 10 || x == 14) && y >= 10 && y <= 13;
      border = border || ((y == 10 || y == 13) && x >= 10 && x <= 14);
      EXPECT_EQ(Pixel(x, y), border ? Green : Black) << x << "," << y;
    }
  }
}

TEST_F(DrawTest, EmptyRectsDrawNothing) {
  struct Case {
    int x1, y1, x2, y2, filled;
  } cases[] = {{0, 448, 0, 480, 1}, {5, 5, 5, 9, 0}, {5, 9, 9, 9, 1}, {9, 5, 5, 9, 1}};
  for (const Case& c : cases) DrawRect(c.x1, c.y1, c.x2, c.y2, MakeColor(255, 255, 255), c.filled);
  std::vector<uint32_t> all(20 * 20);
  // ReadSurfacePixels gives 0 when the block lies inside the surface; only the colour bits are
  // compared, so the top byte is masked off.
  ASSERT_EQ(ReadSurfacePixels(all.data(), 0, 460, 20, 20), 0);
  for (uint32_t p : all) EXPECT_EQ(p & 0xFFFFFF, Black);
  EXPECT_EQ(Pixel(5, 5), Black);
  EXPECT_EQ(Pixel(7, 7), Black);
}

TEST_F(DrawTest, AlphaBlendAndClampedParameter) {
  struct Case {
    int param;
    int red, blue;  // expected channels over a blue background
  } cases[] = {{128, 128, 127}, {255, 255, 0}, {300, 255, 0}, {0, 0, 255}, {-40, 0, 255}};
  int x = 0;
  for (const Case& c : cases) {
    // Each case first lays opaque blue with blending off, then red at the case's alpha; x steps by
    // 10, so the four-pixel squares never overlap.
    SetBlendMode(BlendNone, 0);
    DrawRect(x, 0, x + 4, 4, MakeColor(0, 0, 255), 1);
    SetBlendMode(BlendAlpha, c.param);
    DrawRect(x, 0, x + 4, 4, MakeColor(255, 0, 0), 1);
    SetBlendMode(BlendNone, 0);
    uint32_t p = Pixel(x + 1, 1);
    EXPECT_NEAR(static_cast<int>(p >> 16), c.red, 2) << "param " << c.param;
    EXPECT_EQ((p >> 8) & 0xFF, 0u);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), c.blue, 2) << "param " << c.param;
    x += 10;
  }
}

TEST_F(DrawTest, BlendedOutlineCornersAreBlendedOnce) {
  DrawRect(0, 0, 10, 10, MakeColor(0, 0, 255), 1);
  SetBlendMode(BlendAlpha, 128);
  // If each side were drawn over its full length, a corner would be blended twice and come out
  // redder than the middle of a side, so (0, 0) must equal (5, 0).
  DrawRect(0, 0, 10, 10, MakeColor(255, 0, 0), 0);
  SetBlendMode(BlendNone, 0);
  EXPECT_EQ(Pixel(0, 0), Pixel(5, 0));
  EXPECT_EQ(Pixel(9, 9), Pixel(9, 5));
}

TEST_F(DrawTest, ClipRectLimitsDrawingAndResets) {
  // The clip uses the same half-open corners as DrawRect.
  SetClipRect(5, 6, 10, 12);
  DrawRect(0, 0, 20, 20, MakeColor(255, 0, 0), 1);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      bool inside = x >= 5 && x < 10 && y >= 6 && y < 12;
      ASSERT_EQ(Pixel(x, y), inside ? Red : Black) << x << "," << y;
    }
  }
  // A clip with x1 == x2 must block everything rather than count as no clip.
  SetClipRect(30, 30, 30, 40);  // empty: nothing at all
  DrawRect(25, 25, 50, 50, MakeColor(0, 255, 0), 1);
  EXPECT_EQ(Pixel(30, 35), Black);
  ResetClipRect();
  DrawRect(25, 25, 50, 50, MakeColor(0, 255, 0), 1);
  EXPECT_EQ(Pixel(30, 35), Green);
}

TEST_F(DrawTest, ClipSurvivesPresent) {
  SetClipRect(0, 0, 10, 10);
  // Presenting a frame must leave the clip in force.
  PresentFrame();
  DrawRect(0, 0, 20, 20, MakeColor(255, 0, 0), 1);
  EXPECT_EQ(Pixel(5, 5), Red);
  EXPECT_EQ(Pixel(15, 15), Black);
  ResetClipRect();
}

TEST_F(DrawTest, LineStopsBeforeItsEndPoint) {
  DrawLine(20, 20, 24, 24, MakeColor(0, 255, 0));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Pixel(20 + i, 20 + i), Green);
  EXPECT_EQ(Pixel(24, 24), Black);
  // Level and upright lines, both ways: from the start point up to the pixel before the end point.
  struct Case {
    int x1, y1, x2, y2;
  } cases[] = {{2, 3, 7, 3}, {7, 3, 2, 3}, {4, 10, 4, 14}, {4, 14, 4, 10}};
  for (const Case& c : cases) {
    ClearSurface();
    DrawLine(c.x1, c.y1, c.x2, c.y2, MakeColor(255, 0, 0));
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 10; ++x) {
        // For level lines, onLine covers min..max but leaves out x2, so the reversed line from 7
        // to 2 lights columns 7 down to 3 and leaves column 2 dark.
        bool onLine = c.y1 == c.y2 ? y == c.y1 && std::min(c.x1, c.x2) <= x && x <= std::max(c.x1, c.x2) && x != c.x2
                                   : x == c.x1 && std::min(c.y1, c.y2) <= y && y <= std::max(c.y1, c.y2) && y != c.y2;
        EXPECT_EQ(Pixel(x, y), onLine ? Red : Black) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2
                                                      << " at " << x << "," << y;
      }
    }
  }
}

// The file chooser and the message box show the frame the window showed last, whatever the game did to the
// surface after presenting it: cleared it for the next frame, or drew on it straight away.
TEST_F(DrawTest, TheLastPresentedFrameOutlivesWhatTheNextFrameDraws) {
  // Each entry is something the game may do to the surface after presenting; in every case
  // DrawLastFrame must bring back the presented red square.
  const std::function<void()> afterPresent[] = {
      [] {},
      [] { ClearSurface(); },
      [] {
        ClearSurface();
        DrawRect(20, 20, 30, 30, MakeColor(0, 255, 0), 1);
      },
      [] { DrawRect(0, 0, 3, 3, MakeColor(0, 0, 255), 1); },
  };
  for (size_t i = 0; i < std::size(afterPresent); ++i) {
    ClearSurface();
    DrawRect(0, 0, 10, 10, MakeColor(255, 0, 0), 1);
    ASSERT_EQ(PresentFrame(), 0);
    afterPresent[i]();
    ASSERT_TRUE(media::DrawLastFrame()) << i;
    EXPECT_EQ(Pixel(1, 1), Red) << i;
    EXPECT_EQ(Pixel(5, 5), Red) << i;
    // The green square drawn after presenting in the third case must not show in the restored
    // frame.
    EXPECT_EQ(Pixel(25, 25), Black) << i;
    // Drawn over, the last frame is still there for the chooser's next round.
    DrawRect(0, 0, 40, 40, MakeColor(0, 0, 255), 1);
    ASSERT_TRUE(media::DrawLastFrame()) << i;
    EXPECT_EQ(Pixel(5, 5), Red) << i;
    EXPECT_EQ(Pixel(25, 25), Black) << i;
  }
}

TEST_F(DrawTest, DrawingSwitchedOffDrawsNothing) {
  SetDrawingEnabled(0);
  EXPECT_EQ(DrawingEnabled(), 0);
  // Calls made while drawing is off are dropped, not held back: once drawing is switched on again,
  // nothing shows.
  DrawRect(0, 0, 10, 10, MakeColor(255, 0, 0), 1);
  DrawLine(0, 0, 10, 10, MakeColor(255, 0, 0));
  SetDrawingEnabled(1);
  EXPECT_EQ(Pixel(5, 5), Black);
}

TEST_F(DrawTest, ClearSurfaceIgnoresClip) {
  DrawRect(0, 0, 20, 20, MakeColor(255, 0, 0), 1);
  SetClipRect(0, 0, 5, 5);
  // The 5 x 5 clip is still set, yet the clear reaches (10, 10).
  ClearSurface();
  ResetClipRect();
  EXPECT_EQ(Pixel(10, 10), Black);
}

TEST_F(DrawTest, ReadBackRejectsRectsOutsideTheSurface) {
  uint32_t p[4];
  // The surface is 800 pixels wide here, so a block from column 799 that is two pixels wide runs
  // past the edge and gives -1, as does a negative x; the single pixel at (799, 599) is accepted.
  EXPECT_EQ(ReadSurfacePixels(p, 799, 0, 2, 1), -1);
  EXPECT_EQ(ReadSurfacePixels(p, -1, 0, 1, 1), -1);
  EXPECT_EQ(ReadSurfacePixels(p, 799, 599, 1, 1), 0);
}

}  // namespace

namespace {

// The window shows the surface's top-left part one to one, at whatever client size is set.
uint32_t WindowPixel(int x, int y) {
  SDL_Surface* shown = SDL_GetWindowSurface(static_cast<SDL_Window*>(MainWindow()));
  // The sentinel has its top byte set, so it can never equal a 0xRRGGBB colour.
  if (shown == nullptr || x >= shown->w || y >= shown->h) return 0xDEADBEEF;
  Uint32 raw = 0;
  SDL_LockSurface(shown);
  // Copies one pixel's bytes at row pitch and pixel size, whatever the window's format; SDL_GetRGB
  // then turns them into channels.
  std::memcpy(&raw, static_cast<uint8_t*>(shown->pixels) + y * shown->pitch + x * shown->format->BytesPerPixel,
              shown->format->BytesPerPixel);
  SDL_UnlockSurface(shown);
  Uint8 r, g, b;
  SDL_GetRGB(raw, shown->format, &r, &g, &b);
  return static_cast<uint32_t>(r) << 16 | g << 8 | b;
}

TEST_F(DrawTest, ClientSizeChangesShowMoreOfTheSurfaceUnscaled) {
  auto* window = static_cast<SDL_Window*>(MainWindow());
  ASSERT_NE(window, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  DrawRect(10, 10, 11, 11, MakeColor(0, 255, 0), 1);
  // (700, 500) lies outside the 640 x 480 window; once the window is 800 x 600 it shows at the
  // same coordinates, unscaled.
  DrawRect(700, 500, 701, 501, MakeColor(255, 0, 0), 1);
  ASSERT_EQ(PresentFrame(), 0);
  EXPECT_EQ(WindowPixel(10, 10), 0x00FF00u);
  EXPECT_EQ(WindowPixel(11, 10), 0u);
  SetWindowClientSize(800, 600);
  PumpMessages();
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  ASSERT_EQ(PresentFrame(), 0);
  EXPECT_EQ(WindowPixel(700, 500), 0xFF0000u);
  EXPECT_EQ(WindowPixel(10, 10), 0x00FF00u);
  // After shrinking back, the top-left pixel is still shown one to one.
  SetWindowClientSize(640, 480);
  PumpMessages();
  ASSERT_EQ(PresentFrame(), 0);
  EXPECT_EQ(WindowPixel(10, 10), 0x00FF00u);
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 640);
}

}  // namespace
