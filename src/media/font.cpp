// Fonts: a Japanese gothic face found through fontconfig (without one, any face, for the glyphs it has),
// rasterised by SDL_ttf glyph by glyph into a cache of textures. Edged types keep a second image per glyph,
// the glyph grown by the edge size, drawn in the edge colour under the glyphs.
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "media/internal.h"

using namespace media;

namespace {

constexpr int DefaultFontSize = 16;
constexpr int DefaultFontThickness = 6;

// Where one glyph image lies in its font's pages; no page: nothing to draw.
struct GlyphImage {
  SDL_Texture* page = nullptr;
  SDL_Rect at = {0, 0, 0, 0};
};

struct Glyph {
  int advance = 0;
  bool missing = false;  // the face has no such glyph: it takes its room and draws nothing
  bool rendered = false;
  int width = 0, height = 0;  // of the body image; the edge image is 2 x edge larger each way
  GlyphImage body, edge;
};

// The glyph images of a font share a few large textures, filled row by row: a text is then drawn from one
// texture instead of switching textures at every glyph, which a software renderer pays dearly for.
struct GlyphPage {
  SDL_Texture* texture = nullptr;
  int side = 0;
  int x = 0, y = 0, rowHeight = 0;  // the next free place and the height of the row being filled
};

struct Font {
  int size = 0;
  int pointSize = 0;  // what the face is set to for this font
  bool bold = false;
  int type = 0;
  int edge = 0;  // edge width in pixels, 0 for plain types
  std::unordered_map<char32_t, Glyph> glyphs;
  std::vector<GlyphPage> pages;

  ~Font() {
    for (GlyphPage& page : pages) SDL_DestroyTexture(page.texture);
  }
};

// Every font draws with one opened face, set to the font's size when it is used: each opened face holds its
// own copy of the face's tables (some 300 KB for IPAGothic) and takes a while to open. Glyphs are rendered
// once into textures, so the face changes size seldom.
struct SharedFace {
  TTF_Font* face = nullptr;
  int pointSize = 0;
  bool bold = false;

  void Close() {
    if (face != nullptr) TTF_CloseFont(face);
    face = nullptr;
  }
} Face;

void SetFace(int pointSize, bool bold) {
  if (Face.pointSize != pointSize) TTF_SetFontSize(Face.face, pointSize);
  if (Face.bold != bold) TTF_SetFontStyle(Face.face, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  Face.pointSize = pointSize;
  Face.bold = bold;
}

// The face set for one font.
TTF_Font* FaceOf(const Font* font) {
  SetFace(font->pointSize, font->bold);
  return Face.face;
}

std::vector<std::unique_ptr<Font>> Fonts;
std::unique_ptr<Font> TheDefaultFont;
bool FaceIsStandIn = false;  // no Japanese face was found: the face in use lacks most of the game's glyphs

// True when the best match fontconfig gives for the family really is that family (fontconfig always
// answers with something).
std::string MatchFamily(const char* family) {
  std::string path;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match != nullptr) {
    FcChar8* name = nullptr;
    bool same = false;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
      if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) same = true;
    }
    FcChar8* file = nullptr;
    if (same && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

// Any face that covers Japanese, gothic and fixed-pitch ones first.
std::string AnyJapaneseFace() {
  std::string best;
  int bestScore = -1;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja"));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_SPACING, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    int score = 0;
    FcChar8* name = nullptr;
    for (int k = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &name) == FcResultMatch; ++k) {
      std::string family = reinterpret_cast<char*>(name);
      for (char& c : family) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (family.find("gothic") != std::string::npos || family.find("ゴシック") != std::string::npos) score |= 2;
    }
    int spacing = 0;
    if (FcPatternGetInteger(set->fonts[i], FC_SPACING, 0, &spacing) == FcResultMatch && spacing == FC_MONO)
      score |= 1;
    if (score > bestScore) {
      bestScore = score;
      best = reinterpret_cast<char*>(file);
    }
  }
  if (set != nullptr) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return best;
}

