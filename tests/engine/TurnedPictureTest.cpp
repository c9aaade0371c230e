#include "engine/sdl/TurnedPicture.h"

#include <gtest/gtest.h>

#include "engine/sdl/PixmanRenderer.h"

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

/// The pixel (x, y) of `under` with picture p blended over it, worked out channel by channel: the
/// fixed-point walk, the 8-bit weights from its 24-bit fractions, each row of texels mixed across
/// and then the two rows down, the modulation, and d * (255 - a) / 255 rounded, plus the colour.
/// With `sampleOnly`, the sample itself.
uint32_t plainly(const TurnedPicture& p, int x, int y, uint32_t under, bool bgr, bool sampleOnly) {
  auto fixed = [](double f) { return std::llround(f * (1 << 24)); };
  const int64_t u = fixed(p.u0 - 0.5 + p.uy * (y + 0.5) + p.ux * 0.5) + fixed(p.ux) * x;
  const int64_t v = fixed(p.v0 - 0.5 + p.vy * (y + 0.5) + p.vx * 0.5) + fixed(p.vx) * x;
  const int64_t tx = u >> 24, ty = v >> 24, wx = (u >> 16) & 0xff, wy = (v >> 16) & 0xff;
  auto texel = [&](int64_t i, int64_t j, int shift) -> int64_t {
    return i < 0 || j < 0 || i >= p.w || j >= p.h ? 0 : p.texels[j * p.w + i] >> shift & 0xff;
  };
  uint32_t sample = 0;
  for (const int shift : {0, 8, 16, 24}) {
    const int64_t top = (texel(tx, ty, shift) * (256 - wx) + texel(tx + 1, ty, shift) * wx) >> 8;
    const int64_t bottom = (texel(tx, ty + 1, shift) * (256 - wx) + texel(tx + 1, ty + 1, shift) * wx) >> 8;
    sample |= uint32_t((top * (256 - wy) + bottom * wy) >> 8) << shift;
  }
  if (sampleOnly) return sample;
  const uint32_t mods[4] = {p.modB, p.modG, p.modR, p.modA};
  const uint32_t alpha = (sample >> 24) * p.modA >> 8;
  uint32_t out = 0;
  for (int c = 0; c < 4; ++c) {
    const int at = bgr && c != 1 && c != 3 ? 2 - c : c;  // where channel c lies in the pixel
    const uint32_t m = (sample >> (8 * c) & 0xff) * mods[c] >> 8,
                   t = (under >> (8 * at) & 0xff) * (255 - alpha) + 128;
    out |= (((t + (t >> 8)) >> 8) + m) << (8 * at);
  }
  return out;
}

