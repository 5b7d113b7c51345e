// Messages drawn in the game's own window with the game's own font: a box centred on the picture with the
// caption, the error mark, the text and an OK button, over the last frame the player saw. The desktop's own
// boxes are no use here: SDL's X11 box draws with the X server's core fonts, which today's desktops have no
// Japanese in, and it opens apart from the game's window.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "media/chooser.h"
#include "media/internal.h"

namespace media {

namespace {

constexpr Color White = 0xFFFFFFFFu;
constexpr Color Highlight = 0xFF00FFC0u;  // the menus' selected item
constexpr Color ErrorRed = 0xFFE02818u;

FontHandle CaptionFont = -1;
FontHandle TextFont = -1;

void MakeMessageFonts() {
  if (FontCellHeight(CaptionFont) == 0) CaptionFont = MakeFont(20, -1, FontEdgeAntialiased, -1);
  if (FontCellHeight(TextFont) == 0) TextFont = MakeFont(18, -1, FontEdgeAntialiased, -1);
}

// ---- wrapping

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }

// Japanese (and the other wide scripts) may break between any two characters.
bool IsWide(char16_t c) { return c >= 0x2E80; }

// Marks and small kana that never begin a line: the line before gives up its last character to go with them.
bool IsClosingMark(const std::u16string& token) {
  static const std::u16string marks =
      u"、。，．・：；？！ー）」』】〕〉》｝］,.:;?!)]}"
      u"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
  return token.size() == 1 && marks.find(token[0]) != std::u16string::npos;
}

// Words of Latin text, runs of spaces, and single wide characters (a surrogate pair kept whole).
std::vector<std::u16string> Tokens(const std::u16string& paragraph) {
  std::vector<std::u16string> tokens;
  for (size_t i = 0; i < paragraph.size();) {
    const char16_t c = paragraph[i];
    size_t end = i + 1;
    if (c >= 0xD800 && c <= 0xDBFF && end < paragraph.size()) {
      ++end;
    } else if (IsSpace(c)) {
      while (end < paragraph.size() && IsSpace(paragraph[end])) ++end;
    } else if (!IsWide(c)) {
      while (end < paragraph.size() && !IsSpace(paragraph[end]) && !IsWide(paragraph[end])) ++end;
    }
    tokens.push_back(paragraph.substr(i, end - i));
    i = end;
  }
  return tokens;
}

std::u16string Join(const std::vector<std::u16string>& tokens) {
  std::u16string out;
  for (const std::u16string& t : tokens) out += t;
  return out;
}

void PushLine(std::vector<std::u16string>* lines, std::vector<std::u16string>* current) {
  while (!current->empty() && IsSpace(current->back()[0])) current->pop_back();
  lines->push_back(Join(*current));
  current->clear();
}

}  // namespace

std::vector<std::u16string> WrapMessageText(const std::u16string& text, int width,
                                            const std::function<int(const std::u16string&)>& measure) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(u'\n', start);
    std::u16string paragraph = text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
    paragraph.erase(std::remove(paragraph.begin(), paragraph.end(), u'\r'), paragraph.end());
    std::vector<std::u16string> current;
    for (const std::u16string& token : Tokens(paragraph)) {
      if (current.empty() && IsSpace(token[0])) continue;
      if (measure(Join(current) + token) <= width) {
        current.push_back(token);
        continue;
      }
      if (current.empty()) {
        // A word wider than the box: as many characters a line as fit, at least one.
        std::u16string piece;
        for (char16_t c : token) {
          if (!piece.empty() && measure(piece + c) > width) {
            lines.push_back(piece);
            piece.clear();
          }
          piece += c;
        }
        current.push_back(piece);
        continue;
      }
      std::vector<std::u16string> carried;
      if (IsClosingMark(token) && current.size() > 1) {
        carried.push_back(current.back());
        current.pop_back();
      }
      PushLine(&lines, &current);
      current = carried;
      if (!IsSpace(token[0])) current.push_back(token);
    }
    PushLine(&lines, &current);
    if (end == std::u16string::npos) break;
    start = end + 1;
  }
  return lines;
}

