#include "engine/display/DrawContext.h"

#include "engine/display/ClipGeometry.h"
#include "engine/display/Color.h"
#include "engine/display/Matrix.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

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

void drawGeometry(DrawContext& ctx, int texture) {
  Bounds target = ctx.output;
  if (ctx.clip) {
    const PixelRect& c = *ctx.clip;
    target.xMin = std::max<double>(target.xMin, c.x), target.yMin = std::max<double>(target.yMin, c.y);
    target.xMax = std::min<double>(target.xMax, c.x + c.w),
    target.yMax = std::min<double>(target.yMax, c.y + c.h);
  }
  switch (clipGeometry(ctx.vertices, ctx.indices, target, ctx.clippedVertices, ctx.clippedIndices)) {
    case ClipResult::Inside:
      ctx.renderer.drawTriangles(texture, ctx.vertices, ctx.indices);
      break;
    case ClipResult::Clipped:
      ctx.renderer.drawTriangles(texture, ctx.clippedVertices, ctx.clippedIndices);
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
