/*
 * Turns rectangles, circles and polylines into triangles without a texture. Each draw works in the
 * object's own space and leaves the step to pixels to the matrix it is given, with quads for
 * straight shapes and a triangle fan for circles. Borders lie centred on the outline, half inside
 * and half outside.
 */
#include "engine/display/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/display/DrawContext.h"

namespace eng {

namespace {

// The top and bottom strips run the full width, corners included, and the side strips fit between
// them. No pixel gets the border twice, which would show at the corners when the colour is
// translucent.
void strokeBox(DrawContext& ctx, const Matrix& m, const Bounds& b, double sw, Color col, double alpha) {
  Color c[4] = {col, col, col, col};
  double h = sw / 2;
  drawQuad(ctx, 0, m, b.xMin - h, b.yMin - h, b.xMax + h, b.yMin + h, c, alpha);
  drawQuad(ctx, 0, m, b.xMin - h, b.yMax - h, b.xMax + h, b.yMax + h, c, alpha);
  drawQuad(ctx, 0, m, b.xMin - h, b.yMin + h, b.xMin + h, b.yMax - h, c, alpha);
  drawQuad(ctx, 0, m, b.xMax - h, b.yMin + h, b.xMax + h, b.yMax - h, c, alpha);
}

}  // namespace

void Rect::draw(DrawContext& ctx, const Matrix& m, double alpha) {
  Bounds b = ownBox();
  drawFilledBox(ctx, 0, m, b, fill_, alpha);
  if (strokeWidth_ > 0) strokeBox(ctx, m, b, strokeWidth_, strokeColor_, alpha);
}

void Circle::draw(DrawContext& ctx, const Matrix& m, double alpha) {
  Bounds b = ownBox();
  double cx = b.centerX(), cy = b.centerY(), r = radius();
  // Enough segments that the edge looks round at the drawn pixel size.
  double pxRadius = r * std::sqrt(std::abs(m.determinant()));
  // A drawn radius of 50 pixels gives 40 segments; 15 or less gives 12, and 120 or more gives 96.
  int n = std::clamp(static_cast<int>(pxRadius * 0.8), 12, 96);
  auto& v = ctx.vertices;
  auto& idx = ctx.indices;
  // A gradient runs across the circle's box, top to bottom (left to right when horizontal).
  auto fan = [&](double rad, const Fill& f) {
    auto colourAt = [&](double ox, double oy) {
      if (!f.gradient) return f.color;
      // Measured against r, not the radius of the fan, so a fill shrunk by a border shows the
      // middle part of the same gradient.
      double k = std::clamp(((f.horizontal ? ox : oy) + r) / (2 * r), 0.0, 1.0);
      const Color &a = f.color, &b = f.color2;
      return Color{a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
                   a.a + (b.a - a.a) * k};
    };
    auto vertex = [&](double ox, double oy) {
      Point p = m.apply({cx + ox, cy + oy});
      Color col = colourAt(ox, oy);
      v.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(col.r),
                   static_cast<float>(col.g), static_cast<float>(col.b), static_cast<float>(col.a * alpha), 0,
                   0});
    };
    v.clear(), idx.clear();
    vertex(0, 0);
    for (int i = 0; i <= n; ++i) {
      double t = 2 * std::numbers::pi * i / n;
      vertex(rad * std::cos(t), rad * std::sin(t));
      // Index 0 is the centre and the rim starts at 1, so this joins the previous rim vertex to
      // the one just added. The last rim vertex repeats the first place and closes the circle.
      if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    drawGeometry(ctx, 0);
  };
  // The border is a whole disc that the fill then covers, so it must come first. With radius 10
  // and stroke 4, a disc of 12 lies under a fill of 8.
  if (strokeWidth_ > 0) fan(r + strokeWidth_ / 2, Fill{strokeColor_, strokeColor_});
  fan(strokeWidth_ > 0 ? std::max(0.0, r - strokeWidth_ / 2) : r, fill_);
}

bool Circle::containsContentPoint(Point p) const {
  Matrix inv;
  // The test runs in local space, so a turned or stretched circle is hit where it shows. A circle
  // scaled to 0 cannot be hit.
  if (!worldMatrix().invert(inv)) return false;
  Point l = inv.apply(p);
  Bounds b = ownBox();
  double dx = l.x - b.centerX(), dy = l.y - b.centerY();
  return dx * dx + dy * dy <= radius() * radius();
}

Bounds Line::ownBox() const {
  if (points_.empty()) return {};
  Bounds b{points_[0].x, points_[0].y, points_[0].x, points_[0].y};
  for (auto& p : points_) {
    b.xMin = std::min(b.xMin, p.x), b.yMin = std::min(b.yMin, p.y);
    b.xMax = std::max(b.xMax, p.x), b.yMax = std::max(b.yMax, p.y);
  }
  double h = strokeWidth_ / 2;
  return {b.xMin - h, b.yMin - h, b.xMax + h, b.yMax + h};
}

void Line::draw(DrawContext& ctx, const Matrix& m, double alpha) {
  Color c[4] = {strokeColor_, strokeColor_, strokeColor_, strokeColor_};
  double h = strokeWidth_ / 2;
  for (size_t i = 1; i < points_.size(); ++i) {
    Point a = points_[i - 1], b = points_[i];
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len <= 0) continue;
    // A quad along the segment: rotate a box of (len x width) onto it.
    double deg = std::atan2(dy, dx) * 180 / std::numbers::pi;
    // Read from the right: turn the box to the segment's direction, move it to the start point,
    // then apply the object's own transform.
    Matrix seg = m * Matrix::translate(a.x, a.y) * Matrix::rotateDegrees(deg);
    drawQuad(ctx, 0, seg, 0, -h, len, h, c, alpha);
  }
}

}  // namespace eng