// Without a Japanese face any face will do: Latin text, digits and signs still show.
std::string AnyFace() {
  std::string path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("monospace"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match != nullptr) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

const std::string& FacePath() {
  static std::string path;
  static bool searched = false;
  if (!searched) {
    searched = true;
    if (FcInit()) {
      for (const char* family : {"MS Gothic", "ＭＳ ゴシック", "IPAGothic"}) {
        path = MatchFamily(family);
        if (!path.empty()) break;
      }
      if (path.empty()) path = AnyJapaneseFace();
      if (path.empty()) {
        path = AnyFace();
        FaceIsStandIn = true;
        std::fprintf(stderr, "Pelvoro!!: no Japanese font found, install the package fonts-ipafont-gothic (%s)\n",
                     path.empty() ? "no font at all: no text is drawn" : "Japanese text is left blank");
      }
    }
  }
  return path;
}

std::unique_ptr<Font> OpenFont(int size, int thickness, int type, int edgeSize) {
  if (size <= 0 || size > 512) return nullptr;
  if (TTF_WasInit() == 0 && TTF_Init() != 0) return nullptr;
  const std::string& path = FacePath();
  if (path.empty()) return nullptr;
  if (Face.face == nullptr) {
    Face.face = TTF_OpenFont(path.c_str(), size);
    if (Face.face == nullptr) return nullptr;
    Face.pointSize = size;
    Face.bold = false;
  }
  auto font = std::make_unique<Font>();
  // The size is the height of the glyph cell; faces whose ascent and descent do not make one em are scaled.
  SetFace(size, false);
  int height = TTF_FontHeight(Face.face);
  font->pointSize = height > 0 && height != size ? size * size / height : size;
  font->bold = thickness >= 7;
  font->size = size;
  font->type = type;
  if ((type & FontEdge) != 0) font->edge = edgeSize < 1 ? 1 : edgeSize > 16 ? 16 : edgeSize;
  return font;
}

Font* FontOf(FontHandle handle) {
  if (handle == DefaultFont) {
    if (TheDefaultFont == nullptr) TheDefaultFont = OpenFont(DefaultFontSize, DefaultFontThickness, FontPlain, -1);
    return TheDefaultFont.get();
  }
  int index = HandleIndex(handle, KindFont);
  if (index < 0 || index >= static_cast<int>(Fonts.size())) return nullptr;
  return Fonts[index].get();
}

// A page holds a few hundred small glyphs or a couple of dozen of the largest (48 px): enough for a screen's
// texts, and small so that fonts cost little memory (a 512 px page is a megabyte, mostly empty).
constexpr int PageSide = 256;

// A new page, wholly transparent; a glyph larger than a page gets one of its own size.
bool AddPage(Font* font, int width, int height) {
  GlyphPage page;
  page.side = std::max({PageSide, width, height});
  page.texture =
      SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, page.side, page.side);
  if (page.texture == nullptr) return false;
  std::vector<uint32_t> clear(static_cast<size_t>(page.side) * page.side, 0x00FFFFFFu);
  SDL_UpdateTexture(page.texture, nullptr, clear.data(), page.side * 4);
  SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
  font->pages.push_back(page);
  return true;
}

// A place for a width x height image on the font's last page (a new page when it is full). Images keep one
// transparent pixel between them.
GlyphImage PlaceImage(Font* font, int width, int height) {
  GlyphPage* page = font->pages.empty() ? nullptr : &font->pages.back();
  if (page != nullptr && page->x + width > page->side) {
    page->x = 0;
    page->y += page->rowHeight + 1;
    page->rowHeight = 0;
  }
  if (page == nullptr || page->x + width > page->side || page->y + height > page->side) {
    if (!AddPage(font, width, height)) return {};
    page = &font->pages.back();
  }
  GlyphImage image{page->texture, {page->x, page->y, width, height}};
  page->x += width + 1;
  page->rowHeight = std::max(page->rowHeight, height);
  return image;
}

