#include "engine/sdl/TurnedPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

constexpr int kFraction = 24;  // bits of a texel coordinate below the point
constexpr uint64_t kLanes = 0x00ff00ff00ff00ffull;

/// The four 8-bit channels of an ARGB pixel in 16-bit lanes (a, g, r, b from the top).
inline uint64_t spread(uint32_t p) {
  return (p & 0x00ff00ffull) | (uint64_t(p & 0xff00ff00u) << 24);
}
inline uint32_t gather(uint64_t l) {
  return uint32_t(l & 0x00ff00ff) | uint32_t((l >> 24) & 0xff00ff00);
}
inline uint64_t lerp(uint64_t a, uint64_t b, uint64_t w) {
  return ((a * (256 - w) + b * w) >> 8) & kLanes;
}

/// Red and blue trade lanes (an output that holds them the other way round).
inline uint64_t swapRedBlue(uint64_t l) {
  return (l & 0xffffffff00000000ull) | (l & 0xffff) << 16 | ((l >> 16) & 0xffff);
}

int64_t toFixed(double f) {
  return std::llround(f * double(int64_t{1} << kFraction));
}

#if defined(__SSE2__)
/// The sample between the 2 x 2 texels from q at weights wx, wy (0..255), as lerp() gives it:
/// every lane's products and sums stay within 16 bits, so its four channels go at once.
inline uint32_t interior(const uint32_t* q, int w, int wx, int wy) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i across = _mm_set_epi16(short(wx), short(wx), short(wx), short(wx), short(256 - wx),
                                       short(256 - wx), short(256 - wx), short(256 - wx));
  __m128i top =
      _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)), zero), across);
  __m128i bottom = _mm_mullo_epi16(
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + w)), zero), across);
  top = _mm_srli_epi16(_mm_add_epi16(top, _mm_srli_si128(top, 8)), 8);
  bottom = _mm_srli_epi16(_mm_add_epi16(bottom, _mm_srli_si128(bottom, 8)), 8);
  const __m128i mixed = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(short(256 - wy))),
                                                     _mm_mullo_epi16(bottom, _mm_set1_epi16(short(wy)))),
                                       8);
  return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero)));
}
#endif

/// Walks the pixels of a row in the picture's texel coordinates: the sample at each, in lanes.
class Sampler {
 public:
  Sampler(const TurnedPicture& p, int y, int x0) : p_(p), du_(toFixed(p.ux)), dv_(toFixed(p.vx)) {
    // Fixed point from the screen's origin, so that a pixel comes out the same in any span. Texel
    // centres lie at half coordinates: the texel below-left of a point is at floor(t - 0.5).
    fu_ = toFixed(p.u0 - 0.5 + p.uy * (y + 0.5) + p.ux * 0.5) + du_ * x0;
    fv_ = toFixed(p.v0 - 0.5 + p.vy * (y + 0.5) + p.vx * 0.5) + dv_ * x0;
  }
  /// When the current pixel's 2 x 2 texels all lie inside the picture: them (`q`, the top left
  /// one) and the pixel's weights between them, and on to the next pixel. Else false, staying.
  bool nextInside(const uint32_t*& q, int& wx, int& wy) {
    const int tx = int(fu_ >> kFraction), ty = int(fv_ >> kFraction);
    if (tx < 0 || ty < 0 || tx + 1 >= p_.w || ty + 1 >= p_.h) return false;
    q = p_.texels + size_t(ty) * size_t(p_.w) + size_t(tx);
    wx = int(uint64_t(fu_ >> (kFraction - 8)) & 0xff), wy = int(uint64_t(fv_ >> (kFraction - 8)) & 0xff);
    fu_ += du_, fv_ += dv_;
    return true;
  }
  /// The sample at the current pixel (0 beyond the picture), then on to the next.
  uint64_t next() {
    const int64_t fu = fu_, fv = fv_;
    fu_ += du_, fv_ += dv_;
    const int tx = int(fu >> kFraction), ty = int(fv >> kFraction);
    const int w = p_.w, h = p_.h;
    if (tx < -1 || ty < -1 || tx >= w || ty >= h) return 0;
    const uint64_t wx = uint64_t(fu >> (kFraction - 8)) & 0xff, wy = uint64_t(fv >> (kFraction - 8)) & 0xff;
    uint64_t t00, t10, t01, t11;
    if (tx >= 0 && ty >= 0 && tx + 1 < w && ty + 1 < h) {
      const uint32_t* q = p_.texels + size_t(ty) * size_t(w) + size_t(tx);
#if defined(__SSE2__)
      return spread(interior(q, w, int(wx), int(wy)));
#else
      t00 = spread(q[0]), t10 = spread(q[1]), t01 = spread(q[w]), t11 = spread(q[w + 1]);
#endif
    } else {
      t00 = texel(tx, ty), t10 = texel(tx + 1, ty), t01 = texel(tx, ty + 1), t11 = texel(tx + 1, ty + 1);
    }
    return lerp(lerp(t00, t10, wx), lerp(t01, t11, wx), wy);
  }