MessageBoxLayout LayOutMessageBox(const std::u16string& text, int pictureWidth, int pictureHeight,
                                  const std::function<int(const std::u16string&)>& measure) {
  MessageBoxLayout l;
  constexpr int Margin = 18, IconSize = 36, IconGap = 14, MinWidth = 300;
  constexpr int Chrome = 2 * Margin + IconSize + IconGap;  // all of the width that is not text
  l.captionHeight = 32;
  l.iconRadius = IconSize / 2;
  l.lineHeight = 24;
  l.buttonW = 104;
  l.buttonH = 30;
  const int widest = std::min(500, pictureWidth - 40);
  l.lines = WrapMessageText(text, widest - Chrome, measure);
  // The box as narrow as its longest line lets it be.
  int longest = 0;
  for (const std::u16string& line : l.lines) longest = std::max(longest, measure(line));
  l.w = std::max(std::min(MinWidth, widest), std::min(widest, longest + Chrome));
  l.textWidth = l.w - Chrome;
  // As many lines as leave the box inside the picture with a little of the game around it.
  const int fixed = l.captionHeight + Margin + Margin + l.buttonH + Margin;
  const int maxLines = std::max(1, (pictureHeight - 40 - fixed) / l.lineHeight);
  if (static_cast<int>(l.lines.size()) > maxLines) {
    l.lines.resize(maxLines);
    std::u16string& last = l.lines.back();
    while (!last.empty() && measure(last + u"…") > l.textWidth) last.pop_back();
    last += u"…";
  }
  const int textHeight = std::max(IconSize, static_cast<int>(l.lines.size()) * l.lineHeight);
  l.h = fixed + textHeight;
  l.x = (pictureWidth - l.w) / 2;
  l.y = (pictureHeight - l.h) / 2;
  const int bodyY = l.y + l.captionHeight + Margin;
  l.iconX = l.x + Margin + l.iconRadius;
  l.iconY = bodyY + l.iconRadius;
  l.textX = l.x + Margin + IconSize + IconGap;
  // A single line sits level with the middle of the mark.
  l.textY = bodyY + (l.lines.size() == 1 ? (IconSize - l.lineHeight) / 2 : 0) + 3;
  l.buttonX = l.x + (l.w - l.buttonW) / 2;
  l.buttonY = bodyY + textHeight + Margin;
  return l;
}

namespace {

// ---- drawing

void Shade(int x, int y, int w, int h, Color colour, int opacity) {
  SetBlendMode(BlendAlpha, opacity);
  DrawRect(x, y, x + w, y + h, colour, 1);
  SetBlendMode(BlendNone, 0);
}

void Text(int x, int y, const std::u16string& text, Color colour, FontHandle font) {
  DrawTextWithFont(x, y, text.c_str(), colour, font, 0xFF000000u, 0);
}

int Width(const std::u16string& text, FontHandle font) {
  return MeasureText(text.c_str(), static_cast<int>(text.size()), font);
}

// A red disc with a white cross, as error boxes have.
void DrawErrorMark(int cx, int cy, int r) {
  for (int dy = -r; dy < r; ++dy) {
    const double fy = dy + 0.5;
    const int half = static_cast<int>(std::lround(std::sqrt(static_cast<double>(r) * r - fy * fy)));
    DrawRect(cx - half, cy + dy, cx + half, cy + dy + 1, ErrorRed, 1);
  }
  const int arm = r * 2 / 5;
  for (int t = -1; t <= 1; ++t) {
    DrawLine(cx - arm + t, cy - arm, cx + arm + t + 1, cy + arm + 1, White);
    DrawLine(cx + arm + t, cy - arm, cx - arm + t - 1, cy + arm + 1, White);
  }
}

}  // namespace

void DrawMessageBox(const MessageBoxView& view, bool buttonHeld) {
  const MessageBoxLayout& l = view.layout;
  const std::u16string& caption = view.caption;
  const int pictureWidth = std::min(ClientWidth, SurfaceWidth), pictureHeight = std::min(ClientHeight, SurfaceHeight);
  // The game dimmed around a black box, as behind the in-game file chooser; the box itself is opaque, so that
  // no text of the game shows through the message.
  Shade(0, 0, pictureWidth, pictureHeight, 0xFF000000u, 120);
  DrawRect(l.x, l.y, l.x + l.w, l.y + l.h, 0xFF000000u, 1);
  Shade(l.x, l.y, l.w, l.captionHeight, Highlight, 70);
  DrawRect(l.x, l.y + l.captionHeight - 1, l.x + l.w, l.y + l.captionHeight, Highlight, 1);
  DrawRect(l.x, l.y, l.x + l.w, l.y + l.h, White, 0);
  Text(l.x + 12, l.y + (l.captionHeight - 20) / 2 + 1, caption, White, CaptionFont);
  DrawErrorMark(l.iconX, l.iconY, l.iconRadius);
  for (size_t i = 0; i < l.lines.size(); ++i)
    Text(l.textX, l.textY + static_cast<int>(i) * l.lineHeight, l.lines[i], White, TextFont);
  // OK is the one choice and so always the selected one.
  Shade(l.buttonX, l.buttonY, l.buttonW, l.buttonH, Highlight, buttonHeld ? 160 : 90);
  DrawRect(l.buttonX, l.buttonY, l.buttonX + l.buttonW, l.buttonY + l.buttonH, Highlight, 0);
  const std::u16string ok = u"OK";
  Text(l.buttonX + (l.buttonW - Width(ok, TextFont)) / 2, l.buttonY + (l.buttonH - 18) / 2, ok, White, TextFont);
}

