// The trap-logic overlay drawn over a map: triggers framed and joined to the trap spikes they arm, each shot
// as an arrow to where it rests, roving spikes' paths (an X where a Block stops them, a ring where they loop),
// bouncing spikes' boxes, save blocks joined to their restart points.
#include "play/trap_overlay_draw.h"

#include <cstdlib>

#include "media/media.h"

namespace {

// Pixel of a cell's top-left corner.
int OriginX = 0, OriginY = 0;
int CellX(int column) { return OriginX + 32 * column; }
int CellY(int row) { return OriginY + 32 * row; }
int CentreX(const OverlayCell& cell) { return CellX(cell.Col) + 16; }
int CentreY(const OverlayCell& cell) { return CellY(cell.Row) + 16; }

void ThickLine(int x1, int y1, int x2, int y2, Color color) {
  DrawLine(x1, y1, x2, y2, color);
  if (std::abs(x2 - x1) >= std::abs(y2 - y1)) DrawLine(x1, y1 + 1, x2, y2 + 1, color);
  else DrawLine(x1 + 1, y1, x2 + 1, y2, color);
}

// Lines are drawn from centre to centre; an arrow head at (x2, y2) pointing away from (x1, y1).
void Arrow(int x1, int y1, int x2, int y2, Color color) {
  ThickLine(x1, y1, x2, y2, color);
  const int dx = (x2 > x1) - (x2 < x1), dy = (y2 > y1) - (y2 < y1);
  if (dx == 0 && dy == 0) return;
  // Two strokes of 8 pixels at right angles to each other, meeting at the tip.
  ThickLine(x2, y2, x2 - 8 * dx - 6 * dy, y2 - 8 * dy - 6 * dx, color);
  ThickLine(x2, y2, x2 - 8 * dx + 6 * dy, y2 - 8 * dy + 6 * dx, color);
}

void Box(int x1, int y1, int x2, int y2, Color color) {
  DrawRect(x1, y1, x2, y2, color, 0);
  DrawRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, color, 0);
}

const int ShotDX[4] = {-1, 1, 0, 0}, ShotDY[4] = {0, 0, -1, 1};

}  // namespace

void DrawTrapOverlay(const TrapOverlay& overlay, int originX, int originY) {
  OriginX = originX;
  OriginY = originY;
  const Color trigger = MakeColor(255, 160, 0), shot = MakeColor(255, 64, 255), roving = MakeColor(0, 224, 255),
              bouncing = MakeColor(176, 255, 64), save = MakeColor(64, 255, 128);
  for (const TrapShot& s : overlay.Shots) {
    for (const OverlayCell& t : s.Triggers) {
      ThickLine(CentreX(t), CentreY(t), CentreX(s.Spike), CentreY(s.Spike), trigger);
      Box(CellX(t.Col) + 10, CellY(t.Row) + 10, CellX(t.Col) + 22, CellY(t.Row) + 22, trigger);
    }
    // The shot ends at the cell where the spike rests; one that flies off points past the map's edge.
    int endX = CentreX(s.End), endY = CentreY(s.End);
    if (s.FliesOff) {
      endX += 16 * ShotDX[s.Dir];
      endY += 16 * ShotDY[s.Dir];
    }
    if (s.End == s.Spike && !s.FliesOff) {  // a Block right beside it: a short stub
      endX += 12 * ShotDX[s.Dir];
      endY += 12 * ShotDY[s.Dir];
    }
    Arrow(CentreX(s.Spike), CentreY(s.Spike), endX, endY, shot);
  }
  for (const RovingPath& path : overlay.Roving) {
    for (size_t i = 1; i < path.Corners.size(); ++i) {
      const OverlayCell &a = path.Corners[i - 1], &b = path.Corners[i];
      if (i + 1 == path.Corners.size() && path.End == RovingLeavesMap)
        Arrow(CentreX(a), CentreY(a), CentreX(b), CentreY(b), roving);
      else ThickLine(CentreX(a), CentreY(a), CentreX(b), CentreY(b), roving);
    }
    const OverlayCell& last = path.Corners.back();
    if (path.End == RovingHaltsAtBlock) {  // an X where it stops for good
      ThickLine(CentreX(last) - 6, CentreY(last) - 6, CentreX(last) + 6, CentreY(last) + 6, roving);
      ThickLine(CentreX(last) - 6, CentreY(last) + 6, CentreX(last) + 6, CentreY(last) - 6, roving);
    } else if (path.End == RovingLoops) {  // a ring where the loop closes
      Box(CentreX(last) - 6, CentreY(last) - 6, CentreX(last) + 7, CentreY(last) + 7, roving);
    }
  }
  for (const BouncingBox& b : overlay.Bouncing)
    Box(CellX(b.TopLeft.Col) + 2, CellY(b.TopLeft.Row) + 2, CellX(b.BottomRight.Col) + 30,
        CellY(b.BottomRight.Row) + 30, bouncing);
  for (const SaveLink& link : overlay.Saves) {
    ThickLine(CentreX(link.Block), CentreY(link.Block), CentreX(link.Restart), CentreY(link.Restart), save);
    Box(CellX(link.Restart.Col) + 8, CellY(link.Restart.Row) + 8, CellX(link.Restart.Col) + 24,
        CellY(link.Restart.Row) + 24, save);
  }
}
