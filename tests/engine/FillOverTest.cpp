// A colour laid over a copy in one pass gives the bytes pixman gives for the copy and then the
// colour drawn over it.
#include <gtest/gtest.h>
#include <pixman.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/sdl/FillOver.h"

namespace {

TEST(FillOver, GivesPixmansOverOfASolidColour) {
  std::mt19937 random(7);
  // Widths that end on every lane of a four-pixel step.
  constexpr int kW = 23, kH = 3;
  std::vector<uint32_t> below(kW * kH);
  for (uint32_t& p : below) p = random();
  below[0] = 0, below[1] = 0xffffffffu, below[2] = 0xff000000u;
  for (const pixman_color_t colour :
       {pixman_color_t{0x3333, 0x3333, 0x3333, 0x4000},  // a lost-life flash
        pixman_color_t{0, 0, 0, 0x9999},                 // a second-chance dim
        pixman_color_t{0xffff, 0x8000, 0x1234, 0xffff}, pixman_color_t{0, 0, 0, 0},
        pixman_color_t{0x0101, 0x0202, 0x0303, 0x0404}}) {
    std::vector<uint32_t> expected = below;
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, expected.data(), kW * 4);
    pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
    pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, dst, 0, 0, 0, 0, 0, 0, kW, kH);
    pixman_image_unref(solid);
    pixman_image_unref(dst);

    const uint32_t packed = uint32_t(colour.alpha >> 8) << 24 | uint32_t(colour.red >> 8) << 16 |
                            uint32_t(colour.green >> 8) << 8 | uint32_t(colour.blue >> 8);
    std::vector<uint32_t> out(below.size(), 0x12345678u);
    for (int y = 0; y < kH; ++y) eng::fillOver(below.data() + y * kW, out.data() + y * kW, kW - y, packed);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const size_t i = static_cast<size_t>(y * kW + x);
        if (x < kW - y)
          ASSERT_EQ(out[i], expected[i]) << "colour alpha " << colour.alpha << ", pixel " << x << "," << y;
        else
          ASSERT_EQ(out[i], 0x12345678u) << "beyond the row's end, pixel " << x << "," << y;
      }
  }
}

}  // namespace