 private:
  uint64_t texel(int tx, int ty) const {
    if (tx < 0 || ty < 0 || tx >= p_.w || ty >= p_.h) return 0;
    return spread(p_.texels[size_t(ty) * size_t(p_.w) + size_t(tx)]);
  }
  const TurnedPicture& p_;
  const int64_t du_, dv_;
  int64_t fu_ = 0, fv_ = 0;
};

/// Sample `s` coloured by the picture's modulation and blended over `*px`.
inline void blend(const TurnedPicture& p, bool uniform, uint64_t s, uint32_t* px, bool bgr) {
  if (!s) return;
  // Modulated (255 * 256 fits a lane): all lanes at once by one factor, else lane by lane.
  uint64_t m = s;
  if (uniform) {
    if (p.modA != 256) m = ((s * p.modA) >> 8) & kLanes;
  } else {
    m = ((s & 0xff) * p.modB >> 8) | (((s >> 16) & 0xff) * p.modR >> 8) << 16 |
        (((s >> 32) & 0xff) * p.modG >> 8) << 32 | (((s >> 48) & 0xff) * p.modA >> 8) << 48;
  }
  const uint64_t sa = m >> 48;
  if (!sa) return;
  if (sa == 255) {
    *px = gather(bgr ? swapRedBlue(m) : m);
    return;
  }
  uint64_t d = spread(*px);
  if (bgr) d = swapRedBlue(d);
  // d * (255 - sa) / 255, rounded, in every lane at once.
  uint64_t t = d * (255 - sa) + 0x0080008000800080ull;
  t = ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
  uint64_t out = t + m;
  if (bgr) out = swapRedBlue(out);
  *px = gather(out);
}

bool uniformModulation(const TurnedPicture& p) {
  return p.modR == p.modA && p.modG == p.modA && p.modB == p.modA;
}

#if defined(__SSE2__)
/// Two pixels at once, each a sample inside the picture (its texels from qa, qb, its weights),
/// coloured and blended over px[0] and, when `both`, px[1]: the same values as blend() of each
/// sample, in 16-bit lanes b, g, r, a. blend() leaves a pixel alone where the sample is clear and
/// sets it where it is opaque; here every pixel goes through d * (255 - a) / 255 + m, which gives
/// the same pixel in both cases (m's colours never exceed its alpha, so no lane passes 255).
inline void blendInside(const uint32_t* qa, int wxa, int wya, const uint32_t* qb, int wxb, int wyb, int w,
                        __m128i mod, bool bgr, uint32_t* px, bool both) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i across = _mm_set_epi16(short(wxb), short(wxb), short(wxb), short(wxb), short(256 - wxb),
                                       short(256 - wxb), short(256 - wxb), short(256 - wxb));
  const __m128i acrossA = _mm_set_epi16(short(wxa), short(wxa), short(wxa), short(wxa), short(256 - wxa),
                                        short(256 - wxa), short(256 - wxa), short(256 - wxa));
  auto load = [](const uint32_t* q) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)); };
  // Each row's two texels of a pixel, weighted: its left texel's lanes low, its right one's high.
  const __m128i topA = _mm_mullo_epi16(_mm_unpacklo_epi8(load(qa), zero), acrossA);
  const __m128i topB = _mm_mullo_epi16(_mm_unpacklo_epi8(load(qb), zero), across);
  const __m128i botA = _mm_mullo_epi16(_mm_unpacklo_epi8(load(qa + w), zero), acrossA);
  const __m128i botB = _mm_mullo_epi16(_mm_unpacklo_epi8(load(qb + w), zero), across);
  const __m128i top =
      _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(topA, topB), _mm_unpackhi_epi64(topA, topB)), 8);
  const __m128i bottom =
      _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(botA, botB), _mm_unpackhi_epi64(botA, botB)), 8);
  const __m128i down = _mm_set_epi16(short(wyb), short(wyb), short(wyb), short(wyb), short(wya), short(wya),
                                     short(wya), short(wya));
  const __m128i up = _mm_sub_epi16(_mm_set1_epi16(256), down);
  const __m128i sample =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, up), _mm_mullo_epi16(bottom, down)), 8);
  __m128i m = _mm_srli_epi16(_mm_mullo_epi16(sample, mod), 8);
  if (bgr) m = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
  const __m128i alpha =
      _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i d = _mm_unpacklo_epi8(both ? load(px) : _mm_cvtsi32_si128(int(*px)), zero);
  __m128i t =
      _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha)), _mm_set1_epi16(128));
  t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  const __m128i out = _mm_packus_epi16(_mm_add_epi16(t, m), zero);
  if (both)
    _mm_storel_epi64(reinterpret_cast<__m128i*>(px), out);
  else
    *px = uint32_t(_mm_cvtsi128_si32(out));
}
#endif

}  // namespace