GlyphImage CoverageImage(Font* font, const std::vector<uint8_t>& coverage, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  GlyphImage image = PlaceImage(font, width, height);
  if (image.page == nullptr) return {};
  std::vector<uint32_t> pixels(coverage.size());
  for (size_t i = 0; i < coverage.size(); ++i) pixels[i] = static_cast<uint32_t>(coverage[i]) << 24 | 0xFFFFFF;
  SDL_UpdateTexture(image.page, &image.at, pixels.data(), width * 4);
  return image;
}

// Renders a glyph into its textures: anti-aliased types keep the coverage, the others are one bit deep.
void RenderGlyph(Font* font, char32_t c, Glyph* glyph) {
  if (Renderer == nullptr) return;
  glyph->rendered = true;
  if (glyph->missing) return;
  SDL_Color white = {255, 255, 255, 255};
  bool smooth = (font->type & 2) != 0;
  TTF_Font* face = FaceOf(font);
  SDL_Surface* surface = smooth ? TTF_RenderGlyph32_Blended(face, c, white) : TTF_RenderGlyph32_Solid(face, c, white);
  if (surface == nullptr) return;
  int w = surface->w, h = surface->h;
  std::vector<uint8_t> coverage(static_cast<size_t>(w) * h, 0);
  SDL_LockSurface(surface);
  for (int y = 0; y < h; ++y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    for (int x = 0; x < w; ++x) {
      if (surface->format->BytesPerPixel == 1) {
        coverage[y * w + x] = row[x] != 0 ? 255 : 0;
      } else {
        Uint32 pixel;
        std::memcpy(&pixel, row + x * 4, 4);
        Uint8 r, g, b, a;
        SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
        coverage[y * w + x] = a;
      }
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  glyph->width = w;
  glyph->height = h;
  glyph->body = CoverageImage(font, coverage, w, h);
  if (font->edge == 0) return;
  // The edge: every pixel within the edge width of the glyph (a rounded neighbourhood; edge 1 is the eight
  // neighbours) takes the strongest coverage around it.
  int e = font->edge, ew = w + 2 * e, eh = h + 2 * e;
  std::vector<uint8_t> edge(static_cast<size_t>(ew) * eh, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t value = coverage[y * w + x];
      if (value == 0) continue;
      for (int oy = -e; oy <= e; ++oy) {
        for (int ox = -e; ox <= e; ++ox) {
          if (ox * ox + oy * oy > e * e + 1) continue;
          uint8_t& cell = edge[(y + e + oy) * ew + (x + e + ox)];
          if (cell < value) cell = value;
        }
      }
    }
  }
  glyph->edge = CoverageImage(font, edge, ew, eh);
}

Glyph* GlyphOf(Font* font, char32_t c, bool forDrawing) {
  auto found = font->glyphs.find(c);
  if (found == font->glyphs.end()) {
    Glyph glyph;
    int minx, maxx, miny, maxy, advance = 0;
    if (FaceIsStandIn && TTF_GlyphIsProvided32(FaceOf(font), c) == 0) {
      // A stand-in face draws no box for each Japanese character it lacks; the room the character would
      // take keeps centred texts in place (the game's Japanese characters are all full width).
      glyph.missing = true;
      glyph.advance = c >= 0x2E80 ? font->size : font->size / 2;
    } else if (TTF_GlyphMetrics32(FaceOf(font), c, &minx, &maxx, &miny, &maxy, &advance) == 0) {
      glyph.advance = advance;
    }
    found = font->glyphs.emplace(c, glyph).first;
  }
  if (forDrawing && !found->second.rendered) RenderGlyph(font, c, &found->second);
  return &found->second;
}

// The code points of a UTF-16 text, up to length units or its terminating zero.
std::u32string CodePoints(const char16_t* text, int length) {
  std::u32string out;
  if (text == nullptr) return out;
  for (int i = 0; (length < 0 || i < length) && text[i] != 0; ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && (length < 0 || i + 1 < length) && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    if (c >= 0x20) out.push_back(c);  // control characters take no room: texts never break lines
  }
  return out;
}

int DrawCodePoints(int x, int y, const std::u32string& text, Color color, Font* font, Color edgeColor) {
  if (font->edge > 0) {
    // All edges first, so that an edge never covers the neighbouring glyph.
    int pen = x;
    for (char32_t c : text) {
      Glyph* glyph = GlyphOf(font, c, true);
      if (glyph->edge.page != nullptr) {
        PrepareTexture(glyph->edge.page, 1, edgeColor);
        SDL_Rect dst = {pen - font->edge, y - font->edge, glyph->edge.at.w, glyph->edge.at.h};
        SDL_RenderCopy(Renderer, glyph->edge.page, &glyph->edge.at, &dst);
      }
      pen += glyph->advance;
    }
  }
  int pen = x;
  for (char32_t c : text) {
    Glyph* glyph = GlyphOf(font, c, true);
    if (glyph->body.page != nullptr) {
      PrepareTexture(glyph->body.page, 1, color);
      SDL_Rect dst = {pen, y, glyph->width, glyph->height};
      SDL_RenderCopy(Renderer, glyph->body.page, &glyph->body.at, &dst);
    }
    pen += glyph->advance;
  }
  return 0;
}

int MeasureCodePoints(const std::u32string& text, Font* font) {
  int width = 0;
  for (char32_t c : text) width += GlyphOf(font, c, false)->advance;
  return width;
}

}  // namespace

