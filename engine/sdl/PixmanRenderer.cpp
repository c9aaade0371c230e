#include "engine/sdl/PixmanRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include "engine/display/TexelAlignment.h"
#include "engine/sdl/BackgroundLoads.h"
#include "engine/sdl/FillOver.h"
#include "engine/sdl/JpgFile.h"
#include "engine/sdl/PictureFile.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/TurnedPicture.h"

namespace eng {

struct PixmanRenderer::Texture {
  std::vector<uint32_t> bits;  ///< premultiplied ARGB, row after row
  int w = 0, h = 0;
  bool opaque = false;                ///< every texel fully opaque
  bool white = false;                 ///< every texel white at some alpha: its alpha alone says what it shows
  uint64_t drawnIn = 0;               ///< the last finish that drew it
  bool drawnTheFinishBefore = false;  ///< drawn in the finish before that one too (shown on)
  /// Where it may show when turned; made when it is first drawn turned.
  std::optional<PictureOutline> outline;
};

struct PixmanRenderer::KeptSamples {
  uint64_t key = 0;
  int texture = 0;
  std::vector<Vertex> vs;  ///< where the picture lies (its colours aside)
  std::vector<int> idx;
  PixelRect box;   ///< the pixels whose samples it holds
  int stride = 0;  ///< bytes a row
  /// `stride` bytes a row; only rows marked sampled hold anything (the memory is not cleared)
  std::unique_ptr<uint32_t[]> samples;
  size_t words = 0;              ///< room in `samples`, 4 bytes each
  std::vector<uint8_t> sampled;  ///< a row's samples were taken (by whichever band drew it)
  uint64_t lastDrawn = 0;        ///< the finish that last drew it
  bool once = false;             ///< kept at first sight and not drawn in that place since
  bool at(int texture, const std::vector<Vertex>& v, const std::vector<int>& i) const;
};

/// One band of rows of the output and what drawing it needs of its own: pixman images carry the
/// transform and filter of the draw at hand, so every band has its own of each picture.
struct PixmanRenderer::Painter {
  Painter(pixman_image_t* output, pixman_image_t* layer);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;
  /// Its image of texture `id`, made on first use.
  pixman_image_t* image(int id, Texture& t);
  /// Drops its image of texture `id`, or of every texture when 0.
  void forget(int id = 0);
  pixman_image_t* out = nullptr;
  pixman_image_t* layer = nullptr;  ///< null while the renderer has none
  std::unordered_map<int, pixman_image_t*> images;
  std::vector<uint8_t> mask;      ///< coverage of the draw at hand
  std::vector<uint32_t> scratch;  ///< a tinted picture of the draw at hand
  std::vector<uint32_t> picture;  ///< the picture of the draw at hand as it falls on the screen
  int y0 = 0, y1 = 0;
};

namespace {

using Texture = PixmanRenderer::Texture;

/// Owns a pixman image for the length of a draw.
struct Image {
  pixman_image_t* p = nullptr;
  Image() = default;
  explicit Image(pixman_image_t* i) : p(i) {}
  Image(Image&& o) noexcept : p(std::exchange(o.p, nullptr)) {}
  Image(const Image&) = delete;
  Image& operator=(Image&& o) noexcept {
    std::swap(p, o.p);
    return *this;
  }
  ~Image() {
    if (p) pixman_image_unref(p);
  }
};

uint16_t to16(double f) {
  return static_cast<uint16_t>(std::clamp(f, 0.0, 1.0) * 65535.0 + 0.5);
}

/// A solid colour, premultiplied as pixman takes it.
pixman_color_t premultiplied(double r, double g, double b, double a) {
  a = std::clamp(a, 0.0, 1.0);
  return {to16(r * a), to16(g * a), to16(b * a), to16(a)};
}

bool flatColour(const std::vector<Vertex>& vs) {
  for (const Vertex& v : vs)
    if (v.r != vs[0].r || v.g != vs[0].g || v.b != vs[0].b || v.a != vs[0].a) return false;
  return true;
}

/// A value that varies linearly over the screen, fitted through a triangle's corners.
struct Plane {
  double at0 = 0, dx = 0, dy = 0;
  double at(double x, double y) const { return at0 + dx * x + dy * y; }
};

/// The first triangle of the draw that has an area.
const int* firstTriangle(const std::vector<Vertex>& vs, const std::vector<int>& idx) {
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const Vertex &a = vs[idx[t]], &b = vs[idx[t + 1]], &c = vs[idx[t + 2]];
    double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) > 1e-6) return &idx[t];
  }
  return nullptr;
}

Plane fit(const std::vector<Vertex>& vs, const int* tri, double (*value)(const Vertex&)) {
  const Vertex &a = vs[tri[0]], &b = vs[tri[1]], &c = vs[tri[2]];
  double x1 = b.x - a.x, y1 = b.y - a.y, x2 = c.x - a.x, y2 = c.y - a.y;
  double det = x1 * y2 - x2 * y1;
  double f0 = value(a), f1 = value(b) - f0, f2 = value(c) - f0;
  double dx = (f1 * y2 - f2 * y1) / det, dy = (x1 * f2 - x2 * f1) / det;
  return {f0 - dx * a.x - dy * a.y, dx, dy};
}

/// Colours that vary over the draw, as a linear gradient along the direction in which they vary
/// most (shapes fill from one colour to another along one axis, so that is where all vary).
pixman_image_t* gradient(const std::vector<Vertex>& vs, const int* tri) {
  Plane ch[4] = {fit(vs, tri, [](const Vertex& v) { return double(v.r); }),
                 fit(vs, tri, [](const Vertex& v) { return double(v.g); }),
                 fit(vs, tri, [](const Vertex& v) { return double(v.b); }),
                 fit(vs, tri, [](const Vertex& v) { return double(v.a); })};
  const Plane* most = &ch[0];
  for (const Plane& p : ch)
    if (std::hypot(p.dx, p.dy) > std::hypot(most->dx, most->dy)) most = &p;
  double len = std::hypot(most->dx, most->dy);
  double gx = most->dx / len, gy = most->dy / len;
  double lo = 1e300, hi = -1e300;
  for (const Vertex& v : vs) lo = std::min(lo, v.x * gx + v.y * gy), hi = std::max(hi, v.x * gx + v.y * gy);
  if (hi - lo < 1e-3) hi = lo + 1e-3;
  double p0x = gx * lo, p0y = gy * lo, p1x = gx * hi, p1y = gy * hi;
  pixman_point_fixed_t from{pixman_double_to_fixed(p0x), pixman_double_to_fixed(p0y)},
      to{pixman_double_to_fixed(p1x), pixman_double_to_fixed(p1y)};
  auto colourAt = [&](double x, double y) {
    return pixman_color_t{to16(ch[0].at(x, y)), to16(ch[1].at(x, y)), to16(ch[2].at(x, y)),
                          to16(ch[3].at(x, y))};
  };
  pixman_gradient_stop_t stops[2] = {{0, colourAt(p0x, p0y)}, {pixman_int_to_fixed(1), colourAt(p1x, p1y)}};
  pixman_image_t* g = pixman_image_create_linear_gradient(&from, &to, stops, 2);
  if (g) pixman_image_set_repeat(g, PIXMAN_REPEAT_PAD);
  return g;
}

