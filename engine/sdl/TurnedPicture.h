#pragma once
#include <cstdint>

namespace eng {

/// A picture drawn through an affine map, as the CPU renderer draws turned pictures: bilinear
/// sampling, transparent beyond the picture's border (its edges fade out over a texel), every
/// texel's colour times `modulate` (premultiplied, 0..256 a channel), blended over what is there.
struct TurnedPicture {
  const uint32_t* texels = nullptr;  ///< premultiplied ARGB, `w` a row
  int w = 0, h = 0;
  /// Texel coordinates of screen point (x, y): u = u0 + x * ux + y * uy, v likewise (a pixel is
  /// sampled at its centre).
  double u0 = 0, ux = 0, uy = 0, v0 = 0, vx = 0, vy = 0;
  uint32_t modA = 256, modR = 256, modG = 256, modB = 256;
};

/// Draws the pixels x0..x1 (exclusive) of row y of `row` (32-bit pixels, red in the third byte
/// unless `bgr`). Each pixel's value depends on its position alone, not on the span it is drawn in.
void drawTurnedSpan(const TurnedPicture& p, uint32_t* row, int y, int x0, int x1, bool bgr);

/// drawTurnedSpan in two halves that give the same pixels: the picture's samples at pixels x0..x1
/// of row y (before its colour is applied; they depend on its texels and map alone), kept in
/// `samples[0 .. x1 - x0)`, and those samples coloured and blended over `row`'s pixels x0..x1.
void sampleTurnedSpan(const TurnedPicture& p, uint32_t* samples, int y, int x0, int x1);
void blendTurnedSpan(const TurnedPicture& p, const uint32_t* samples, uint32_t* row, int x0, int x1,
                     bool bgr);

/// The instructions the span functions above draw with: each set gives the same pixels. They use the
/// widest this machine has, or no wider than `widest` once it is given (for comparing them); gives
/// back the set now used.
enum class TurnedSpanInstructions { plain, sse2, avx2 };
TurnedSpanInstructions limitTurnedSpanInstructions(TurnedSpanInstructions widest);

/// Where a picture's samples may be other than clear, in its texel coordinates: a convex polygon
/// round every texel that is not clear, far enough out that no sample beyond it reaches one (a
/// sample mixes the 2 x 2 texels round it). Bounded by kSides lines at even angles, each as near
/// as it can be.
struct PictureOutline {
  static constexpr int kSides = 16;
  /// Texel coordinates t within it have cos(a) t.u + sin(a) t.v <= reach[k], a = k * 360 / kSides
  /// degrees.
  double reach[kSides] = {};
  bool empty = true;  ///< every texel clear
  double area = 0;    ///< in texels
};

/// The outline of the w x h texels (premultiplied: a clear texel is 0).
PictureOutline outlineOf(const uint32_t* texels, int w, int h);

/// Narrows pixels x0..x1 (exclusive) of row y to those whose centres fall within `o` drawn
/// through `p`'s map: every pixel left out has a clear sample. x1 <= x0 when none is left.
void narrowToOutline(const TurnedPicture& p, const PictureOutline& o, int y, int& x0, int& x1);

}  // namespace eng
