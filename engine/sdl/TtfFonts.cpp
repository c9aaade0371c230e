/*
 * Measures, wraps and draws text with SDL_ttf. A font name resolves to a file path, and that path
 * with a point size to an open font; both steps are cached, failures included. layout breaks text
 * into lines and measures them in unscaled units, and rasterize draws those same lines at
 * pixelScale without breaking them again. When no font opens, layout still estimates sizes, while
 * rasterize returns its Raster unfilled.
 */
#include "engine/sdl/TtfFonts.h"

#include <SDL_ttf.h>

#include <cmath>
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
}

TtfFonts::TtfFonts(EventLog& log, std::string assetRoot) : log_(log), assetRoot_(std::move(assetRoot)) {
  ok_ = TTF_WasInit() || TTF_Init() == 0;
  if (!ok_) log_.log(std::string("font engine failed to start: ") + TTF_GetError());
}

TtfFonts::~TtfFonts() {
  for (auto& [_, f] : open_)
    if (f) TTF_CloseFont(f);
}

std::string TtfFonts::resolve(const std::string& font) {
  auto r = resolved_.find(font);
  if (r != resolved_.end()) return r->second;
  namespace fs = std::filesystem;
  std::string file = font;
  if (auto a = aliases_.find(font); a != aliases_.end()) file = a->second;
  std::error_code ec;
  std::string path;
  // Only absolute paths pass here, so a bare relative name is not looked up in the working
  // directory; the check after the loop covers a relative asset root.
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
  // Even an empty result is kept, so each name is searched and logged once until alias() erases
  // its entry.
  resolved_[font] = path;
  return path;
}

TTF_Font* TtfFonts::open(const std::string& font, int ptsize) {
  if (!ok_) return nullptr;
  std::string path = resolve(font);
  if (path.empty()) return nullptr;
  ptsize = std::max(1, ptsize);
  auto key = std::make_pair(path, ptsize);
  auto it = open_.find(key);
  if (it != open_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path.c_str(), ptsize);
  if (!f) log_.log("font " + path + " failed to open: " + TTF_GetError());
  // A null is stored too: a font that failed is not retried at this size, and the destructor has
  // to skip it.
  open_[key] = f;
  return f;
}

TextLayout TtfFonts::layout(const std::string& font, double size, const std::string& text, double wrapWidth) {
  TextLayout out;
  TTF_Font* f = open(font, static_cast<int>(std::lround(size)));
  // Sizes are measured at the nearest whole point size and scaled to the exact size.
  double k = f ? size / std::max(1L, std::lround(size)) : 1;
  // At size 12.4 the font opens at 12 points and k is about 1.033, so a measured 60 becomes 62.
  // Without a font, each byte (not character) counts as half the size.
  auto width = [&](const std::string& s) -> double {
    if (!f || s.empty()) return s.empty() ? 0 : s.size() * size * 0.5;
    int w = 0, h = 0;
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return w * k;
  };
  out.lineHeight = f ? TTF_FontLineSkip(f) * k : size * 1.2;
  std::stringstream paragraphs(text);
  std::string para;
  bool first = true;
  // Empty text still yields one empty line. A trailing newline adds none, while a blank line
  // between paragraphs is kept.
  while (std::getline(paragraphs, para, '\n') || first) {
    first = false;
    if (wrapWidth <= 0) {
      out.lines.push_back(para);
    } else {
      std::istringstream words(para);
      std::string word, line;
      while (words >> word) {
        std::string candidate = line.empty() ? word : line + " " + word;
        // A word wider than wrapWidth stays whole on its own line. Runs of whitespace shrink to
        // one space in wrapped text only.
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
                           double boxWidth, double pixelScale) {
  Raster r;
  TTF_Font* f = open(font, static_cast<int>(std::lround(size * pixelScale)));
  if (!f) return r;
  r.width = std::max(1, static_cast<int>(std::ceil(std::max(boxWidth, layout.width) * pixelScale)));
  r.height = std::max(1, static_cast<int>(std::ceil(layout.height * pixelScale)));
  r.rgba.assign(static_cast<size_t>(r.width) * r.height * 4, 0);
  double lineH = layout.lineHeight * pixelScale;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const std::string& line = layout.lines[i];
    if (line.empty()) continue;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) continue;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) continue;
    int x0 = 0;
    if (align == Align::Center) x0 = (r.width - c->w) / 2;
    if (align == Align::Right) x0 = r.width - c->w;
    // Each offset is rounded from the exact height, so errors do not add up: 18.4 gives 0, 18, 37,
    // 55.
    int y0 = static_cast<int>(std::lround(i * lineH));
    SDL_LockSurface(c);
    for (int y = 0; y < c->h; ++y) {
      int ty = y0 + y;
      if (ty < 0 || ty >= r.height) continue;
      const uint8_t* src = static_cast<const uint8_t*>(c->pixels) + y * c->pitch;
      for (int x = 0; x < c->w; ++x) {
        int tx = x0 + x;
        if (tx < 0 || tx >= r.width) continue;
        uint8_t* d = &r.rgba[(static_cast<size_t>(ty) * r.width + tx) * 4];
        const uint8_t* p = src + x * 4;
        // Where the surfaces of neighbouring lines overlap, the higher alpha wins, so a later
        // line's transparent pixels do not erase the earlier one.
        if (p[3] > d[3]) d[0] = p[0], d[1] = p[1], d[2] = p[2], d[3] = p[3];
      }
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
  }
  return r;
}

}  // namespace eng