/// The affine map from screen pixels to the texels of a w x h texture that the draw's texture
/// coordinates describe; false when the draw has no area.
bool texelMap(const std::vector<Vertex>& vs, const int* tri, int w, int h, pixman_f_transform_t& m) {
  Plane u = fit(vs, tri, [](const Vertex& v) { return double(v.u); });
  Plane v = fit(vs, tri, [](const Vertex& vx) { return double(vx.v); });
  pixman_f_transform_init_identity(&m);
  m.m[0][0] = u.dx * w, m.m[0][1] = u.dy * w, m.m[0][2] = u.at0 * w;
  m.m[1][0] = v.dx * h, m.m[1][1] = v.dy * h, m.m[1][2] = v.at0 * h;
  for (const auto& row : m.m)
    for (double f : row)
      if (!std::isfinite(f)) return false;
  return true;
}

/// How many pixels one texel spans at most, either way.
double texelSpan(const pixman_f_transform_t& m) {
  double a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
  double det = a * d - b * c;
  if (det == 0) return 1e9;
  return std::max(std::hypot(d, c), std::hypot(b, a)) / std::abs(det);
}

/// A whole picture on a polygon (its vertices in order, as a fan), or what is left of one cut to
/// the screen or a clip: every side lies on the picture's border or is an upright cut on whole
/// pixels. Beyond its border a picture that is not repeated is transparent, so it needs no
/// outline of its own.
bool wholePicture(const std::vector<Vertex>& vs, const std::vector<int>& idx) {
  const size_t n = vs.size();
  if (n < 3 || idx.size() != 3 * (n - 2)) return false;
  for (size_t t = 0; t < n - 2; ++t)
    if (idx[3 * t] != 0 || idx[3 * t + 1] != static_cast<int>(t + 1) ||
        idx[3 * t + 2] != static_cast<int>(t + 2))
      return false;
  auto border = [](float f) { return f == 0 || f == 1; };
  auto whole = [](float f) { return f == std::floor(f); };
  for (size_t i = 0; i < n; ++i) {
    const Vertex &a = vs[i], &b = vs[(i + 1) % n];
    if (a.u < 0 || a.u > 1 || a.v < 0 || a.v > 1) return false;
    bool onBorder = (a.u == b.u && border(a.u)) || (a.v == b.v && border(a.v));
    bool cut = (a.x == b.x && whole(a.x)) || (a.y == b.y && whole(a.y));
    if (!onBorder && !cut) return false;
  }
  return true;
}

/// The pixels a turned draw may change, `band` rows a box: on each row, from the leftmost to the rightmost
/// point of its triangles there and a pixel beyond each (smooth edges), within x0..x1. A turned
/// picture's box is mostly empty; its rows are not.
std::vector<pixman_box32_t> rowSpans(const std::vector<Vertex>& vs, const std::vector<int>& idx, int x0,
                                     int y0, int x1, int y1, int band) {
  const int h = y1 - y0;
  std::vector<double> lo(static_cast<size_t>(h), 1e300), hi(static_cast<size_t>(h), -1e300);
  auto edge = [&](const Vertex& p, const Vertex& q) {
    const Vertex *a = &p, *b = &q;
    if (a->y > b->y) std::swap(a, b);
    int first = std::max(y0, static_cast<int>(std::floor(a->y))),
        last = std::min(y1 - 1, static_cast<int>(std::floor(b->y)));
    double dy = b->y - a->y, slope = dy > 0 ? (b->x - a->x) / dy : 0;
    for (int r = first; r <= last; ++r) {
      double t0 = std::clamp<double>(r, a->y, b->y), t1 = std::clamp<double>(r + 1, a->y, b->y);
      double xa = a->x + (t0 - a->y) * slope, xb = dy > 0 ? a->x + (t1 - a->y) * slope : b->x;
      size_t i = static_cast<size_t>(r - y0);
      lo[i] = std::min({lo[i], xa, xb}), hi[i] = std::max({hi[i], xa, xb});
    }
  };
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const Vertex &a = vs[idx[t]], &b = vs[idx[t + 1]], &c = vs[idx[t + 2]];
    edge(a, b), edge(b, c), edge(c, a);
  }
  const int kBand = band;
  std::vector<pixman_box32_t> boxes;
  for (int r = 0; r < h; r += kBand) {
    double l = 1e300, u = -1e300;
    for (int k = r; k < std::min(h, r + kBand); ++k) l = std::min(l, lo[k]), u = std::max(u, hi[k]);
    if (l > u) continue;
    int from = std::max(x0, static_cast<int>(std::floor(l)) - 1),
        to = std::min(x1, static_cast<int>(std::ceil(u)) + 1);
    if (from < to) boxes.push_back({from, y0 + r, to, y0 + std::min(h, r + kBand)});
  }
  return boxes;
}

/// The pixels whose centres lie in [lo, hi).
void centresWithin(double lo, double hi, int& from, int& to) {
  from = static_cast<int>(std::ceil(lo - 0.5)), to = static_cast<int>(std::ceil(hi - 0.5));
}

std::unique_ptr<Texture> textureFrom(int w, int h, std::vector<uint32_t> argb) {
  auto t = std::make_unique<Texture>();
  t->w = w, t->h = h;
  t->opaque = true, t->white = true;
  for (uint32_t& p : argb) {
    uint32_t a = p >> 24;
    if (a != 255) t->opaque = false;
    uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    if (a && (r != 255 || g != 255 || b != 255)) t->white = false;
    if (a != 255) {
      auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
      p = a << 24 | pm(r) << 16 | pm(g) << 8 | pm(b);
    }
  }
  t->bits = std::move(argb);
  return t;
}

/// A picture file's texture, whichever thread loads it; null (and `why`) when it cannot be read.
std::unique_ptr<Texture> textureOfFile(const std::string& path, std::string& why,
                                       const std::atomic<bool>* stop = nullptr) {
  auto picture = readPictureFile(path, {}, why, stop);
  return picture ? textureFrom(picture->width, picture->height, std::move(picture->argb)) : nullptr;
}

}  // namespace