MessageBoxView PrepareMessageBox(const char* caption, const char* text) {
  MakeMessageFonts();
  MessageBoxView view;
  view.caption = Utf8ToUtf16(caption != nullptr ? caption : "");
  const auto measure = [](const std::u16string& s) { return Width(s, TextFont); };
  view.layout = LayOutMessageBox(Utf8ToUtf16(text != nullptr ? text : ""), std::min(ClientWidth, SurfaceWidth),
                                 std::min(ClientHeight, SurfaceHeight), measure);
  return view;
}

namespace {

// Puts a copy of the surface back as the picture under the box (before any frame was presented).
void DrawSaved(SDL_Texture* saved) {
  if (saved == nullptr) return;
  SDL_SetRenderTarget(Renderer, Target);
  SDL_RenderSetClipRect(Renderer, nullptr);
  SDL_RenderCopy(Renderer, saved, nullptr, nullptr);
  SetDrawTargetBack();
}

bool IsOkKey(const SDL_KeyboardEvent& key) {
  if (key.repeat != 0) return false;  // a key held since before the box is no answer
  switch (key.keysym.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return (key.keysym.mod & KMOD_ALT) == 0;  // Alt+Enter switches fullscreen
    case SDL_SCANCODE_SPACE:
    case SDL_SCANCODE_Z:
    case SDL_SCANCODE_ESCAPE:  // a box with OK alone takes Esc as OK, as desktop boxes do
      return true;
    default:
      return false;
  }
}

bool IsAltEnter(const SDL_KeyboardEvent& key) {
  return (key.keysym.scancode == SDL_SCANCODE_RETURN || key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
         (key.keysym.mod & KMOD_ALT) != 0;
}

bool OnButton(const MessageBoxLayout& l, int windowX, int windowY) {
  int x = windowX, y = windowY;
  WindowPointToPicture(&x, &y);
  return x >= l.buttonX && x < l.buttonX + l.buttonW && y >= l.buttonY && y < l.buttonY + l.buttonH;
}

struct BoxState {
  bool held = false;  // the button was pressed on and not yet let go
  bool answered = false;
  bool closed = false;
};

void HandleEvent(BoxState& s, const MessageBoxLayout& l, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: s.closed = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) s.closed = true;
      break;
    case SDL_KEYDOWN:
      if (IsOkKey(e.key)) {
        s.answered = true;
      } else if (IsAltEnter(e.key) && e.key.repeat == 0) {
        const bool fullscreen = (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SetFullscreenDesktop(fullscreen ? 0 : 1);
        EnterSwallowed = true;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) s.answered = true;
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      HandleControllerEvent(e);
      break;
    // The button answers when it is let go over it, so that the game never sees the button still down.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && OnButton(l, e.button.x, e.button.y)) s.held = true;
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) {
        if (s.held && OnButton(l, e.button.x, e.button.y)) s.answered = true;
        s.held = false;
      }
      break;
    default: break;
  }
}

}  // namespace

MessageOutcome RunMessageBox(const char* caption, const char* text) {
  if (Window == nullptr || Renderer == nullptr || Target == nullptr) return MessageNoWindow;
  const DrawSettings settings = CurrentDrawSettings();
  SetDrawingEnabled(1);
  ResetClipRect();
  const MessageBoxView view = PrepareMessageBox(caption, text);
  SDL_Texture* saved = SaveSurface();
  BoxState state;
  while (!state.answered && !state.closed) {
    SDL_Event event;
    // Every event of the round is taken, also after the answer: SDL ends a round of polling with a marker of
    // its own, and one left behind would hide the game's next round of events (a quit pushed below among them).
    while (SDL_PollEvent(&event)) HandleEvent(state, view.layout, event);
    if (!DrawLastFrame()) DrawSaved(saved);
    DrawMessageBox(view, state.held);
    PresentChooserFrame();
    if (!state.answered && !state.closed) SDL_Delay(16);
  }
  RestoreSurface(saved);
  RestoreDrawSettings(settings);
  if (state.closed) {  // the game ends as usual once the box is gone
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return MessageClosed;
  }
  // The key that answered is not a new press for the game.
  HoldKeysUntilReleased();
  return MessageAnswered;
}

}  // namespace media
