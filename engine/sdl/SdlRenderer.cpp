#include "engine/sdl/SdlRenderer.h"

#include "engine/sdl/JpgFile.h"
#include "engine/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/display/TexelAlignment.h"
#include "engine/sdl/PictureFile.h"

namespace eng {

namespace {

/// A convex polygon (a quad, or the part of one a clip left, as a fan from its first corner)
/// drawn with soft slanted sides, as the CPU compositor draws them: each slanted side moves in by
/// half a pixel, and along it runs a band a pixel wide that fades to transparent at its outer
/// edge, so that a rasteriser's all-or-nothing edge pixels (OpenGL's, SDL's) ramp instead of
/// stepping. Upright sides (an upright picture's, or where a clip cut the polygon) stay as they
/// are: they do not step, and a cut side must meet the clip exactly. Writes the vertices and
/// indices to draw; false when there is no slanted side or the geometry is not such a polygon.
bool softOutline(const std::vector<Vertex>& vs, const std::vector<int>& idx, std::vector<Vertex>& out,
                 std::vector<int>& outIdx) {
  constexpr size_t kMaxCorners = 12;
  const size_t n = vs.size();
  if (n < 3 || n > kMaxCorners || idx.size() != 3 * (n - 2)) return false;
  for (size_t i = 0; i + 2 < n; ++i)
    if (idx[3 * i] != 0 || idx[3 * i + 1] != static_cast<int>(i + 1) ||
        idx[3 * i + 2] != static_cast<int>(i + 2))
      return false;
  // Side k runs from corner k to corner k + 1; its outward unit normal, and how far it moves.
  float nx[kMaxCorners], ny[kMaxCorners], d[kMaxCorners];
  float turn = 0;
  bool slanted = false;
  for (size_t k = 0; k < n; ++k) {
    const Vertex &p0 = vs[k], &p1 = vs[(k + 1) % n], &p2 = vs[(k + 2) % n];
    const float ex = p1.x - p0.x, ey = p1.y - p0.y, len = std::hypot(ex, ey);
    const float cross = ex * (p2.y - p1.y) - ey * (p2.x - p1.x);
    // Convex: every corner turns the same way.
    if (len <= 0 || cross == 0 || (turn != 0 && (cross > 0) != (turn > 0))) return false;
    turn = cross;
    nx[k] = ey / len, ny[k] = -ex / len;
    d[k] = p0.x != p1.x && p0.y != p1.y && len >= 1 ? 0.5f : 0;
    slanted = slanted || d[k] > 0;
  }
  if (!slanted) return false;
  if (turn < 0)
    for (size_t k = 0; k < n; ++k) nx[k] = -nx[k], ny[k] = -ny[k];
  // Texture coordinates and colours follow the polygon's own affine map (corner 0 and the sides
  // to corners 1 and 2), so that the moved sides show the picture where it was.
  const Vertex &o = vs[0], &s1 = vs[1], &s2 = vs[2];
  const float ax = s1.x - o.x, ay = s1.y - o.y, bx = s2.x - o.x, by = s2.y - o.y, det = ax * by - ay * bx;
  auto at = [&](float x, float y) {
    const float s = ((x - o.x) * by - (y - o.y) * bx) / det, t = (ax * (y - o.y) - ay * (x - o.x)) / det;
    auto lerp = [&](float Vertex::*f) { return o.*f + s * (s1.*f - o.*f) + t * (s2.*f - o.*f); };
    return Vertex{x,
                  y,
                  lerp(&Vertex::r),
                  lerp(&Vertex::g),
                  lerp(&Vertex::b),
                  lerp(&Vertex::a),
                  lerp(&Vertex::u),
                  lerp(&Vertex::v)};
  };
  out.resize(2 * n);
  for (size_t k = 0; k < n; ++k) {
    // Corner k lies on side j = k - 1 and side k: moved where both moved sides meet.
    const size_t j = (k + n - 1) % n;
    const float m = nx[j] * ny[k] - ny[j] * nx[k];
    if (std::abs(m) < 0.2f) return false;
    const Vertex& c = vs[k];
    auto moved = [&](float sign) {
      const float cj = sign * d[j], ck = sign * d[k];
      return std::pair{(cj * ny[k] - ck * ny[j]) / m, (ck * nx[j] - cj * nx[k]) / m};
    };
    auto [ix, iy] = moved(-1);
    auto [ox, oy] = moved(1);
    if (std::hypot(ix, iy) > 2) return false;
    out[k] = at(c.x + ix, c.y + iy);
    out[n + k] = c;
    out[n + k].x += ox, out[n + k].y += oy, out[n + k].a = 0;
  }
  outIdx.clear();
  for (size_t i = 0; i + 2 < n; ++i)
    outIdx.insert(outIdx.end(), {0, static_cast<int>(i + 1), static_cast<int>(i + 2)});
  for (size_t k = 0; k < n; ++k) {
    if (d[k] == 0) continue;
    const int a0 = static_cast<int>(k), a1 = static_cast<int>((k + 1) % n);
    const int b0 = static_cast<int>(n) + a0, b1 = static_cast<int>(n) + a1;
    outIdx.insert(outIdx.end(), {a0, a1, b1, a0, b1, b0});
  }
  return true;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), scratch_(new std::vector<SDL_Vertex>()) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  gpu_ = SDL_GetRendererInfo(renderer_, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
  pickSampling_ = gpu_;
}

SdlRenderer::~SdlRenderer() {
  releaseAll();
  delete scratch_;
}

void SdlRenderer::releaseAll() {
  for (auto& [_, t] : textures_) SDL_DestroyTexture(t);
  textures_.clear();
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
}

void SdlRenderer::outputSize(int& w, int& h) const {
  w = h = 0;
  // While the frame goes to the kept texture, the renderer reports the texture's size; the
  // window's is the one that counts.
  if (SDL_Window* win = SDL_RenderGetWindow(renderer_))
    SDL_GetWindowSizeInPixels(win, &w, &h);
  else
    SDL_GetRendererOutputSize(renderer_, &w, &h);
}

int SdlRenderer::pixelWidth() const {
  int w, h;
  outputSize(w, h);
  return w;
}

int SdlRenderer::pixelHeight() const {
  int w, h;
  outputSize(w, h);
  return h;
}

bool SdlRenderer::keepOutput() {
  if (keep_) return true;
  if (!SDL_RenderTargetSupported(renderer_)) return false;
  keep_ = true;
  return targetFits();
}

bool SdlRenderer::targetFits() {
  int w, h;
  outputSize(w, h);
  if (target_) {
    int tw = 0, th = 0;
    SDL_QueryTexture(target_, nullptr, nullptr, &tw, &th);
    if (tw == w && th == h) return true;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(target_);
    target_ = nullptr;
  }
  if (w <= 0 || h <= 0) return false;
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target_ || SDL_SetRenderTarget(renderer_, target_) != 0) {
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr, keep_ = false;
    return false;
  }
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
  return true;
}

int SdlRenderer::imageTexture(const std::string& path, std::string& why) {
  auto it = byPath_.find(path);
  if (it != byPath_.end()) {
    if (!it->second) why = "it did not load before";
    return it->second;
  }
  auto p = readPictureFile(path, {}, why);
  SDL_Surface* s = p ? surfaceOver(*p) : nullptr;
  int id = 0;
  if (s) {
    bool opaque = p->opaque;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (!t) why = SDL_GetError();
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
      id = next_++;
      textures_[id] = t;
      if (opaque) opaque_.insert(id);
      madeTexture(id, s);
    }
    SDL_FreeSurface(s);
  }
  byPath_[path] = id;
  return id;
}