namespace {

/// The most memory pictures kept as they fall on the screen may take (a screen's worth of webs at
/// 1920 x 1080).
constexpr size_t kKeptBytes = size_t{64} << 20;
/// Finishes after which samples nobody drew are given up (a second at 60 frames a second).
constexpr uint64_t kKeptFinishes = 60;
/// A picture drawn again in the same place within this many finishes has its samples kept (a
/// fifth of a second: a light flickering every few frames, but not a slide played again, whose
/// pictures pass through a place once each time and would only churn the kept memory).
constexpr uint64_t kSeenAgainFinishes = 12;
/// A picture over at least 1 / kFirstSightShare of the screen is kept from its first draw.
constexpr long kFirstSightShare = 8;

/// A picture's place: its texture, positions, texture coordinates and triangles.
uint64_t placeKey(int texture, const std::vector<Vertex>& vs, const std::vector<int>& idx) {
  uint64_t h = 1469598103934665603ull ^ static_cast<uint64_t>(texture);
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  for (const Vertex& v : vs) {
    uint32_t f[4];
    std::memcpy(&f[0], &v.x, 4), std::memcpy(&f[1], &v.y, 4), std::memcpy(&f[2], &v.u, 4),
        std::memcpy(&f[3], &v.v, 4);
    mix(uint64_t(f[0]) << 32 | f[1]), mix(uint64_t(f[2]) << 32 | f[3]);
  }
  for (int i : idx) mix(static_cast<uint64_t>(i));
  return h;
}

}  // namespace

bool PixmanRenderer::KeptSamples::at(int tex, const std::vector<Vertex>& v, const std::vector<int>& i) const {
  if (tex != texture || v.size() != vs.size() || i != idx) return false;
  for (size_t k = 0; k < v.size(); ++k)
    if (v[k].x != vs[k].x || v[k].y != vs[k].y || v[k].u != vs[k].u || v[k].v != vs[k].v) return false;
  return true;
}

PixmanRenderer::PixmanRenderer() : pool_(std::min(usableCores(), 8) - 1) {}

std::unique_ptr<PixmanRenderer> PixmanRenderer::offscreen(int w, int h) {
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return nullptr;
  std::unique_ptr<PixmanRenderer> r(new PixmanRenderer());
  r->own_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0xff000000u);
  if (!r->wrap(r->own_.data(), w, h, w * 4, false)) return nullptr;
  return r;
}

bool PixmanRenderer::setPixelSize(int w, int h) {
  if (window_ || w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  if (w == width_ && h == height_) return true;
  finish();
  std::vector<uint32_t> pixels;
  try {
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0xff000000u);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The output lets go of the old pixels before they are freed.
  if (!wrap(pixels.data(), w, h, w * 4, false)) return false;
  own_ = std::move(pixels);
  return true;
}

std::unique_ptr<PixmanRenderer> PixmanRenderer::onWindow(SDL_Window* window) {
  std::unique_ptr<PixmanRenderer> r(new PixmanRenderer());
  r->window_ = window;
  if (!r->followWindow()) return nullptr;
  return r;
}

bool PixmanRenderer::followWindow() {
  if (!window_) return false;
  finish();
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (!s) return false;
  if (s == surface_ && s->w == width_ && s->h == height_) return false;
  const SDL_PixelFormat* f = s->format;
  bool rgb = f->Rmask == 0xff0000 && f->Gmask == 0xff00 && f->Bmask == 0xff;
  bool bgr = f->Rmask == 0xff && f->Gmask == 0xff00 && f->Bmask == 0xff0000;
  if (f->BytesPerPixel != 4 || !(rgb || bgr)) {
    SDL_Log("the window's surface holds %s pixels, which are not drawn here",
            SDL_GetPixelFormatName(f->format));
    // The pixels drawn into so far belonged to the surface this one replaced.
    if (out_) pixman_image_unref(out_);
    out_ = nullptr, surface_ = nullptr, width_ = height_ = 0;
    painters_.clear();
    return false;
  }
  surface_ = s;
  return wrap(s->pixels, s->w, s->h, s->pitch, bgr);
}

bool PixmanRenderer::wrap(void* bits, int w, int h, int stride, bool bgr) {
  opCount_ = 0;
  painters_.clear();
  // The kept layer has the output's size and pixels: it is made again when next drawn into.
  if (layer_) pixman_image_unref(layer_);
  layer_ = nullptr, intoLayer_ = false;
  layerBits_.clear();
  kept_.clear(), keptBytes_ = 0;
  if (out_) pixman_image_unref(out_);
  out_ = pixman_image_create_bits(bgr ? PIXMAN_x8b8g8r8 : PIXMAN_x8r8g8b8, w, h, static_cast<uint32_t*>(bits),
                                  stride);
  width_ = out_ ? w : 0, height_ = out_ ? h : 0, bgr_ = bgr;
  clip_.reset();
  touch(0, 0, width_, height_);
  return out_ != nullptr;
}

PixmanRenderer::~PixmanRenderer() {
  loads_.reset();
  painters_.clear();
  textures_.clear();
  if (layer_) pixman_image_unref(layer_);
  if (out_) pixman_image_unref(out_);
}

int PixmanRenderer::addTexture(std::unique_ptr<Texture> t) {
  if (!t) return 0;
  int id = next_++;
  textures_[id] = std::move(t);
  return id;
}

int PixmanRenderer::imageTexture(const std::string& path, std::string& why) {
  if (auto it = byPath_.find(path); it != byPath_.end()) {
    if (!it->second) why = "it did not load before";
    return it->second;
  }
  int id = 0;
  if (auto loaded = loads_ ? loads_->take(path) : std::nullopt) {
    id = addTexture(std::move(loaded->value));
    why = loaded->why;
  } else {
    id = addTexture(textureOfFile(path, why));
  }
  byPath_[path] = id;
  return id;
}

void PixmanRenderer::prepareImage(const std::string& path) {
  if (byPath_.count(path)) return;
  if (!loads_)
    loads_ = std::make_unique<BackgroundLoads<std::unique_ptr<Texture>>>(
        [](const std::string& file, std::string& why, const std::atomic<bool>& stop) {
          return textureOfFile(file, why, &stop);
        });
  loads_->prepare(path);
}

int PixmanRenderer::rasterTexture(const Raster& r) {
  if (r.width <= 0 || r.height <= 0 || r.rgba.size() < static_cast<size_t>(r.width) * r.height * 4) return 0;
  std::vector<uint32_t> argb(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
  const uint8_t* p = r.rgba.data();
  for (uint32_t& px : argb)
    px = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2], p += 4;
  return addTexture(textureFrom(r.width, r.height, std::move(argb)));
}

void PixmanRenderer::releaseTexture(int id) {
  if (!textures_.count(id)) return;
  finish();
  for (auto& p : painters_) p->forget(id);
  std::erase_if(kept_, [&](const std::unique_ptr<KeptSamples>& k) {
    if (k->texture == id) keptBytes_ -= k->words * 4;
    return k->texture == id;
  });
  textures_.erase(id);
  for (auto p = byPath_.begin(); p != byPath_.end(); ++p)
    if (p->second == id) {
      byPath_.erase(p);
      break;
    }
}

bool PixmanRenderer::isOpaque(int texture) const {
  auto it = textures_.find(texture);
  return it != textures_.end() && it->second->opaque;
}

void PixmanRenderer::touch(int x0, int y0, int x1, int y1) {
  // Kept as a few rectangles: a frame that redraws two small corners shows two small corners.
  constexpr size_t kMaxRects = 8;
  SDL_Rect add{x0, y0, x1 - x0, y1 - y0};
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < touched_.size(); ++i)
      if (SDL_HasIntersection(&touched_[i], &add)) {
        SDL_UnionRect(&touched_[i], &add, &add);
        touched_.erase(touched_.begin() + static_cast<long>(i));
        merged = true;
        break;
      }
  }
  touched_.push_back(add);
  if (touched_.size() > kMaxRects) {
    SDL_Rect all = touched_[0];
    for (const SDL_Rect& r : touched_) SDL_UnionRect(&all, &r, &all);
    touched_.assign(1, all);
  }
}