void drawTurnedSpan(const TurnedPicture& p, uint32_t* row, int y, int x0, int x1, bool bgr) {
  Sampler sampler(p, y, x0);
  const bool uniform = uniformModulation(p);
#if defined(__SSE2__)
  // Lanes b, g, r, a of two pixels; a lane's sample times 256 leaves it as it is.
  const __m128i mod = _mm_set_epi16(short(p.modA), short(p.modR), short(p.modG), short(p.modB), short(p.modA),
                                    short(p.modR), short(p.modG), short(p.modB));
  for (int x = x0; x < x1;) {
    const uint32_t *qa, *qb;
    int wxa, wya, wxb, wyb;
    if (!sampler.nextInside(qa, wxa, wya)) {
      blend(p, uniform, sampler.next(), row + x++, bgr);
      continue;
    }
    const bool both = x + 1 < x1 && sampler.nextInside(qb, wxb, wyb);
    if (!both) qb = qa, wxb = wxa, wyb = wya;
    blendInside(qa, wxa, wya, qb, wxb, wyb, p.w, mod, bgr, row + x, both);
    x += both ? 2 : 1;
  }
#else
  for (int x = x0; x < x1; ++x) blend(p, uniform, sampler.next(), row + x, bgr);
#endif
}

void sampleTurnedSpan(const TurnedPicture& p, uint32_t* samples, int y, int x0, int x1) {
  Sampler sampler(p, y, x0);
  // A sample's lanes hold at most 255: it packs into a pixel without loss.
  for (int x = x0; x < x1; ++x) *samples++ = gather(sampler.next());
}

void blendTurnedSpan(const TurnedPicture& p, const uint32_t* samples, uint32_t* row, int x0, int x1,
                     bool bgr) {
  int x = x0;
#if defined(__SSE2__)
  // Two pixels at once, as blendInside() colours and blends them once sampled.
  const __m128i zero = _mm_setzero_si128();
  const __m128i mod = _mm_set_epi16(short(p.modA), short(p.modR), short(p.modG), short(p.modB), short(p.modA),
                                    short(p.modR), short(p.modG), short(p.modB));
  for (; x + 1 < x1; x += 2, samples += 2) {
    uint64_t two;
    std::memcpy(&two, samples, sizeof two);
    if (!two) continue;  // both clear: nothing changes
    __m128i m = _mm_srli_epi16(
        _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples)), zero),
                        mod),
        8);
    if (bgr)
      m = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    const __m128i alpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    uint32_t* px = row + x;
    const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(px)), zero);
    __m128i t =
        _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha)), _mm_set1_epi16(128));
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(px), _mm_packus_epi16(_mm_add_epi16(t, m), zero));
  }
#endif
  const bool uniform = uniformModulation(p);
  for (; x < x1; ++x) blend(p, uniform, spread(*samples++), row + x, bgr);
}

