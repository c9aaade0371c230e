#include "engine/display/DrawContext.h"

#include "engine/display/ClipGeometry.h"
#include "engine/display/Color.h"
#include "engine/display/Matrix.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

namespace {

// Enough to hold the background and the few opaque pictures a scene lays over it; a longer list
// would cost more to search than it saves.
constexpr size_t kMaxSolids = 8;

void send(DrawContext& ctx, int texture, const std::vector<Vertex>& vs, const std::vector<int>& idx) {
  if (vs.empty() || idx.empty()) return;
  bool visible = false, full = true;
  float x0 = vs[0].x, y0 = vs[0].y, x1 = x0, y1 = y0;
  for (const Vertex& v : vs) {
    visible = visible || v.a > 0;
    full = full && v.a >= 1;
    x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
  }
  // Blending a colour of alpha 0 leaves every pixel as it was.
  if (!visible) return;
  for (const auto& d : ctx.solids)
    if (d.texture == texture && d.clip == ctx.clip && d.indices == idx && d.vertices == vs) return;
  // A pixel is drawn when its centre lies inside a triangle, so whole pixels around the bounds
  // hold everything this draw may touch; what it overlaps is no longer uncovered.
  int px0 = static_cast<int>(std::floor(x0)), py0 = static_cast<int>(std::floor(y0));
  int px1 = static_cast<int>(std::ceil(x1)), py1 = static_cast<int>(std::ceil(y1));
  std::erase_if(ctx.solids, [&](const DrawContext::SolidDraw& d) {
    return px0 < d.x1 && d.x0 < px1 && py0 < d.y1 && d.y0 < py1;
  });
  ctx.draws.drawTriangles(texture, vs, idx);
  bool solid = full && (texture == 0 || ctx.renderer.isOpaque(texture));
  if (solid && ctx.solids.size() < kMaxSolids)
    ctx.solids.push_back({texture, ctx.clip, vs, idx, px0, py0, px1, py1});
}

}  // namespace

void drawQuad(DrawContext& ctx, int texture, const Matrix& m, double x0, double y0, double x1, double y1,
              const Color (&corners)[4], double alpha, float u0, float v0, float u1, float v1) {
  Color c[4] = {corners[0], corners[1], corners[2], corners[3]};
  // A mirrored quad is sent with its corners listed as an unmirrored one and its texture
  // coordinates flipped instead: SDL's software renderer fails on axis-aligned quads whose
  // corners run right to left or bottom to top.
  if (m.determinant() < 0) {
    if (std::abs(m.a) >= std::abs(m.c)) {
      std::swap(x0, x1), std::swap(u0, u1), std::swap(c[0], c[1]), std::swap(c[2], c[3]);
    } else {
      std::swap(y0, y1), std::swap(v0, v1), std::swap(c[0], c[3]), std::swap(c[1], c[2]);
    }
  }
  Point p[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
  float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  ctx.vertices.clear();
  for (int i = 0; i < 4; ++i)
    ctx.vertices.push_back({static_cast<float>(p[i].x), static_cast<float>(p[i].y),
                            static_cast<float>(c[i].r), static_cast<float>(c[i].g),
                            static_cast<float>(c[i].b), static_cast<float>(c[i].a * alpha), uv[i][0],
                            uv[i][1]});
  ctx.indices.assign({0, 1, 2, 0, 2, 3});
  drawGeometry(ctx, texture);
}

Bounds drawTarget(const DrawContext& ctx) {
  Bounds target = ctx.output;
  if (ctx.clip) {
    const PixelRect& c = *ctx.clip;
    target.xMin = std::max<double>(target.xMin, c.x), target.yMin = std::max<double>(target.yMin, c.y);
    target.xMax = std::min<double>(target.xMax, c.x + c.w),
    target.yMax = std::min<double>(target.yMax, c.y + c.h);
  }
  return target;
}

void drawGeometry(DrawContext& ctx, int texture) {
  const Bounds target = drawTarget(ctx);
  switch (clipGeometry(ctx.vertices, ctx.indices, target, ctx.clippedVertices, ctx.clippedIndices)) {
    case ClipResult::Inside:
      send(ctx, texture, ctx.vertices, ctx.indices);
      break;
    case ClipResult::Clipped:
      send(ctx, texture, ctx.clippedVertices, ctx.clippedIndices);
      break;
    case ClipResult::Outside:
      break;
  }
}

void drawFilledBox(DrawContext& ctx, int texture, const Matrix& m, const Bounds& box, const Fill& f,
                   double alpha, float u0, float v0, float u1, float v1) {
  Color a = f.color, b = f.gradient ? f.color2 : f.color;
  Color c[4] = {a, f.horizontal ? b : a, b, f.horizontal ? a : b};
  drawQuad(ctx, texture, m, box.xMin, box.yMin, box.xMax, box.yMax, c, alpha, u0, v0, u1, v1);
}

}  // namespace eng