void PixmanRenderer::clear(float r, float g, float b) {
  finish();
  if (window_) followWindow();
  drawCalls_ = 0;
  clip_.reset();
  intoLayer_ = false;
  if (!out_) return;
  Op& op = nextOp();
  op.clear = true, op.rgb[0] = r, op.rgb[1] = g, op.rgb[2] = b;
  op.box = {0, 0, width_, height_};
  touch(0, 0, width_, height_);
}

void PixmanRenderer::setClip(std::optional<PixelRect> clip) {
  clip_ = clip;
}

PixmanRenderer::Op& PixmanRenderer::nextOp() {
  if (opCount_ == ops_.size()) ops_.emplace_back();
  Op& op = ops_[opCount_++];
  op.clear = false, op.texture = 0, op.copy = false, op.intoLayer = false, op.cost = 1;
  return op;
}

void PixmanRenderer::drawIntoLayer(bool layer) {
  if (layer && !layer_ && out_) {
    // Painters made before hold no image of it.
    finish();
    painters_.clear();
    layerBits_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0xff000000u);
    layer_ = pixman_image_create_bits(pixman_image_get_format(out_), width_, height_, layerBits_.data(),
                                      width_ * 4);
  }
  intoLayer_ = layer && layer_;
}

void PixmanRenderer::copyLayer(const PixelRect& r) {
  if (!out_ || !layer_) return;
  int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  int x1 = std::min(r.x + r.w, width_), y1 = std::min(r.y + r.h, height_);
  if (clip_)
    x0 = std::max(x0, clip_->x), y0 = std::max(y0, clip_->y), x1 = std::min(x1, clip_->x + clip_->w),
    y1 = std::min(y1, clip_->y + clip_->h);
  if (x1 <= x0 || y1 <= y0) return;
  touch(x0, y0, x1, y1);
  Op& op = nextOp();
  op.copy = true;
  op.box = {x0, y0, x1 - x0, y1 - y0};
}

void PixmanRenderer::drawTriangles(int texture, const std::vector<Vertex>& vs, const std::vector<int>& idx) {
  if (!out_ || vs.empty() || idx.size() < 3) return;
  for (int i : idx)
    if (i < 0 || static_cast<size_t>(i) >= vs.size()) return;
  if (texture && !textures_.count(texture)) return;
  if (!firstTriangle(vs, idx)) return;
  // The pixels the draw may touch: the vertices' box and a pixel round it for smooth edges (an
  // upright rectangle: the pixels whose centres it holds), cut to the output and the clip.
  float fx0 = vs[0].x, fy0 = vs[0].y, fx1 = fx0, fy1 = fy0;
  for (const Vertex& v : vs)
    fx0 = std::min(fx0, v.x), fy0 = std::min(fy0, v.y), fx1 = std::max(fx1, v.x), fy1 = std::max(fy1, v.y);
  if (!std::isfinite(fx0) || !std::isfinite(fy0) || !std::isfinite(fx1) || !std::isfinite(fy1)) return;
  int x0 = 0, y0 = 0, x1 = width_, y1 = height_;
  if (clip_)
    x0 = std::max(x0, clip_->x), y0 = std::max(y0, clip_->y), x1 = std::min(x1, clip_->x + clip_->w),
    y1 = std::min(y1, clip_->y + clip_->h);
  const bool upright = isUprightQuad(vs, idx);
  if (upright) {
    int cx0, cx1, cy0, cy1;
    centresWithin(fx0, fx1, cx0, cx1), centresWithin(fy0, fy1, cy0, cy1);
    x0 = std::max(x0, cx0), y0 = std::max(y0, cy0), x1 = std::min(x1, cx1), y1 = std::min(y1, cy1);
  } else {
    x0 = std::max<double>(x0, std::floor(fx0) - 1), y0 = std::max<double>(y0, std::floor(fy0) - 1);
    x1 = std::min<double>(x1, std::ceil(fx1) + 1), y1 = std::min<double>(y1, std::ceil(fy1) + 1);
  }
  if (x1 <= x0 || y1 <= y0) return;
  int wx0 = std::max<double>(0, std::floor(fx0) - 1), wy0 = std::max<double>(0, std::floor(fy0) - 1);
  int wx1 = std::min<double>(width_, std::ceil(fx1) + 1), wy1 = std::min<double>(height_, std::ceil(fy1) + 1);
  if (upright) {
    int cx0, cx1, cy0, cy1;
    centresWithin(fx0, fx1, cx0, cx1), centresWithin(fy0, fy1, cy0, cy1);
    wx0 = std::max(0, cx0), wy0 = std::max(0, cy0), wx1 = std::min(width_, cx1), wy1 = std::min(height_, cy1);
  }
  drawCalls_++;
  if (!intoLayer_) touch(x0, y0, x1, y1);
  Op& op = nextOp();
  op.intoLayer = intoLayer_;
  // Rough work a pixel: a fill, a picture, a turned picture or smooth shape.
  op.cost = !upright ? 6 : texture ? 3 : 2;
  if (!upright && texture) {
    // A turned picture drawn by drawTurned() costs only within its outline (made here, before
    // the bands that read it).
    Texture& t = *textures_.at(texture);
    if (!t.outline) t.outline = outlineOf(t.bits.data(), t.w, t.h);
    pixman_f_transform_t map;
    if (outlines_ && texelMap(vs, firstTriangle(vs, idx), t.w, t.h, map) && texelSpan(map) <= 2 &&
        wholePicture(vs, idx))
      op.cost = std::clamp(static_cast<int>(std::lround(6 * t.outline->area / (double(t.w) * t.h))), 1, 6);
  }
  op.texture = texture;
  op.vs = vs, op.idx = idx;
  op.box = {x0, y0, x1 - x0, y1 - y0};
  op.upright = upright, op.whole = {wx0, wy0, wx1 - wx0, wy1 - wy0}, op.kept = nullptr;
}

