#pragma once

namespace eng {

/// Red, green, blue and alpha, each 0..1.
struct Color {
  double r = 1, g = 1, b = 1, a = 1;
  static Color grey(double v) { return {v, v, v, 1}; }
  static Color of255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1}; }
  bool operator==(const Color&) const = default;
};

/// A fill: one colour, or a two-colour gradient from `color` (top) to `color2` (bottom), or
/// from left to right when `horizontal`.
struct Fill {
  Color color = Color::grey(1);
  Color color2 = Color::grey(1);
  bool gradient = false;
  bool horizontal = false;
};

}  // namespace eng
