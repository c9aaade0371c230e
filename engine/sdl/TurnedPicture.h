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

}  // namespace eng