void PixmanRenderer::keepSamples() {
  ++finishes_;
  // Places nobody drew for a while are forgotten.
  if (finishes_ % kKeptFinishes == 0)
    std::erase_if(seen_, [&](const auto& e) { return e.second + kKeptFinishes < finishes_; });
  for (size_t i = 0; i < opCount_; ++i) {
    Op& op = ops_[i];
    if (!op.texture || op.clear || op.copy) continue;
    Texture& tex = *textures_.at(op.texture);
    if (tex.drawnIn != finishes_)
      tex.drawnTheFinishBefore = tex.drawnIn + 1 == finishes_, tex.drawnIn = finishes_;
    pixman_f_transform_t map;
    if (!texelMap(op.vs, firstTriangle(op.vs, op.idx), tex.w, tex.h, map)) continue;
    // As paint() draws them: upright pictures whose texels fall on pixels are copied (a white
    // one's alpha is kept: it is blended in a colour), and turned ones other than whole pictures
    // at most twice their size are drawn through outlines.
    if (op.upright ? !tex.white && texelsOnPixels(op.vs, op.idx, tex.w, tex.h)
                   : texelSpan(map) > 2 || !wholePicture(op.vs, op.idx))
      continue;
    // A white picture keeps its alpha alone, 8 bits a pixel.
    const int stride = op.upright && tex.white ? (op.whole.w + 3) & ~3 : op.whole.w * 4;
    const uint64_t key = placeKey(op.texture, op.vs, op.idx);
    for (auto& k : kept_)
      if (k->key == key && k->at(op.texture, op.vs, op.idx)) op.kept = k.get(), k->once = false;
    // Drawn in the same place a moment ago (a light flickering every few frames), or appearing
    // (not drawn the finish before, elsewhere) large enough that sampling it twice in a row
    // would cost (a panel opening over a changing screen, drawn again the next frame): worth
    // keeping. A picture moving frame after frame (a slide) is not.
    auto last = seen_.find(key);
    const bool again = last != seen_.end() && last->second + kSeenAgainFinishes >= finishes_;
    const long area = static_cast<long>(op.whole.w) * op.whole.h;
    const bool appearing =
        !tex.drawnTheFinishBefore && area * kFirstSightShare >= static_cast<long>(width_) * height_;
    if (!op.kept && (again || appearing)) {
      const size_t words = (static_cast<size_t>(stride) * static_cast<size_t>(op.whole.h) + 3) / 4;
      op.kept = keep(words);
      if (op.kept) {
        KeptSamples& k = *op.kept;
        k.key = key, k.texture = op.texture, k.vs = op.vs, k.idx = op.idx, k.box = op.whole;
        k.stride = stride;
        k.sampled.assign(static_cast<size_t>(op.whole.h), 0);
        k.once = !again;
      }
    }
    seen_[key] = finishes_;
    if (op.kept) op.kept->lastDrawn = finishes_;
  }
  // Pictures kept at first sight and not drawn again soon go sooner.
  std::erase_if(kept_, [&](const std::unique_ptr<KeptSamples>& k) {
    if (k->lastDrawn + (k->once ? kSeenAgainFinishes : kKeptFinishes) >= finishes_) return false;
    keptBytes_ -= k->words * 4;
    return true;
  });
}

PixmanRenderer::KeptSamples* PixmanRenderer::keep(size_t words) {
  std::sort(kept_.begin(), kept_.end(),
            [](const auto& a, const auto& b) { return a->lastDrawn > b->lastDrawn; });
  while (!kept_.empty() && keptBytes_ + words * 4 > kKeptBytes && kept_.back()->lastDrawn < finishes_)
    keptBytes_ -= kept_.back()->words * 4, kept_.pop_back();
  if (keptBytes_ + words * 4 > kKeptBytes) return nullptr;
  auto k = std::make_unique<KeptSamples>();
  // Not cleared: only rows marked sampled are read, each written whole first.
  k->samples.reset(new uint32_t[words]);
  k->words = words;
  keptBytes_ += words * 4;
  kept_.push_back(std::move(k));
  return kept_.back().get();
}

void PixmanRenderer::finish() {
  if (!opCount_ || !out_) {
    opCount_ = 0;
    return;
  }
  // Rows in bands, each about as much work as the next (a frame's changes may all lie in a few
  // rows), a few more bands than threads when there is enough to share: a thread that starts late
  // leaves its bands to the others.
  long area = 0, total = 0;
  rowCost_.assign(static_cast<size_t>(height_) + 1, 0);
  for (size_t i = 0; i < opCount_; ++i) {
    const Op& op = ops_[i];
    const long row = static_cast<long>(op.cost) * op.box.w;
    area += static_cast<long>(op.box.w) * op.box.h, total += row * op.box.h;
    rowCost_[static_cast<size_t>(op.box.y)] += row, rowCost_[static_cast<size_t>(op.box.y + op.box.h)] -= row;
  }
  keepSamples();
  constexpr long kShared = 150000;
  constexpr int kBandsAThread = 4;
  const int bands = area < kShared || pool_.width() == 1
                        ? 1
                        : std::min(pool_.width() * kBandsAThread, std::max(1, height_ / 16));
  bandEnds_.assign(static_cast<size_t>(bands), height_);
  long perRow = 0, done = 0;
  for (int y = 0, b = 0; y < height_ && b < bands - 1; ++y) {
    perRow += rowCost_[static_cast<size_t>(y)], done += perRow;
    while (b < bands - 1 && done * bands >= total * (b + 1)) bandEnds_[static_cast<size_t>(b++)] = y + 1;
  }
  const int painters = std::min(bands, pool_.width());
  while (static_cast<int>(painters_.size()) < painters)
    painters_.push_back(std::make_unique<Painter>(out_, layer_));
  pool_.run(bands, [&](int band, int worker) {
    Painter& p = *painters_[static_cast<size_t>(worker)];
    p.y0 = band ? bandEnds_[static_cast<size_t>(band - 1)] : 0, p.y1 = bandEnds_[static_cast<size_t>(band)];
    for (size_t i = 0; i < opCount_; ++i) {
      if (i + 1 < opCount_ && coversCopy(ops_[i + 1], ops_[i])) {
        paintFilledCopy(p, ops_[i], ops_[i + 1]);
        ++i;
        continue;
      }
      paint(p, ops_[i]);
    }
  });
  opCount_ = 0;
}