FontHandle MakeFont(int size, int thickness, int type, int edgeSize) {
  std::unique_ptr<Font> font = OpenFont(size, thickness, type, edgeSize);
  if (font == nullptr) return -1;
  Fonts.push_back(std::move(font));
  return MakeHandle(KindFont, static_cast<int>(Fonts.size()) - 1);
}

int DrawTextWithFont(int x, int y, const char16_t* text, Color color, FontHandle font, Color edgeColor,
                     int /*vertical*/) {
  Font* f = FontOf(font);
  if (f == nullptr || text == nullptr) return -1;
  if (!WaitToDraw() || ClipIsEmpty()) return 0;
  return DrawCodePoints(x, y, CodePoints(text, -1), color, f, edgeColor);
}

static int DrawFormatted(int x, int y, Color color, FontHandle font, const char16_t* format, va_list args) {
  Font* f = FontOf(font);
  if (f == nullptr || format == nullptr) return -1;
  if (!WaitToDraw() || ClipIsEmpty()) return 0;
  std::u16string text = FormatText(format, args);
  return DrawCodePoints(x, y, CodePoints(text.c_str(), -1), color, f, 0);
}

int DrawFormattedTextWithFont(int x, int y, Color color, FontHandle font, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  int result = DrawFormatted(x, y, color, font, format, args);
  va_end(args);
  return result;
}

int DrawFormattedText(int x, int y, Color color, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  int result = DrawFormatted(x, y, color, DefaultFont, format, args);
  va_end(args);
  return result;
}

int MeasureText(const char16_t* text, int length, FontHandle font) {
  Font* f = FontOf(font);
  if (f == nullptr) return -1;
  return MeasureCodePoints(CodePoints(text, length), f);
}

int MeasureFormattedText(FontHandle font, const char16_t* format, ...) {
  Font* f = FontOf(font);
  if (f == nullptr || format == nullptr) return -1;
  va_list args;
  va_start(args, format);
  std::u16string text = FormatText(format, args);
  va_end(args);
  return MeasureCodePoints(CodePoints(text.c_str(), -1), f);
}

void FreeAllFonts() {
  Fonts.clear();
  TheDefaultFont.reset();
  Face.Close();
}

namespace media {
int FontCellHeight(FontHandle font) {
  Font* f = FontOf(font);
  return f != nullptr ? f->size : 0;
}

void CloseFonts() {
  FreeAllFonts();
  if (TTF_WasInit() != 0) TTF_Quit();
}
}  // namespace media
