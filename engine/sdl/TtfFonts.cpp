/*
 * Lays out and rasterises text with SDL_ttf, borrowing letters from fallback fonts where the
 * requested one lacks them. A font name is resolved to a file, the file is opened once per point
 * size, and each line is split into runs that share a font. Layout measures those runs to wrap and
 * size the text; rasterize takes the finished layout, splits its lines again at the output scale
 * and copies the glyphs into an RGBA raster. Both go through the same caches of paths and open
 * fonts, and both overwrite the shared run list.
 */
#include "engine/sdl/TtfFonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/core/EventLog.h"

namespace eng {

namespace {

const char* kFallbacks[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
};

// The fonts tried, in this order, for letters a text's own font lacks: one of each group, the
// first that is installed. Bold faces first, as the game's own face is a heavy one.
const std::vector<std::vector<const char*>> kLetterFallbacks = {
    // Greek, Cyrillic, Latin beyond Western Europe, arrows, shapes, some emoji (fonts-dejavu-core).
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
     "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"},
    // Chinese, Japanese and Korean (fonts-wqy-microhei; fonts-noto-cjk and others where present).
    {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
     "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
     "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"},
    // Emoji and the remaining symbols, drawn in the text's colour (fonts-symbola).
    {"/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
     "/usr/share/fonts/truetype/ancient-scripts/Symbola.ttf"},
};

/// The code point at byte i of s and its length in bytes; a malformed sequence is one byte of
/// U+FFFD.
std::pair<uint32_t, size_t> decode(const std::string& s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return {c, 1};
  // The lead byte gives the length, and the mask below keeps its payload bits. For E2 82 AC the
  // length is 3 and the mask 0x0F, so cp goes from 0x2 to 0x82 to 0x20AC, the euro sign.
  size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
  if (len == 0 || c > 0xF4 || i + len > s.size()) return {0xFFFD, 1};
  uint32_t cp = c & (0x3F >> (len - 1));
  for (size_t k = 1; k < len; ++k) {
    // Only one byte is consumed on a bad continuation, so decoding picks up again at the very next
    // byte and a valid letter there is not swallowed.
    if ((b(i + k) & 0xC0) != 0x80) return {0xFFFD, 1};
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  return {cp, len};
}

/// Code points that show nothing by themselves (joiners, variation selectors, controls): where
/// the font in use lacks them they are left out rather than drawn as a box.
bool invisible(uint32_t cp) {
  return cp < 0x20 || cp == 0x7F || cp == 0xAD || (cp >= 0x200B && cp <= 0x200F) ||
         (cp >= 0x2060 && cp <= 0x206F) || (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF ||
         (cp >= 0xE0000 && cp <= 0xE01EF);
}

bool provides(TTF_Font* f, uint32_t cp) {
  return TTF_GlyphIsProvided32(f, cp) != 0;
}

}  // namespace

TtfFonts::TtfFonts(EventLog& log, std::string assetRoot) : log_(log), assetRoot_(std::move(assetRoot)) {
  // The library may already have been started elsewhere in the process, so it is initialised only
  // if needed. When that fails, open returns null: layout then estimates widths and rasterize
  // returns an empty raster.
  ok_ = TTF_WasInit() || TTF_Init() == 0;
  if (!ok_) log_.log(std::string("font engine failed to start: ") + TTF_GetError());
}

TtfFonts::~TtfFonts() {
  // The cache also holds null for files that failed to open, and those have nothing to close.
  for (auto& [_, f] : open_)
    if (f) TTF_CloseFont(f);
}

std::string TtfFonts::resolve(const std::string& font) {
  // Answers are remembered by the requested name, including an empty path when nothing was found,
  // so the disk search and its log line are not repeated for that name.
  auto r = resolved_.find(font);
  if (r != resolved_.end()) return r->second;
  namespace fs = std::filesystem;
  std::string file = font;
  if (auto a = aliases_.find(font); a != aliases_.end()) file = a->second;
  std::error_code ec;
  std::string path;
  // The loop accepts only absolute paths: the file itself, or the file under an absolute asset
  // root. A relative asset root is tried just after it.
  for (const fs::path& p : {fs::path(file), fs::path(assetRoot_) / file}) {
    if (p.is_absolute() && fs::is_regular_file(p, ec)) {
      path = p.string();
      break;
    }
  }
  if (path.empty() && fs::is_regular_file(fs::path(assetRoot_) / file, ec))
    path = (fs::path(assetRoot_) / file).string();
  if (path.empty()) {
    for (const char* f : kFallbacks)
      if (fs::is_regular_file(f, ec)) {
        path = f;
        break;
      }
    log_.log("font '" + font + "' not found; using " + (path.empty() ? std::string("nothing") : path));
  }
  resolved_[font] = path;
  return path;
}

const std::vector<std::string>& TtfFonts::fallbackFiles() {
  if (fallbacksFound_) return fallbacks_;
  // Set before the search, so the disk is searched and missing groups are logged once per object,
  // even if no font is found.
  fallbacksFound_ = true;
  std::error_code ec;
  std::string missing;
  for (const auto& group : kLetterFallbacks) {
    auto found = std::find_if(group.begin(), group.end(),
                              [&](const char* f) { return std::filesystem::is_regular_file(f, ec); });
    if (found != group.end())
      fallbacks_.push_back(*found);
    else
      missing += std::string(missing.empty() ? "" : ", ") + group.front();
  }
  if (!missing.empty())
    log_.log("fallback fonts not installed: " + missing + "; letters only they have show as boxes");
  return fallbacks_;
}

// Fonts are cached by path and point size together, as an open font has one size. A failed open is
// stored as null, so it is logged once and not retried. The cache keeps ownership; callers must
// not close what they get.
TTF_Font* TtfFonts::openFile(const std::string& path, int ptsize) {
  ptsize = std::max(1, ptsize);
  auto key = std::make_pair(path, ptsize);
  auto it = open_.find(key);
  if (it != open_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path.c_str(), ptsize);
  if (!f) log_.log("font " + path + " failed to open: " + TTF_GetError());
  open_[key] = f;
  return f;
}

TTF_Font* TtfFonts::open(const std::string& font, int ptsize) {
  if (!ok_) return nullptr;
  std::string path = resolve(font);
  if (path.empty()) return nullptr;
  return openFile(path, ptsize);
}

// Runs hold byte offsets into s, in order and without overlap, though dropped letters can leave
// gaps between them. The primary font must not be null, and it wins whenever it has the letter.
void TtfFonts::splitRuns(TTF_Font* primary, int ptsize, const std::string& s, std::vector<Run>& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    auto [cp, len] = decode(s, i);
    TTF_Font* f = primary;
    if (!provides(primary, cp)) {
      // A letter the run before has too stays with it, so that a mark joins its letter and a
      // word of another script is drawn from one font.
      TTF_Font* last = out.empty() ? nullptr : out.back().font;
      if (last && last != primary && provides(last, cp)) {
        f = last;
      } else if (invisible(cp)) {
        // A null font drops these bytes from the output, as no run will cover them.
        f = nullptr;
      } else {
        // If no fallback has the letter either, it stays with the primary font, which draws its
        // own missing-glyph box.
        f = primary;
        for (const std::string& file : fallbackFiles())
          if (TTF_Font* other = openFile(file, ptsize); other && provides(other, cp)) {
            f = other;
            break;
          }
        // One flag serves the whole object, so only the first such letter is logged, not each one.
        if (f == primary && !toldMissing_) {
          toldMissing_ = true;
          char hex[16];
          std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
          log_.log(std::string("no font here has the letter ") + hex + "; letters no font has show as boxes");
        }
      }
    }
    if (f) {
      // The end check keeps a dropped letter out of the run. If the font lacks a three-byte joiner
      // between A and B, A covers bytes 0 to 1 and B gets a run of its own from 4 to 5.
      if (!out.empty() && out.back().font == f && out.back().end == i)
        out.back().end = i + len;
      else
        out.push_back({f, i, i + len});
    }
    i += len;
  }
}

// Adds up the widths of the runs in whole pixels at ptsize, with each run measured in the font
// that will draw it. Overwrites runs_, so a caller must not be walking that list.
int TtfFonts::measure(TTF_Font* primary, int ptsize, const std::string& s) {
  splitRuns(primary, ptsize, s, runs_);
  int total = 0;
  for (const Run& r : runs_) {
    int w = 0, h = 0;
    if (r.begin == 0 && r.end == s.size())
      TTF_SizeUTF8(r.font, s.c_str(), &w, &h);
    else
      TTF_SizeUTF8(r.font, s.substr(r.begin, r.end - r.begin).c_str(), &w, &h);
    total += w;
  }
  return total;
}

TextLayout TtfFonts::layout(const std::string& font, double size, const std::string& text, double wrapWidth) {
  TextLayout out;
  const int ptsize = static_cast<int>(std::lround(size));
  TTF_Font* f = open(font, ptsize);
  // Sizes are measured at the nearest whole point size and scaled to the exact size.
  double k = f ? size / std::max(1L, std::lround(size)) : 1;
  auto width = [&](const std::string& s) -> double {
    // With no font the width is a guess of half the size per byte: 10 bytes at size 20 count as
    // 100.
    if (!f || s.empty()) return s.empty() ? 0 : s.size() * size * 0.5;
    return measure(f, ptsize, s) * k;
  };
  out.lineHeight = f ? TTF_FontLineSkip(f) * k : size * 1.2;
  std::stringstream paragraphs(text);
  std::string para;
  bool first = true;
  // The test on first gives empty text one empty line, so a layout has at least one line. A
  // newline at the very end adds no further line.
  while (std::getline(paragraphs, para, '\n') || first) {
    first = false;
    if (wrapWidth <= 0) {
      out.lines.push_back(para);
    } else {
      // Reading word by word folds runs of spaces into one and drops leading ones; the unwrapped
      // branch keeps the text as it is. A paragraph without words still yields an empty line.
      std::istringstream words(para);
      std::string word, line;
      while (words >> word) {
        std::string candidate = line.empty() ? word : line + " " + word;
        // A word wider than the wrap width is not broken: the check for an empty line lets it
        // stand alone instead of pushing a blank line before it.
        if (!line.empty() && width(candidate) > wrapWidth) {
          out.lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
      }
      out.lines.push_back(line);
    }
    if (paragraphs.eof()) break;
  }
  for (auto& l : out.lines) {
    double w = width(l);
    out.lineWidths.push_back(w);
    out.width = std::max(out.width, w);
  }
  out.height = out.lineHeight * static_cast<double>(out.lines.size());
  return out;
}

Raster TtfFonts::rasterize(const std::string& font, double size, const TextLayout& layout, Align align,
                           double boxWidth, double pixelScale, LineRange lines) {
  Raster r;
  // The font is opened at the scaled size, so glyphs are drawn at output resolution rather than
  // stretched afterwards.
  const int ptsize = static_cast<int>(std::lround(size * pixelScale));
  TTF_Font* f = open(font, ptsize);
  if (!f) return r;
  const size_t n = layout.lines.size();
  const size_t first = std::min(lines.first, n);
  // Comparing with n - first, rather than adding first, keeps a very large count from overflowing;
  // it simply means all remaining lines.
  const size_t last = lines.count >= n - first ? n : first + lines.count;
  const int row0 = lineRow(layout, first, pixelScale);
  // The width comes from the whole layout even when only some lines are drawn, so separately drawn
  // ranges of one layout line up. Both dimensions are at least one pixel.
  r.width = std::max(1, static_cast<int>(std::ceil(std::max(boxWidth, layout.width) * pixelScale)));
  r.height = std::max(1, lineRow(layout, last, pixelScale) - row0);
  r.rgba.assign(static_cast<size_t>(r.width) * r.height * 4, 0);
  const int ascent = TTF_FontAscent(f);

  // Where glyphs overlap (a tall glyph reaching into the next line) the more opaque one wins, so
  // neighbouring lines never darken each other.
  auto blit = [&r](SDL_Surface* s, int x0, int y0) {
    SDL_Surface* c = s->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? s
                         : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!c) return;
    SDL_LockSurface(c);
    // Glyphs reaching past the raster are cropped: with x0 = -3, copying starts at source column
    // 3.
    const int xa = std::max(0, -x0), xb = std::min(c->w, r.width - x0);
    for (int y = std::max(0, -y0); y < c->h && y0 + y < r.height; ++y) {
      const auto* src =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
      uint8_t* row = &r.rgba[static_cast<size_t>(y0 + y) * r.width * 4];
      for (int x = xa; x < xb; ++x) {
        const uint32_t p = src[x];
        const uint8_t a = static_cast<uint8_t>(p >> 24);
        uint8_t* d = row + static_cast<size_t>(x0 + x) * 4;
        if (a > d[3]) d[0] = p >> 16, d[1] = p >> 8, d[2] = p, d[3] = a;
      }
    }
    SDL_UnlockSurface(c);
    // Only a converted copy is freed here; the surface passed in remains the caller's.
    if (c != s) SDL_FreeSurface(c);
  };

  std::vector<std::pair<std::string, int>> pieces;  // each run's letters and width
  for (size_t i = first; i < last; ++i) {
    const std::string& line = layout.lines[i];
    if (line.empty()) continue;
    splitRuns(f, ptsize, line, runs_);
    pieces.clear();
    // All runs are measured before any is drawn, because centring and right alignment need the
    // full line width.
    int total = 0;
    for (const Run& run : runs_) {
      std::string part = line.substr(run.begin, run.end - run.begin);
      int w = 0, h = 0;
      TTF_SizeUTF8(run.font, part.c_str(), &w, &h);
      pieces.emplace_back(std::move(part), w);
      total += w;
    }
    int x = 0;
    if (align == Align::Center) x = (r.width - total) / 2;
    if (align == Align::Right) x = r.width - total;
    const int y0 = lineRow(layout, i, pixelScale) - row0;
    for (size_t k = 0; k < runs_.size(); ++k) {
      TTF_Font* font = runs_[k].font;
      if (SDL_Surface* s =
              TTF_RenderUTF8_Blended(font, pieces[k].first.c_str(), SDL_Color{255, 255, 255, 255})) {
        // Every run stands on the line's own baseline.
        blit(s, x, y0 + ascent - TTF_FontAscent(font));
        SDL_FreeSurface(s);
      }
      // The pen moves on even when a run failed to render, so the runs after it keep their places.
      x += pieces[k].second;
    }
  }
  return r;
}

}  // namespace eng