namespace {

struct Normal {
  double u, v;
};

/// The outward normals of an outline's sides, kSides at even angles.
const std::array<Normal, PictureOutline::kSides>& normals() {
  static const std::array<Normal, PictureOutline::kSides> n = [] {
    std::array<Normal, PictureOutline::kSides> a{};
    for (int k = 0; k < PictureOutline::kSides; ++k) {
      const double angle = 2 * M_PI * k / PictureOutline::kSides;
      a[static_cast<size_t>(k)] = {std::cos(angle), std::sin(angle)};
    }
    return a;
  }();
  return n;
}

}  // namespace

PictureOutline outlineOf(const uint32_t* texels, int w, int h) {
  PictureOutline o;
  const auto& n = normals();
  std::array<double, PictureOutline::kSides> far;
  far.fill(-1e300);
  // The outline of a row's texels is that of its first and last that are not clear.
  for (int j = 0; j < h; ++j) {
    const uint32_t* row = texels + size_t(j) * size_t(w);
    int first = 0, last = w - 1;
    while (first < w && !row[first]) ++first;
    if (first == w) continue;
    while (!row[last]) --last;
    o.empty = false;
    for (size_t k = 0; k < n.size(); ++k)
      for (const int i : {first, last}) far[k] = std::max(far[k], n[k].u * (i + 0.5) + n[k].v * (j + 0.5));
  }
  if (o.empty) return o;
  // A sample at t mixes the texels whose centres lie less than a texel from t either way (those
  // round floor(t - 0.5)): beyond a texel and a half from every centre that is not clear, no
  // sample reaches one, with half a texel to spare for the rounding of the walk along a row.
  constexpr double kReach = 1.5;
  for (size_t k = 0; k < n.size(); ++k) o.reach[k] = far[k] + kReach * (std::abs(n[k].u) + std::abs(n[k].v));
  // Its area: the picture's box and a margin, cut by every side.
  std::vector<Normal> poly = {{-2.0, -2.0}, {w + 2.0, -2.0}, {w + 2.0, h + 2.0}, {-2.0, h + 2.0}}, cut;
  for (size_t k = 0; k < n.size(); ++k) {
    cut.clear();
    auto beyond = [&](const Normal& p) { return n[k].u * p.u + n[k].v * p.v - o.reach[k]; };
    for (size_t i = 0; i < poly.size(); ++i) {
      const Normal &a = poly[i], &b = poly[(i + 1) % poly.size()];
      const double fa = beyond(a), fb = beyond(b);
      if (fa <= 0) cut.push_back(a);
      if ((fa < 0 && fb > 0) || (fa > 0 && fb < 0))
        cut.push_back({a.u + fa / (fa - fb) * (b.u - a.u), a.v + fa / (fa - fb) * (b.v - a.v)});
    }
    poly.swap(cut);
  }
  for (size_t i = 0; i < poly.size(); ++i) {
    const Normal &a = poly[i], &b = poly[(i + 1) % poly.size()];
    o.area += (a.u * b.v - b.u * a.v) / 2;
  }
  o.area = std::abs(o.area);
  return o;
}

void narrowToOutline(const TurnedPicture& p, const PictureOutline& o, int y, int& x0, int& x1) {
  if (o.empty || x1 <= x0) {
    x1 = x0;
    return;
  }
  // The pixel centres of the row, s = x + 0.5, lie at texel coordinates (au, av) + s (ux, vx).
  const double au = p.u0 + p.uy * (y + 0.5), av = p.v0 + p.vy * (y + 0.5);
  double lo = x0 + 0.5, hi = x1 - 0.5;
  const auto& n = normals();
  for (size_t k = 0; k < n.size() && lo <= hi; ++k) {
    const double along = n[k].u * p.ux + n[k].v * p.vx, room = o.reach[k] - n[k].u * au - n[k].v * av;
    if (along > 0)
      hi = std::min(hi, room / along);
    else if (along < 0)
      lo = std::max(lo, room / along);
    else if (room < 0)
      hi = lo - 1;
  }
  if (lo > hi) {
    x1 = x0;
    return;
  }
  const int from = static_cast<int>(std::ceil(lo - 0.5)), to = static_cast<int>(std::floor(hi - 0.5)) + 1;
  x0 = std::max(x0, from), x1 = std::min(x1, to);
  if (x1 < x0) x1 = x0;
}

}  // namespace eng
