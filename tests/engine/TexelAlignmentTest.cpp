// When a textured quad may be sampled nearest without changing a pixel.
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/TexelAlignment.h"

namespace eng {
namespace {

// A quad over the whole texture with its top-left corner at (x, y), w x h pixels.
std::vector<Vertex> quad(float x, float y, float w, float h, bool mirrored = false) {
  float u0 = mirrored ? 1 : 0, u1 = mirrored ? 0 : 1;
  return {{x, y, 1, 1, 1, 1, u0, 0},
          {x + w, y, 1, 1, 1, 1, u1, 0},
          {x + w, y + h, 1, 1, 1, 1, u1, 1},
          {x, y + h, 1, 1, 1, 1, u0, 1}};
}

TEST(TexelAlignment, OnlyTexelForPixelOnWholePixels) {
  const std::vector<int> idx{0, 1, 2, 0, 2, 3};
  struct Case {
    const char* what;
    std::vector<Vertex> q;
    bool want;
  };
  auto turned = quad(10, 20, 64, 32);
  turned[1].y += 1, turned[2].y += 1;
  auto part = quad(10, 20, 64, 32);
  part[1].u = part[2].u = 0.5f;
  const Case cases[] = {
      {"texel for pixel", quad(-90, 0, 64, 32), true},
      {"mirrored", quad(10, 20, 64, 32, true), true},
      {"within float rounding", quad(10.0002f, 19.9998f, 64, 32), true},
      {"scaled", quad(10, 20, 65, 32), false},
      {"half a pixel off", quad(10.5f, 20, 64, 32), false},
      {"turned", turned, false},
      {"part of the texture", part, false},
  };
  for (const Case& c : cases) EXPECT_EQ(texelsOnPixels(c.q, idx, 64, 32), c.want) << c.what;
  EXPECT_FALSE(texelsOnPixels(quad(0, 0, 64, 32), {0, 1, 2}, 64, 32));
  EXPECT_FALSE(texelsOnPixels(quad(0, 0, 0, 0), idx, 0, 0));
}

}  // namespace
}  // namespace eng
