/*
 * Fills textured triangles on the CPU, writing straight into the pixels of an SDL surface.
 * drawSmoothTriangles limits the clip to the surface, then hands each indexed triple to triangle,
 * which finds the covered pixels row by row. For each covered pixel it interpolates the vertex
 * values, samples the texture between its four nearest texels and blends the result over what the
 * target holds. Both surfaces are read as 32-bit pixels with alpha in the top byte, then red,
 * green and blue.
 */
#include "engine/sdl/SmoothTriangles.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

namespace {

struct Rgba {
  float r, g, b, a;  // premultiplied by a, 0..1
};

// Coordinates past the border repeat the edge texel, so a sample at the rim never reads outside
// the surface. Colour is multiplied by alpha here, before mixing, so that the colour of a
// transparent texel does not bleed into its neighbours.
Rgba texel(const SDL_Surface* t, int x, int y) {
  x = std::clamp(x, 0, t->w - 1), y = std::clamp(y, 0, t->h - 1);
  uint32_t p = static_cast<const uint32_t*>(t->pixels)[y * (t->pitch / 4) + x];
  float a = ((p >> 24) & 0xff) / 255.0f;
  return {((p >> 16) & 0xff) / 255.0f * a, ((p >> 8) & 0xff) / 255.0f * a, (p & 0xff) / 255.0f * a, a};
}

Rgba bilinear(const SDL_Surface* t, double u, double v) {
  // Texel centres lie at half positions, hence the shift: with a width of 4, u = 0.375 gives x =
  // 1.0, which is texel 1 alone.
  double x = u * t->w - 0.5, y = v * t->h - 0.5;
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = static_cast<float>(x - x0), fy = static_cast<float>(y - y0);
  Rgba a = texel(t, x0, y0), b = texel(t, x0 + 1, y0), c = texel(t, x0, y0 + 1), d = texel(t, x0 + 1, y0 + 1);
  auto mix = [&](float p, float q, float r, float s) {
    return (p * (1 - fx) + q * fx) * (1 - fy) + (r * (1 - fx) + s * fx) * fy;
  };
  return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
}

double edge(const Vertex& a, const Vertex& b, double px, double py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

/// Whether pixels exactly on edge a->b belong to this triangle: of two triangles sharing an edge
/// (walking it in opposite directions) exactly one takes them.
bool ownsEdge(const Vertex& a, const Vertex& b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  return dy > 0 || (dy == 0 && dx < 0);
}

void triangle(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* tex, const Vertex& a, Vertex b,
              Vertex c) {
  double area = edge(a, b, c.x, c.y);
  if (area == 0 || !std::isfinite(area)) return;
  // Swapping two corners gives both windings a positive area, so inside means all three edge
  // values are at least zero.
  if (area < 0) std::swap(b, c), area = -area;
  int x0 = std::max(clip.x, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  int x1 = std::min(clip.x + clip.w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  int y0 = std::max(clip.y, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  int y1 = std::min(clip.y + clip.h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  const bool ownA = ownsEdge(b, c), ownB = ownsEdge(c, a), ownC = ownsEdge(a, b);
  auto* rows = static_cast<uint8_t*>(target->pixels);
  const Vertex* edges[3][2] = {{&b, &c}, {&c, &a}, {&a, &b}};
  for (int y = y0; y <= y1; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(rows + y * target->pitch);
    double py = y + 0.5;
    // The span of this row inside all three edges (each edge is a line in x at this height);
    // one pixel of slack each side, the exact test below decides.
    double lo = x0, hi = x1;
    for (const auto& e : edges) {
      // On this row the edge value is k * px + m, and inside is where it is not negative. With k =
      // 2 and m = -21, px must reach 10.5, so x must reach 10, and the slack starts the span at 9.
      double k = -(e[1]->y - e[0]->y),
             m = (e[1]->x - e[0]->x) * (py - e[0]->y) + (e[1]->y - e[0]->y) * e[0]->x;
      if (k > 0)
        lo = std::max(lo, -m / k - 1.5);
      else if (k < 0)
        hi = std::min(hi, -m / k + 0.5);
      else if (m < 0)
        hi = lo - 1;
    }
    int from = static_cast<int>(std::floor(lo)), to = static_cast<int>(std::ceil(hi));
    from = std::max(from, x0), to = std::min(to, x1);
    for (int x = from; x <= to; ++x) {
      double px = x + 0.5;
      double wa = edge(b, c, px, py), wb = edge(c, a, px, py), wc = edge(a, b, px, py);
      if (wa < 0 || wb < 0 || wc < 0) continue;
      // Without this tie rule a translucent quad would blend twice along its diagonal.
      if ((wa == 0 && !ownA) || (wb == 0 && !ownB) || (wc == 0 && !ownC)) continue;
      // Each value belongs to the corner opposite its edge; divided by the area, the three become
      // weights that sum to 1.
      wa /= area, wb /= area, wc /= area;
      auto at = [&](float Vertex::*f) { return static_cast<float>(wa * a.*f + wb * b.*f + wc * c.*f); };
      Rgba s = bilinear(tex, at(&Vertex::u), at(&Vertex::v));
      float va = std::clamp(at(&Vertex::a), 0.0f, 1.0f);
      float sr = s.r * std::clamp(at(&Vertex::r), 0.0f, 1.0f) * va;
      float sg = s.g * std::clamp(at(&Vertex::g), 0.0f, 1.0f) * va;
      float sb = s.b * std::clamp(at(&Vertex::b), 0.0f, 1.0f) * va;
      float sa = s.a * va;
      if (sa <= 0) continue;
      uint32_t d = row[x];
      float keep = 1 - sa;
      auto channel = [&](int shift, float src) {
        float out = src + ((d >> shift) & 0xff) / 255.0f * keep;
        return static_cast<uint32_t>(std::clamp(out, 0.0f, 1.0f) * 255.0f + 0.5f) << shift;
      };
      row[x] = channel(24, sa) | channel(16, sr) | channel(8, sg) | channel(0, sb);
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
    // A triple with an index outside the vertex list is skipped and the rest are still drawn.
    if (i < 0 || j < 0 || k < 0 || i >= n || j >= n || k >= n) continue;
    triangle(target, c, texture, vs[i], vs[j], vs[k]);
  }
}

}  // namespace eng
