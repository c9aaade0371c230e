#include "engine/sdl/TurnedPicture.h"

#include <cmath>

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

}  // namespace

void drawTurnedSpan(const TurnedPicture& p, uint32_t* row, int y, int x0, int x1, bool bgr) {
  // Fixed point from the screen's origin, so that a pixel comes out the same in any span. Texel
  // centres lie at half coordinates: the texel below-left of a point is at floor(t - 0.5).
  const int64_t du = toFixed(p.ux), dv = toFixed(p.vx);
  int64_t fu = toFixed(p.u0 - 0.5 + p.uy * (y + 0.5) + p.ux * 0.5) + du * x0;
  int64_t fv = toFixed(p.v0 - 0.5 + p.vy * (y + 0.5) + p.vx * 0.5) + dv * x0;
  const bool uniform = p.modR == p.modA && p.modG == p.modA && p.modB == p.modA;
  const int w = p.w, h = p.h;
  auto texel = [&](int tx, int ty) -> uint64_t {
    if (tx < 0 || ty < 0 || tx >= w || ty >= h) return 0;
    return spread(p.texels[size_t(ty) * size_t(w) + size_t(tx)]);
  };
  for (int x = x0; x < x1; ++x, fu += du, fv += dv) {
    const int tx = int(fu >> kFraction), ty = int(fv >> kFraction);
    if (tx < -1 || ty < -1 || tx >= w || ty >= h) continue;
    const uint64_t wx = uint64_t(fu >> (kFraction - 8)) & 0xff, wy = uint64_t(fv >> (kFraction - 8)) & 0xff;
    uint64_t t00, t10, t01, t11;
    if (tx >= 0 && ty >= 0 && tx + 1 < w && ty + 1 < h) {
      const uint32_t* q = p.texels + size_t(ty) * size_t(w) + size_t(tx);
      t00 = spread(q[0]), t10 = spread(q[1]), t01 = spread(q[w]), t11 = spread(q[w + 1]);
    } else {
      t00 = texel(tx, ty), t10 = texel(tx + 1, ty), t01 = texel(tx, ty + 1), t11 = texel(tx + 1, ty + 1);
    }
    uint64_t s = lerp(lerp(t00, t10, wx), lerp(t01, t11, wx), wy);
    if (!s) continue;
    // Modulated (255 * 256 fits a lane): all lanes at once by one factor, else lane by lane.
    uint64_t m = s;
    if (uniform) {
      if (p.modA != 256) m = ((s * p.modA) >> 8) & kLanes;
    } else {
      m = ((s & 0xff) * p.modB >> 8) | (((s >> 16) & 0xff) * p.modR >> 8) << 16 |
          (((s >> 32) & 0xff) * p.modG >> 8) << 32 | (((s >> 48) & 0xff) * p.modA >> 8) << 48;
    }
    const uint64_t sa = m >> 48;
    if (!sa) continue;
    if (sa == 255) {
      row[x] = gather(bgr ? swapRedBlue(m) : m);
      continue;
    }
    uint64_t d = spread(row[x]);
    if (bgr) d = swapRedBlue(d);
    // d * (255 - sa) / 255, rounded, in every lane at once.
    uint64_t t = d * (255 - sa) + 0x0080008000800080ull;
    t = ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
    uint64_t out = t + m;
    if (bgr) out = swapRedBlue(out);
    row[x] = gather(out);
  }
}

}  // namespace eng