int SdlRenderer::rasterTexture(const Raster& r) {
  if (r.width <= 0 || r.height <= 0) return 0;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(r.rgba.data()), r.width, r.height,
                                                      32, r.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return 0;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  if (!t) {
    SDL_FreeSurface(s);
    return 0;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  int id = next_++;
  textures_[id] = t;
  madeTexture(id, s);
  SDL_FreeSurface(s);
  return id;
}

void SdlRenderer::releaseTexture(int id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second);
  textures_.erase(it);
  opaque_.erase(id);
  releasedTexture(id);
  sampling_.erase(id);
  for (auto p = byPath_.begin(); p != byPath_.end(); ++p)
    if (p->second == id) {
      byPath_.erase(p);
      break;
    }
}

void SdlRenderer::clear(float r, float g, float b) {
  // A resized window needs a kept texture of its new size (the display draws in full after a
  // resize, so nothing of the old one is missed).
  if (keep_) targetFits();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(r * 255), static_cast<Uint8>(g * 255),
                         static_cast<Uint8>(b * 255), 255);
  SDL_RenderClear(renderer_);
  drawCalls_ = 0;
}

void SdlRenderer::setClip(std::optional<PixelRect> clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{clip->x, clip->y, std::max(0, clip->w), std::max(0, clip->h)};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::drawTriangles(int texture, const std::vector<Vertex>& vs, const std::vector<int>& idx) {
  SDL_Texture* tex = nullptr;
  if (texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    tex = it->second;
    if (pickSampling_) sample(texture, tex, vs, idx);
  }
  // A turned quad's outline is soft, as the CPU compositor draws it; the rasteriser would step it.
  const bool soft = !isUprightQuad(vs, idx) && softOutline(vs, idx, soft_, softIdx_);
  const std::vector<Vertex>& drawn = soft ? soft_ : vs;
  const std::vector<int>& drawnIdx = soft ? softIdx_ : idx;
  if (tex && drawsItself(texture, vs, idx, drawn, drawnIdx)) {
    drawCalls_++;
    return;
  }
  if (tex) {
    // A picture without transparency drawn fully opaque needs no blending, which the software
    // renderer does at a cost per pixel (a full-screen background at 4096 x 3072).
    bool solid = opaque_.count(texture) && std::all_of(drawn.begin(), drawn.end(), [](const Vertex& v) {
                   return v.a >= 1.0f && v.r >= 1.0f && v.g >= 1.0f && v.b >= 1.0f;
                 });
    SDL_SetTextureBlendMode(tex, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  auto& out = *scratch_;
  out.resize(drawn.size());
  auto c8 = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (size_t i = 0; i < drawn.size(); ++i) {
    const Vertex& v = drawn[i];
    out[i].position = {v.x, v.y};
    out[i].color = {c8(v.r), c8(v.g), c8(v.b), c8(v.a)};
    out[i].tex_coord = {v.u, v.v};
  }
  // SDL's software renderer turns a pair of triangles forming an upright rectangle into a copy of
  // a source rectangle rounded to whole texels; a stretched sliver of a picture (less than a
  // couple of texels across) would round to nothing, and a picture turned by a quarter would come
  // out unturned. Such a pair goes one triangle at a time, which SDL samples exactly.
  if (tex && !soft && vs.size() == 4 && idx.size() == 6) {
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    float du = 0, dv = 0;
    for (const Vertex& v : vs)
      du = std::max(du, std::abs(v.u - vs[0].u)), dv = std::max(dv, std::abs(v.v - vs[0].v));
    if (du * tw < 2 || dv * th < 2 || (isUprightQuad(vs, idx) && !texelsRunUpright(vs))) {
      SDL_RenderGeometry(renderer_, tex, out.data(), 4, idx.data(), 3);
      SDL_RenderGeometry(renderer_, tex, out.data(), 4, idx.data() + 3, 3);
      drawCalls_ += 2;
      return;
    }
  }
  SDL_RenderGeometry(renderer_, tex, out.data(), static_cast<int>(out.size()), drawnIdx.data(),
                     static_cast<int>(drawnIdx.size()));
  drawCalls_++;
}

void SdlRenderer::sample(int id, SDL_Texture* tex, const std::vector<Vertex>& vs,
                         const std::vector<int>& idx) {
  auto [it, fresh] = sampling_.try_emplace(id);
  Sampling& s = it->second;
  if (fresh) SDL_QueryTexture(tex, nullptr, nullptr, &s.w, &s.h);
  bool nearest = texelsOnPixels(vs, idx, s.w, s.h);
  if (nearest == s.nearest) return;
  // A texture's sampling applies to every draw of it not yet sent: send those first.
  SDL_RenderFlush(renderer_);
  SDL_SetTextureScaleMode(tex, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  s.nearest = nearest;
}

void SdlRenderer::present() {
  if (!target_) {
    SDL_RenderPresent(renderer_);
    return;
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  SDL_SetRenderTarget(renderer_, target_);
}

SDL_Surface* SdlRenderer::readPixels() {
  int w = pixelWidth(), h = pixelHeight();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

std::vector<uint8_t> SdlRenderer::pixels() {
  std::vector<uint8_t> out;
  SDL_Surface* s = readPixels();
  if (!s) return out;
  const auto* p = static_cast<const uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; ++y) out.insert(out.end(), p + y * s->pitch, p + y * s->pitch + s->w * 3);
  SDL_FreeSurface(s);
  return out;
}

bool SdlRenderer::savePng(const std::string& path, std::string* error) {
  SDL_Surface* s = readPixels();
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  bool ok = writeFastPng(path, s->w, s->h, static_cast<const uint8_t*>(s->pixels), s->pitch, PngPixels::Rgb24,
                         nullptr, error);
  SDL_FreeSurface(s);
  return ok;
}

bool SdlRenderer::saveJpg(const std::string& path, int quality, std::string* error) {
  SDL_Surface* s = readPixels();
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  bool ok = writeJpg(path, s, quality, error);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace eng