namespace {

/// Another pixman image of the same pixels: each band sets clips of its own.
pixman_image_t* sameBits(pixman_image_t* of) {
  if (!of) return nullptr;
  return pixman_image_create_bits(pixman_image_get_format(of), pixman_image_get_width(of),
                                  pixman_image_get_height(of), pixman_image_get_data(of),
                                  pixman_image_get_stride(of));
}

}  // namespace

PixmanRenderer::Painter::Painter(pixman_image_t* output, pixman_image_t* kept)
    : out(sameBits(output)), layer(sameBits(kept)) {}

PixmanRenderer::Painter::~Painter() {
  forget();
  if (out) pixman_image_unref(out);
  if (layer) pixman_image_unref(layer);
}

void PixmanRenderer::Painter::forget(int id) {
  for (auto it = images.begin(); it != images.end();)
    if (id == 0 || it->first == id) {
      pixman_image_unref(it->second);
      it = images.erase(it);
    } else {
      ++it;
    }
}

pixman_image_t* PixmanRenderer::Painter::image(int id, Texture& t) {
  auto [it, fresh] = images.try_emplace(id, nullptr);
  if (fresh)
    it->second = pixman_image_create_bits(t.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, t.w, t.h,
                                          t.bits.data(), t.w * 4);
  return it->second;
}

namespace {

/// The colour a draw is drawn in: its corners' (all alike, or graded for a plain shape), and for
/// a picture that is not white one colour for the whole draw, the mean of its corners.
struct DrawColour {
  double r, g, b, a;
};

DrawColour drawColour(const std::vector<Vertex>& vs, bool meanOfCorners) {
  DrawColour c{vs[0].r, vs[0].g, vs[0].b, vs[0].a};
  if (!meanOfCorners) return c;
  c = {0, 0, 0, 0};
  for (const Vertex& v : vs) c.r += v.r, c.g += v.g, c.b += v.b, c.a += v.a;
  const double n = static_cast<double>(vs.size());
  return {c.r / n, c.g / n, c.b / n, c.a / n};
}

/// The coverage of the draw's triangles over the pixels of `r`, in `bytes` (8 bits a pixel).
Image outlineMask(std::vector<uint8_t>& bytes, const std::vector<Vertex>& vs, const std::vector<int>& idx,
                  const PixelRect& r) {
  const size_t stride = (static_cast<size_t>(r.w) + 3) & ~size_t{3};
  bytes.assign(stride * static_cast<size_t>(r.h), 0);
  Image mask(pixman_image_create_bits(PIXMAN_a8, r.w, r.h, reinterpret_cast<uint32_t*>(bytes.data()),
                                      static_cast<int>(stride)));
  if (!mask.p) return mask;
  std::vector<pixman_triangle_t> tris;
  tris.reserve(idx.size() / 3);
  auto pt = [&](int i) {
    return pixman_point_fixed_t{pixman_double_to_fixed(vs[i].x), pixman_double_to_fixed(vs[i].y)};
  };
  for (size_t t = 0; t + 2 < idx.size(); t += 3) tris.push_back({pt(idx[t]), pt(idx[t + 1]), pt(idx[t + 2])});
  pixman_add_triangles(mask.p, -r.x, -r.y, static_cast<int>(tris.size()), tris.data());
  return mask;
}

/// An image and where the draw's first pixel lies in it.
struct Placed {
  pixman_image_t* image = nullptr;
  int x = 0, y = 0;
};

/// A scaled upright picture (or a white one) as it falls on the pixels of `r` (its alpha alone
/// for a white one): from its kept samples, taking the rows of them not yet taken, or sampled into
/// `scratch`. Drawing it from either gives the same pixels. `owned` keeps the image it is in.
bool pictureOnScreen(pixman_image_t* texImage, bool white, bool opaque, PixmanRenderer::KeptSamples* kept,
                     std::vector<uint32_t>& scratch, const PixelRect& r, Placed& out, Image& owned);

/// What a draw composites over the output: its source and what it goes through, each placed,
/// and the images made for them.
struct Source {
  Placed src, through;
  Image alpha, tinted;
};

/// The source of a plain draw (its colour, through its outline when it has one), of a white
/// picture (its colour through the picture), of a picture in its own colours (faded by its
/// alpha) or of a tinted one (drawn aside into `scratch`, the picture's colours times the tint).
bool sourceOf(const PixmanRenderer::Texture* tex, pixman_image_t* texImage, const DrawColour& c,
              pixman_image_t* colour, pixman_image_t* mask, const Placed& pic, std::vector<uint32_t>& scratch,
              const PixelRect& r, Source& out);

}  // namespace