// Every instruction set the span functions have on this machine gives, at every pixel, what the
// arithmetic gives worked out plainly: on pictures turned and scaled from 0.4 to 2.5 pixels a texel
// at sub-pixel offsets, spans entering and leaving them, a pixel long and of odd lengths; plain,
// faded and tinted; onto both byte orders; drawn at once and from kept samples.
TEST(TurnedPicture, EveryInstructionSetGivesThePixelsTheArithmeticGives) {
  std::mt19937 rng(5);
  const int tw = 23, th = 17, width = 90;
  std::vector<uint32_t> texels(size_t(tw * th));
  for (size_t i = 0; i < texels.size(); ++i) {
    const uint32_t a = i % 6 == 0 ? 0 : i % 4 == 0 ? 255 : rng() % 256;
    texels[i] = a << 24 | (rng() % (a + 1)) << 16 | (rng() % (a + 1)) << 8 | rng() % (a + 1);
  }
  struct Map {
    double degrees, pixelsPerTexel, dx, dy;
  };
  const Map maps[] = {{0, 1, 0, 0},           {0, 2.5, 0.3, 0.7},     {90, 0.4, 0.5, 0.25},
                      {7.3, 1.5, 0.11, 0.93}, {-41, 0.8, 0.6, 0.2},   {135, 2.2, 0.45, 0.5},
                      {200, 1.1, 0.9, 0.1},   {-90.2, 0.55, 0.2, 0.8}};
  struct Mod {
    uint32_t a, r, g, b;
  };
  const Mod mods[] = {{256, 256, 256, 256}, {150, 150, 150, 150}, {256, 40, 256, 180}, {201, 17, 99, 201}};
  for (const auto set :
       {TurnedSpanInstructions::plain, TurnedSpanInstructions::sse2, TurnedSpanInstructions::avx2}) {
    if (limitTurnedSpanInstructions(set) != set) continue;  // not on this machine
    for (const Map& map : maps)
      for (const Mod& mod : mods)
        for (const bool bgr : {false, true}) {
          TurnedPicture p;
          p.texels = texels.data(), p.w = tw, p.h = th;
          const double c = std::cos(map.degrees * M_PI / 180) / map.pixelsPerTexel,
                       s = std::sin(map.degrees * M_PI / 180) / map.pixelsPerTexel;
          p.ux = c, p.uy = s, p.vx = -s, p.vy = c;
          const double cx = 45 + map.dx, cy = 12 + map.dy;  // the picture's centre on the screen
          p.u0 = tw / 2.0 - cx * c - cy * s, p.v0 = th / 2.0 + cx * s - cy * c;
          p.modA = mod.a, p.modR = mod.r, p.modG = mod.g, p.modB = mod.b;
          for (int y = 0; y < 26; ++y) {
            const int x0 = int(rng() % 40), x1 = y % 5 == 0 ? x0 + 1 : x0 + int(rng() % (width - x0));
            std::vector<uint32_t> under(width);
            for (uint32_t& px : under) px = rng();
            std::vector<uint32_t> drawn = under, kept = under, samples(size_t(x1 - x0));
            drawTurnedSpan(p, drawn.data(), y, x0, x1, bgr);
            sampleTurnedSpan(p, samples.data(), y, x0, x1);
            blendTurnedSpan(p, samples.data(), kept.data(), x0, x1, bgr);
            for (int x = 0; x < width; ++x) {
              const bool in = x >= x0 && x < x1;
              const uint32_t want = in ? plainly(p, x, y, under[size_t(x)], bgr, false) : under[size_t(x)];
              ASSERT_EQ(drawn[size_t(x)], want)
                  << "set " << int(set) << ", " << map.degrees << " degrees, mod " << mod.r << ", bgr " << bgr
                  << ", pixel " << x << ", " << y;
              ASSERT_EQ(kept[size_t(x)], want) << "kept, set " << int(set) << ", pixel " << x << ", " << y;
              if (in) {
                ASSERT_EQ(samples[size_t(x - x0)], plainly(p, x, y, 0, false, true)) << x << ", " << y;
              }
            }
          }
        }
  }
  limitTurnedSpanInstructions(TurnedSpanInstructions::avx2);
}

/// A w x h raster whose texels are random colours at alphas from `alpha(x, y)` (straight alpha).
template <typename Alpha>
Raster raster(std::mt19937& rng, int w, int h, Alpha alpha) {
  Raster r{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4))};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &r.rgba[static_cast<size_t>((y * w + x) * 4)];
      p[0] = uint8_t(rng()), p[1] = uint8_t(rng()), p[2] = uint8_t(rng()), p[3] = uint8_t(alpha(x, y));
    }
  return r;
}

