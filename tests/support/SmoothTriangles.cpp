#include "support/SmoothTriangles.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

namespace {

double edge(const Vertex& a, const Vertex& b, double px, double py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

/// Whether pixels exactly on edge a->b belong to this triangle: of two triangles sharing an edge
/// (walking it in opposite directions) exactly one takes them.
bool ownsEdge(const Vertex& a, const Vertex& b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  return dy > 0 || (dy == 0 && dx < 0);
}

/// A quantity that varies linearly over the screen: value = at0 + dx * x + dy * y.
struct Plane {
  double at0 = 0, dx = 0, dy = 0;
  double at(double x, double y) const { return at0 + dx * x + dy * y; }
};

Plane plane(const Vertex& a, const Vertex& b, const Vertex& c, float Vertex::*f, double area) {
  // Barycentric weights are edge functions over the area; each is linear in x and y.
  auto weightPlane = [&](const Vertex& p, const Vertex& q) {
    // edge(p, q, x, y) = (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x)
    double ex = -(q.y - p.y), ey = q.x - p.x;
    return Plane{(-(q.x - p.x) * p.y + (q.y - p.y) * p.x) / area, ex / area, ey / area};
  };
  Plane wa = weightPlane(b, c), wb = weightPlane(c, a), wc = weightPlane(a, b);
  double fa = a.*f, fb = b.*f, fc = c.*f;
  return {wa.at0 * fa + wb.at0 * fb + wc.at0 * fc, wa.dx * fa + wb.dx * fb + wc.dx * fc,
          wa.dy * fa + wb.dy * fb + wc.dy * fc};
}

/// Bilinear sample at texel-space (x, y) in 16.16 fixed point, clamped to the edge texels;
/// returns premultiplied ARGB channels 0..255 in a[0..3] (a, r, g, b).
inline void sample(const SDL_Surface* t, int64_t fx, int64_t fy, uint32_t out[4]) {
  int x0 = static_cast<int>(fx >> 16), y0 = static_cast<int>(fy >> 16);
  uint32_t wx = static_cast<uint32_t>((fx >> 8) & 0xff), wy = static_cast<uint32_t>((fy >> 8) & 0xff);
  int x1 = std::clamp(x0 + 1, 0, t->w - 1), y1 = std::clamp(y0 + 1, 0, t->h - 1);
  x0 = std::clamp(x0, 0, t->w - 1), y0 = std::clamp(y0, 0, t->h - 1);
  const auto* px = static_cast<const uint32_t*>(t->pixels);
  const int pitch = t->pitch / 4;
  uint32_t p[4] = {px[y0 * pitch + x0], px[y0 * pitch + x1], px[y1 * pitch + x0], px[y1 * pitch + x1]};
  uint32_t w[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
  uint32_t acc[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    uint32_t a = p[i] >> 24;
    uint32_t wa = w[i] * a;  // weight times alpha: premultiplies as it sums
    acc[0] += w[i] * a;
    acc[1] += ((p[i] >> 16) & 0xff) * wa / 255;
    acc[2] += ((p[i] >> 8) & 0xff) * wa / 255;
    acc[3] += (p[i] & 0xff) * wa / 255;
  }
  for (int i = 0; i < 4; ++i) out[i] = acc[i] >> 16;
}

void triangle(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* tex, const Vertex& a, Vertex b,
              Vertex c) {
  double area = edge(a, b, c.x, c.y);
  if (area == 0 || !std::isfinite(area)) return;
  if (area < 0) std::swap(b, c), area = -area;
  int x0 = std::max(clip.x, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  int x1 = std::min(clip.x + clip.w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  int y0 = std::max(clip.y, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  int y1 = std::min(clip.y + clip.h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  if (x0 > x1 || y0 > y1) return;
  const bool own[3] = {ownsEdge(b, c), ownsEdge(c, a), ownsEdge(a, b)};
  const Vertex* edges[3][2] = {{&b, &c}, {&c, &a}, {&a, &b}};

  // Texture coordinates in texels, colours: linear over the screen.
  Plane u = plane(a, b, c, &Vertex::u, area), v = plane(a, b, c, &Vertex::v, area);
  u = {u.at0 * tex->w - 0.5, u.dx * tex->w, u.dy * tex->w};
  v = {v.at0 * tex->h - 0.5, v.dx * tex->h, v.dy * tex->h};
  const bool flat = a.r == b.r && b.r == c.r && a.g == b.g && b.g == c.g && a.b == b.b && b.b == c.b &&
                    a.a == b.a && b.a == c.a;
  Plane col[4] = {plane(a, b, c, &Vertex::a, area), plane(a, b, c, &Vertex::r, area),
                  plane(a, b, c, &Vertex::g, area), plane(a, b, c, &Vertex::b, area)};
  auto to256 = [](double f) { return static_cast<uint32_t>(std::clamp(f, 0.0, 1.0) * 256 + 0.5); };
  uint32_t flatMod[4] = {to256(a.a), to256(a.r), to256(a.g), to256(a.b)};

  auto* rows = static_cast<uint8_t*>(target->pixels);
  for (int y = y0; y <= y1; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(rows + y * target->pitch);
    double py = y + 0.5;
    // The span of this row inside all three edges (each edge is a line in x at this height);
    // a pixel of slack each side, the exact test below decides.
    double lo = x0, hi = x1;
    for (const auto& e : edges) {
      double k = -(e[1]->y - e[0]->y),
             m = (e[1]->x - e[0]->x) * (py - e[0]->y) + (e[1]->y - e[0]->y) * e[0]->x;
      if (k > 0)
        lo = std::max(lo, -m / k - 1.5);
      else if (k < 0)
        hi = std::min(hi, -m / k + 0.5);
      else if (m < 0)
        hi = lo - 1;
    }
    int from = std::max(static_cast<int>(std::floor(lo)), x0),
        to = std::min(static_cast<int>(std::ceil(hi)), x1);
    if (from > to) continue;
    double px0 = from + 0.5;
    double w[3], dw[3];
    for (int i = 0; i < 3; ++i) {
      w[i] = edge(*edges[i][0], *edges[i][1], px0, py);
      dw[i] = -(edges[i][1]->y - edges[i][0]->y);
    }
    constexpr double kFixed = 65536.0;
    int64_t fu = static_cast<int64_t>(std::llround(u.at(px0, py) * kFixed)),
            dfu = std::llround(u.dx * kFixed);
    int64_t fv = static_cast<int64_t>(std::llround(v.at(px0, py) * kFixed)),
            dfv = std::llround(v.dx * kFixed);
    for (int x = from; x <= to; ++x, fu += dfu, fv += dfv, w[0] += dw[0], w[1] += dw[1], w[2] += dw[2]) {
      if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
      if ((w[0] == 0 && !own[0]) || (w[1] == 0 && !own[1]) || (w[2] == 0 && !own[2])) continue;
      uint32_t s[4];
      sample(tex, fu, fv, s);
      uint32_t mod[4];
      if (flat) {
        std::copy(flatMod, flatMod + 4, mod);
      } else {
        double px = x + 0.5;
        for (int i = 0; i < 4; ++i) mod[i] = to256(col[i].at(px, py));
      }
      // Source channels premultiplied, modulated by the vertex colour and alpha (0..255).
      uint32_t sa = s[0] * mod[0] >> 8;
      if (sa == 0) continue;
      uint32_t sr = (s[1] * mod[1] >> 8) * mod[0] >> 8, sg = (s[2] * mod[2] >> 8) * mod[0] >> 8,
               sb = (s[3] * mod[3] >> 8) * mod[0] >> 8;
      uint32_t d = row[x], keep = 255 - sa;
      auto blend = [keep](uint32_t src, uint32_t dst) {
        return std::min(255u, src + (dst * keep + 127) / 255);
      };
      row[x] = blend(sa, d >> 24) << 24 | blend(sr, (d >> 16) & 0xff) << 16 |
               blend(sg, (d >> 8) & 0xff) << 8 | blend(sb, d & 0xff);
    }
  }
}

}  // namespace

void drawSmoothTriangles(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* texture,
                         const std::vector<Vertex>& vs, const std::vector<int>& idx) {
  SDL_Rect box{0, 0, target->w, target->h};
  SDL_Rect c;
  if (!SDL_IntersectRect(&clip, &box, &c)) return;
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    int i = idx[t], j = idx[t + 1], k = idx[t + 2];
    int n = static_cast<int>(vs.size());
    if (i < 0 || j < 0 || k < 0 || i >= n || j >= n || k >= n) continue;
    triangle(target, c, texture, vs[i], vs[j], vs[k]);
  }
}

}  // namespace eng