void PixmanRenderer::paint(Painter& p, const Op& op) {
  const int x0 = op.box.x, x1 = op.box.x + op.box.w;
  const int y0 = std::max(op.box.y, p.y0), y1 = std::min(op.box.y + op.box.h, p.y1);
  pixman_image_t* dst = op.intoLayer ? p.layer : p.out;
  if (y1 <= y0 || !dst) return;
  const int w = x1 - x0, h = y1 - y0;
  const PixelRect area{x0, y0, w, h};
  if (op.copy) {
    if (p.layer) pixman_image_composite32(PIXMAN_OP_SRC, p.layer, nullptr, p.out, x0, y0, 0, 0, x0, y0, w, h);
    return;
  }
  if (op.clear) {
    pixman_color_t c = premultiplied(op.rgb[0], op.rgb[1], op.rgb[2], 1);
    pixman_rectangle16_t all{static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<uint16_t>(w),
                             static_cast<uint16_t>(h)};
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, p.out, &c, 1, &all);
    return;
  }
  const std::vector<Vertex>& vs = op.vs;
  const std::vector<int>& idx = op.idx;
  Texture* tex = nullptr;
  pixman_image_t* texImage = nullptr;
  if (op.texture) {
    auto it = textures_.find(op.texture);
    if (it == textures_.end()) return;
    tex = it->second.get();
    texImage = p.image(op.texture, *tex);
    if (!texImage) return;
  }
  const int* tri = firstTriangle(vs, idx);
  const bool upright = isUprightQuad(vs, idx);
  const bool flat = flatColour(vs);
  const DrawColour c = drawColour(vs, !flat && tex && !tex->white);

  // What is drawn (the source), what it is drawn through (the mask), and whether the draw's own
  // outline must be a mask too (anything but an upright rectangle and a whole picture turned at
  // a scale whose texels fade out within the pixel round it).
  Image colour;  // a plain or graded colour, when there is one
  if (!tex || tex->white) {
    pixman_color_t pc = premultiplied(c.r, c.g, c.b, c.a);
    colour = Image(flat ? pixman_image_create_solid_fill(&pc) : gradient(vs, tri));
  }
  bool nearest = false;
  if (tex) {
    pixman_f_transform_t map;
    if (!texelMap(vs, tri, tex->w, tex->h, map)) return;
    if (!upright && texelSpan(map) <= 2 && wholePicture(vs, idx)) {
      drawTurned(dst, *tex, map, vs, idx, area, c.r, c.g, c.b, c.a, op.kept);
      return;
    }
    pixman_transform_t fixed;
    if (!pixman_transform_from_pixman_f_transform(&fixed, &map)) return;
    pixman_image_set_transform(texImage, &fixed);
    nearest = texelsOnPixels(vs, idx, tex->w, tex->h);
    pixman_image_set_filter(texImage, nearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(texImage, PIXMAN_REPEAT_PAD);
  }
  if (!tex && !colour.p) return;

  Image mask;
  if (!upright) {
    mask = outlineMask(p.mask, vs, idx, area);
    if (!mask.p) return;
  }
  Placed pic{texImage, x0, y0};
  Image onScreen;
  if (tex && upright && (!nearest || tex->white) &&
      !pictureOnScreen(texImage, tex->white, tex->opaque, op.kept, p.picture, area, pic, onScreen))
    return;
  Source source;
  if (!sourceOf(tex, texImage, c, colour.p, mask.p, pic, p.scratch, area, source)) return;
  const Placed &src = source.src, &through = source.through;
  if (!upright) {
    // Only the rows' spans (in bands of a few rows: each box costs pixman a composite of its own).
    std::vector<pixman_box32_t> boxes = rowSpans(vs, idx, x0, y0, x1, y1, 8);
    pixman_region32_t spans;
    pixman_region32_init_rects(&spans, boxes.data(), static_cast<int>(boxes.size()));
    pixman_image_set_clip_region32(dst, &spans);
    pixman_region32_fini(&spans);
  }
  pixman_image_composite32(PIXMAN_OP_OVER, src.image, through.image, dst, src.x, src.y, through.x, through.y,
                           x0, y0, w, h);
  if (!upright) pixman_image_set_clip_region32(dst, nullptr);
}

namespace {

bool sourceOf(const PixmanRenderer::Texture* tex, pixman_image_t* texImage, const DrawColour& c,
              pixman_image_t* colour, pixman_image_t* mask, const Placed& pic, std::vector<uint32_t>& scratch,
              const PixelRect& r, Source& out) {
  auto intoMask = [&](pixman_image_t* by, int bx, int by0) {
    // mask = mask IN by (over the draw's pixels)
    pixman_image_composite32(PIXMAN_OP_IN, by, nullptr, mask, bx, by0, 0, 0, 0, 0, r.w, r.h);
  };
  out.src = {nullptr, r.x, r.y};
  out.through = {mask, 0, 0};
  if (!tex) {
    out.src.image = colour;
  } else if (tex->white) {
    out.src.image = colour;
    if (mask)
      intoMask(texImage, r.x, r.y);
    else
      out.through = pic;
  } else if (c.r >= 1 && c.g >= 1 && c.b >= 1) {
    out.src = pic;
    if (c.a < 1) {
      pixman_color_t a = premultiplied(1, 1, 1, c.a);
      out.alpha = Image(pixman_image_create_solid_fill(&a));
      if (mask)
        intoMask(out.alpha.p, 0, 0);
      else
        out.through.image = out.alpha.p;
    }
  } else {
    scratch.assign(static_cast<size_t>(r.w) * static_cast<size_t>(r.h), 0);
    out.tinted = Image(pixman_image_create_bits(PIXMAN_a8r8g8b8, r.w, r.h, scratch.data(), r.w * 4));
    pixman_color_t t = premultiplied(c.r, c.g, c.b, c.a);
    t.alpha = to16(std::clamp(c.a, 0.0, 1.0));
    Image tint(pixman_image_create_solid_fill(&t));
    if (!out.tinted.p || !tint.p) return false;
    pixman_image_set_component_alpha(tint.p, 1);
    pixman_image_composite32(PIXMAN_OP_SRC, pic.image, tint.p, out.tinted.p, pic.x, pic.y, 0, 0, 0, 0, r.w,
                             r.h);
    out.src = {out.tinted.p, 0, 0};
  }
  return true;
}

bool pictureOnScreen(pixman_image_t* texImage, bool white, bool opaque, PixmanRenderer::KeptSamples* kept,
                     std::vector<uint32_t>& scratch, const PixelRect& r, Placed& out, Image& owned) {
  const pixman_format_code_t format = white ? PIXMAN_a8 : opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8;
  if (!kept) {
    const int stride = white ? (r.w + 3) & ~3 : r.w * 4;
    scratch.resize((static_cast<size_t>(stride) * static_cast<size_t>(r.h) + 3) / 4);
    owned = Image(pixman_image_create_bits(format, r.w, r.h, scratch.data(), stride));
    if (!owned.p) return false;
    pixman_image_composite32(PIXMAN_OP_SRC, texImage, nullptr, owned.p, r.x, r.y, 0, 0, 0, 0, r.w, r.h);
    out = {owned.p, 0, 0};
    return true;
  }
  const PixelRect& b = kept->box;
  owned = Image(pixman_image_create_bits(format, b.w, b.h, kept->samples.get(), kept->stride));
  if (!owned.p) return false;
  // Rows belong to one band each: only the band drawing a row samples it.
  const int y1 = r.y + r.h;
  for (int y = r.y; y < y1;) {
    if (kept->sampled[static_cast<size_t>(y - b.y)]) {
      ++y;
      continue;
    }
    int end = y;
    while (end < y1 && !kept->sampled[static_cast<size_t>(end - b.y)])
      kept->sampled[static_cast<size_t>(end++ - b.y)] = 1;
    pixman_image_composite32(PIXMAN_OP_SRC, texImage, nullptr, owned.p, b.x, y, 0, 0, 0, y - b.y, b.w,
                             end - y);
    y = end;
  }
  out = {owned.p, r.x - b.x, r.y - b.y};
  return true;
}

}  // namespace

