#include "engine/sdl/TurnedPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace eng {
namespace {

// A row drawn whole equals the same row drawn in two pieces and the samples kept, then blended:
// the fast path that blends two pixels at once inside the picture, the one for pixels at its
// edges and beyond it, and the kept samples agree pixel for pixel. The pictures are turned and
// scaled so that rows enter and leave them, at every modulation the renderer gives (none, a
// uniform alpha, a tint), onto both byte orders, over random pixels.
TEST(TurnedPicture, ARowDrawnAtOnceInPiecesOrFromKeptSamplesGivesTheSamePixels) {
  std::mt19937 rng(7);
  const int tw = 13, th = 9;
  std::vector<uint32_t> texels(static_cast<size_t>(tw * th));
  for (size_t i = 0; i < texels.size(); ++i) {
    // Premultiplied: no colour above its alpha; a few texels clear and a few opaque.
    const uint32_t a = i % 7 == 0 ? 0 : i % 5 == 0 ? 255 : rng() % 256;
    texels[i] = a << 24 | (a ? rng() % (a + 1) : 0) << 16 | (a ? rng() % (a + 1) : 0) << 8 |
                (a ? rng() % (a + 1) : 0);
  }
  struct Map {
    double degrees, scale;
  };
  struct Mod {
    uint32_t a, r, g, b;
  };
  for (const Map& map : {Map{0.5, 0.37}, Map{30, 0.5}, Map{-75, 1.3}, Map{180, 0.21}, Map{90, 2.0}})
    for (const Mod& mod : {Mod{256, 256, 256, 256}, Mod{100, 100, 100, 100}, Mod{200, 50, 120, 200}})
      for (const bool bgr : {false, true}) {
        TurnedPicture p;
        p.texels = texels.data(), p.w = tw, p.h = th;
        const double c = std::cos(map.degrees * M_PI / 180) * map.scale,
                     s = std::sin(map.degrees * M_PI / 180) * map.scale;
        p.ux = c, p.uy = s, p.vx = -s, p.vy = c;
        p.u0 = tw / 2.0 - 20 * c - 12 * s, p.v0 = th / 2.0 + 20 * s - 12 * c;
        p.modA = mod.a, p.modR = mod.r, p.modG = mod.g, p.modB = mod.b;
        const int width = 48;
        for (int y = 0; y < 28; ++y) {
          std::vector<uint32_t> under(width);
          for (uint32_t& px : under) px = 0xff000000u | (rng() & 0xffffff);
          std::vector<uint32_t> whole = under, pieces = under, kept = under, samples(width);
          drawTurnedSpan(p, whole.data(), y, 0, width, bgr);
          const int cut = 1 + y % (width - 2);
          drawTurnedSpan(p, pieces.data(), y, 0, cut, bgr);
          drawTurnedSpan(p, pieces.data(), y, cut, width, bgr);
          sampleTurnedSpan(p, samples.data(), y, 0, width);
          blendTurnedSpan(p, samples.data() + 3, kept.data(), 3, width, bgr);
          blendTurnedSpan(p, samples.data(), kept.data(), 0, 3, bgr);
          ASSERT_EQ(whole, pieces) << map.degrees << " degrees, row " << y << ", cut at " << cut;
          ASSERT_EQ(whole, kept) << map.degrees << " degrees, row " << y << ", modulation " << mod.r;
        }
      }
}

}  // namespace
}  // namespace eng
