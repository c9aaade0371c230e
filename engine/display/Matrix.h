#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

struct Point {
  double x = 0, y = 0;
};

/// Screen-aligned box; left <= right, top <= bottom.
struct Bounds {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  double width() const { return xMax - xMin; }
  double height() const { return yMax - yMin; }
  double centerX() const { return (xMin + xMax) / 2; }
  double centerY() const { return (yMin + yMax) / 2; }
};

/// 2D affine transform: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Matrix scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Matrix rotateDegrees(double deg) {
    double r = deg * std::numbers::pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  /// this * o: apply o first, then this.
  Matrix operator*(const Matrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  double determinant() const { return a * d - b * c; }
  /// The inverse; a degenerate matrix (a scale of 0) has none and yields false.
  bool invert(Matrix& out) const {
    double det = determinant();
    if (std::abs(det) < 1e-12) return false;
    double id = 1.0 / det;
    out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    return true;
  }
};

/// The box around the four corners of a local rectangle after transform m.
inline Bounds transformedBounds(const Matrix& m, double x0, double y0, double x1, double y1) {
  Point ps[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
  Bounds b{ps[0].x, ps[0].y, ps[0].x, ps[0].y};
  for (auto& p : ps) {
    b.xMin = std::min(b.xMin, p.x), b.yMin = std::min(b.yMin, p.y);
    b.xMax = std::max(b.xMax, p.x), b.yMax = std::max(b.yMax, p.y);
  }
  return b;
}

}  // namespace eng