// Turned pictures drawn only within the outlines of their texels that are not clear give the
// pixels drawn over their whole rectangles: at angles and scales that put every kind of edge on
// rows, cut by the screen's sides and a clip, plain, faded and tinted, over noise. The pictures: a
// blob with clear margins, faint texels at its rim and a lone one in a corner (the outline's
// nearest misses), an opaque one and a clear one. Each frame is drawn three times, so that the
// third draws from the samples the second kept.
TEST(TurnedPicture, PicturesDrawnWithinTheirOutlinesGiveThePixelsDrawnOverTheirRectangles) {
  const int width = 160, height = 120;
  const int sizes[3][2] = {{37, 29}, {23, 31}, {12, 12}};
  struct Screen {
    std::unique_ptr<PixmanRenderer> r;
    int below = 0, pictures[3] = {};
  } screens[2];
  for (Screen& s : screens) {
    s.r = PixmanRenderer::offscreen(width, height);
    ASSERT_TRUE(s.r);
    std::mt19937 rng(11);
    s.below = s.r->rasterTexture(raster(rng, width, height, [](int, int) { return 255; }));
    s.pictures[0] = s.r->rasterTexture(raster(rng, sizes[0][0], sizes[0][1], [](int x, int y) {
      if (x == 35 && y == 1) return 1;
      const double d = std::hypot(x - 14.3, (y - 16.1) * 1.4);
      return d < 9 ? 255 : d < 11 ? int(200 - 18 * d) : 0;
    }));
    s.pictures[1] = s.r->rasterTexture(raster(rng, sizes[1][0], sizes[1][1], [](int, int) { return 255; }));
    s.pictures[2] = s.r->rasterTexture(raster(rng, sizes[2][0], sizes[2][1], [](int, int) { return 0; }));
  }
  screens[1].r->outlineTurnedPictures(false);
  struct Draw {
    int picture;
    double degrees, scale, x, y;
    float r, g, b, a;
    bool clipped;
  };
  const Draw draws[] = {
      {0, 17, 1.0, 40, 40, 1, 1, 1, 1, false},
      {0, -63, 1.7, 110, 60, 1, 1, 1, 0.6f, false},
      {0, 90, 0.45, 20, 100, 0.8f, 0.3f, 0.5f, 0.9f, false},
      {0, 141, 2.0, 150, 10, 1, 1, 1, 1, false},
      {0, 33, 1.3, 70, 70, 0.2f, 1, 0.7f, 1, true},
      {1, 8, 1.1, 60, 30, 1, 1, 1, 1, false},
      {1, -120, 0.7, 130, 100, 0.5f, 0.9f, 0.4f, 0.7f, true},
      {2, 45, 1.5, 90, 50, 1, 1, 1, 1, false},
  };
  for (int frame = 0; frame < 3; ++frame) {
    std::vector<uint8_t> shown[2];
    for (int k = 0; k < 2; ++k) {
      PixmanRenderer& r = *screens[k].r;
      r.clear(0, 0, 0);
      const float w = width, h = height;
      r.drawTriangles(screens[k].below,
                      {{0, 0, 1, 1, 1, 1, 0, 0},
                       {w, 0, 1, 1, 1, 1, 1, 0},
                       {w, h, 1, 1, 1, 1, 1, 1},
                       {0, h, 1, 1, 1, 1, 0, 1}},
                      {0, 1, 2, 0, 2, 3});
      for (const Draw& d : draws) {
        const double c = std::cos(d.degrees * M_PI / 180) * d.scale,
                     s = std::sin(d.degrees * M_PI / 180) * d.scale;
        std::vector<Vertex> vs;
        for (const auto& [u, v] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
          const double px = (u - 0.5) * sizes[d.picture][0], py = (v - 0.5) * sizes[d.picture][1];
          vs.push_back({float(d.x + c * px - s * py), float(d.y + s * px + c * py), d.r, d.g, d.b, d.a,
                        float(u), float(v)});
        }
        if (d.clipped) r.setClip(PixelRect{int(d.x) - 9, int(d.y) - 20, 23, 31});
        r.drawTriangles(screens[k].pictures[d.picture], vs, {0, 1, 2, 0, 2, 3});
        r.setClip(std::nullopt);
      }
      shown[k] = r.pixels();
    }
    ASSERT_EQ(shown[0], shown[1]) << "frame " << frame;
  }
}

}  // namespace
}  // namespace eng