bool PixmanRenderer::coversCopy(const Op& fill, const Op& copy) const {
  if (!copy.copy || fill.copy || fill.clear || fill.texture || fill.intoLayer || !fill.upright || !layer_)
    return false;
  if (fill.vs.size() != 4 || !flatColour(fill.vs)) return false;
  const PixelRect &f = fill.box, &c = copy.box;
  return f.x <= c.x && f.y <= c.y && f.x + f.w >= c.x + c.w && f.y + f.h >= c.y + c.h;
}

void PixmanRenderer::paintFilledCopy(Painter& p, const Op& copy, const Op& fill) const {
  const int y0 = std::max(copy.box.y, p.y0), y1 = std::min(copy.box.y + copy.box.h, p.y1);
  if (y1 <= y0) return;
  // The colour as pixman holds a solid fill in the output's order.
  const Vertex& v = fill.vs[0];
  const pixman_color_t c = premultiplied(v.r, v.g, v.b, v.a);
  const uint32_t red = c.red >> 8, blue = c.blue >> 8;
  const uint32_t colour = uint32_t(c.alpha >> 8) << 24 | (bgr_ ? blue : red) << 16 |
                          uint32_t(c.green >> 8) << 8 | (bgr_ ? red : blue);
  auto* out = reinterpret_cast<uint8_t*>(pixman_image_get_data(out_));
  const auto stride = static_cast<size_t>(pixman_image_get_stride(out_));
  for (int y = y0; y < y1; ++y) {
    const uint32_t* below =
        layerBits_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) + copy.box.x;
    fillOver(below, reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * stride) + copy.box.x,
             copy.box.w, colour);
  }
}

void PixmanRenderer::drawTurned(pixman_image_t* dst, const Texture& tex, const pixman_f_transform_t& map,
                                const std::vector<Vertex>& vs, const std::vector<int>& idx,
                                const PixelRect& area, double r, double g, double b, double a,
                                KeptSamples* kept) const {
  TurnedPicture p;
  p.texels = tex.bits.data(), p.w = tex.w, p.h = tex.h;
  p.ux = map.m[0][0], p.uy = map.m[0][1], p.u0 = map.m[0][2];
  p.vx = map.m[1][0], p.vy = map.m[1][1], p.v0 = map.m[1][2];
  auto to256 = [](double f) { return static_cast<uint32_t>(std::clamp(f, 0.0, 1.0) * 256 + 0.5); };
  a = std::clamp(a, 0.0, 1.0);
  p.modA = to256(a), p.modR = to256(r * a), p.modG = to256(g * a), p.modB = to256(b * a);
  auto* bits = reinterpret_cast<uint8_t*>(pixman_image_get_data(dst));
  const int stride = pixman_image_get_stride(dst);
  // Only where the picture is not clear: elsewhere its samples are clear and leave the pixels as
  // they are.
  auto narrow = [&](int y, int& from, int& to) {
    if (outlines_ && tex.outline) narrowToOutline(p, *tex.outline, y, from, to);
  };
  for (const pixman_box32_t& s : rowSpans(vs, idx, area.x, area.y, area.x + area.w, area.y + area.h, 1)) {
    auto* row = reinterpret_cast<uint32_t*>(bits + static_cast<size_t>(s.y1) * stride);
    int from = s.x1, to = s.x2;
    narrow(s.y1, from, to);
    if (!kept) {
      if (from < to) drawTurnedSpan(p, row, s.y1, from, to, bgr_);
      continue;
    }
    // A row belongs to one band: only the band drawing it samples it.
    const PixelRect& b = kept->box;
    uint32_t* samples = kept->samples.get() + static_cast<size_t>(s.y1 - b.y) * static_cast<size_t>(b.w);
    uint8_t& sampled = kept->sampled[static_cast<size_t>(s.y1 - b.y)];
    if (!sampled) {
      // Written whole (the kept memory is not cleared): sampled within the outline, clear beyond.
      int first = b.x, end = b.x + b.w;
      narrow(s.y1, first, end);
      if (first < end) {
        sampleTurnedSpan(p, samples + (first - b.x), s.y1, first, end);
        std::fill(samples, samples + (first - b.x), 0u), std::fill(samples + (end - b.x), samples + b.w, 0u);
      } else {
        std::fill(samples, samples + b.w, 0u);
      }
      sampled = 1;
    }
    if (from < to) blendTurnedSpan(p, samples + (from - b.x), row, from, to, bgr_);
  }
}

void PixmanRenderer::present() {
  finish();
  if (window_ && !touched_.empty())
    SDL_UpdateWindowSurfaceRects(window_, touched_.data(), static_cast<int>(touched_.size()));
  touched_.clear();
}

std::vector<uint8_t> PixmanRenderer::pixels() {
  finish();
  std::vector<uint8_t> out(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3);
  if (!out_) return {};
  const auto* bits = reinterpret_cast<const uint8_t*>(pixman_image_get_data(out_));
  int stride = pixman_image_get_stride(out_);
  uint8_t* o = out.data();
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(bits + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width_; ++x, o += 3) {
      uint32_t p = row[x];
      uint8_t hi = (p >> 16) & 0xff, mid = (p >> 8) & 0xff, lo = p & 0xff;
      o[0] = bgr_ ? lo : hi, o[1] = mid, o[2] = bgr_ ? hi : lo;
    }
  }
  return out;
}

bool PixmanRenderer::savePng(const std::string& path, std::string* error) {
  finish();
  if (!out_) {
    if (error) *error = "nothing is drawn";
    return false;
  }
  if (!bgr_)
    return writeFastPng(path, width_, height_, reinterpret_cast<const uint8_t*>(pixman_image_get_data(out_)),
                        pixman_image_get_stride(out_), PngPixels::Xrgb32, &pool_, error);
  std::vector<uint8_t> rgb = pixels();
  return writeFastPng(path, width_, height_, rgb.data(), width_ * 3, PngPixels::Rgb24, nullptr, error);
}

bool PixmanRenderer::saveJpg(const std::string& path, int quality, std::string* error) {
  finish();
  if (!out_) {
    if (error) *error = "nothing is drawn";
    return false;
  }
  std::vector<uint8_t> rgb = pixels();
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), width_, height_, 24, width_ * 3, SDL_PIXELFORMAT_RGB24);
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  bool ok = writeJpg(path, s, quality, error);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace eng
