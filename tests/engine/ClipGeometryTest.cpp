#include "engine/display/ClipGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace eng {
namespace {

const Bounds kScreen{0, 0, 100, 80};

Vertex at(float x, float y, float u = 0, float v = 0, float r = 1) {
  return {x, y, r, 1, 1, 1, u, v};
}

/// A quad as the drawing path sends it: corners top-left, top-right, bottom-right, bottom-left.
std::vector<Vertex> quad(float x0, float y0, float x1, float y1) {
  return {at(x0, y0, 0, 0, 0), at(x1, y0, 1, 0, 1), at(x1, y1, 1, 1, 1), at(x0, y1, 0, 1, 0)};
}
const std::vector<int> kQuadIndices{0, 1, 2, 0, 2, 3};

double triangleArea(const std::vector<Vertex>& v, const std::vector<int>& idx) {
  double sum = 0;
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const Vertex &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
    sum += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  return sum;
}

TEST(ClipGeometry, KeepsDropsOrCutsByWhereTheGeometryLies) {
  struct Case {
    const char* what;
    std::vector<Vertex> vertices;
    ClipResult want;
    double area;  // of the output when clipped
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Case cases[] = {
      {"inside", quad(10, 10, 50, 40), ClipResult::Inside, 0},
      {"touching the edges from inside", quad(0, 0, 100, 80), ClipResult::Inside, 0},
      {"wholly left", quad(-500, 10, -1, 40), ClipResult::Outside, 0},
      {"wholly below", quad(10, 81, 50, 9000), ClipResult::Outside, 0},
      {"a coordinate not finite", quad(10, 10, nan, 40), ClipResult::Outside, 0},
      {"crossing the right edge", quad(50, 10, 150, 40), ClipResult::Clipped, 50 * 30},
      {"larger than the screen", quad(-1e6f, -1e6f, 1e6f, 1e6f), ClipResult::Clipped, 100 * 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Vertex> ov;
    std::vector<int> oi;
    ClipResult r = clipGeometry(c.vertices, kQuadIndices, kScreen, ov, oi);
    EXPECT_EQ(r, c.want);
    if (r != ClipResult::Clipped) continue;
    EXPECT_NEAR(triangleArea(ov, oi), c.area, 1e-3);
    for (const Vertex& v : ov) {
      EXPECT_GE(v.x, kScreen.xMin);
      EXPECT_LE(v.x, kScreen.xMax);
      EXPECT_GE(v.y, kScreen.yMin);
      EXPECT_LE(v.y, kScreen.yMax);
    }
  }
}

TEST(ClipGeometry, ACutRectangleStaysAQuadFromItsTopLeftWithInterpolatedTextureAndColour) {
  std::vector<Vertex> ov;
  std::vector<int> oi;
  ASSERT_EQ(clipGeometry(quad(-100, 20, 100, 60), kQuadIndices, kScreen, ov, oi), ClipResult::Clipped);
  ASSERT_EQ(ov.size(), 4u);
  EXPECT_EQ(oi, kQuadIndices);
  // Half of the quad lies left of the screen: the kept half starts at the middle of the texture.
  EXPECT_FLOAT_EQ(ov[0].x, 0);
  EXPECT_FLOAT_EQ(ov[0].y, 20);
  EXPECT_FLOAT_EQ(ov[0].u, 0.5f);
  EXPECT_FLOAT_EQ(ov[0].v, 0);
  EXPECT_FLOAT_EQ(ov[0].r, 0.5f);
  EXPECT_FLOAT_EQ(ov[2].x, 100);
  EXPECT_FLOAT_EQ(ov[2].y, 60);
  EXPECT_FLOAT_EQ(ov[2].u, 1);
  EXPECT_FLOAT_EQ(ov[2].v, 1);
}

TEST(ClipGeometry, ALongRotatedStripIsCutToThePartOnScreen) {
  // A 40 px wide strip from far top-left to far bottom-right, as a turned tape reaches.
  const double len = 200000, w = 40, c = std::cos(0.5), s = std::sin(0.5);
  auto p = [&](double x, double y) {
    return at(static_cast<float>(50 + x * c - y * s), static_cast<float>(40 + x * s + y * c));
  };
  std::vector<Vertex> strip{p(-len, -w / 2), p(len, -w / 2), p(len, w / 2), p(-len, w / 2)};
  std::vector<Vertex> ov;
  std::vector<int> oi;
  ASSERT_EQ(clipGeometry(strip, kQuadIndices, kScreen, ov, oi), ClipResult::Clipped);
  for (const Vertex& v : ov) {
    EXPECT_GE(v.x, 0);
    EXPECT_LE(v.x, 100);
    EXPECT_GE(v.y, 0);
    EXPECT_LE(v.y, 80);
  }
  // Through the middle of the screen: a band of 40 px across, about 40 / cos(0.5) px tall at
  // each x, cut where it leaves the top and the bottom.
  double area = triangleArea(ov, oi);
  EXPECT_GT(area, 2500);
  EXPECT_LT(area, 100 * 80);
}

TEST(ClipGeometry, AFanKeepsItsTrianglesOnScreenAndDropsTheRest) {
  // A circle's fan around (0, 40) on the left edge: half of it lies off screen.
  std::vector<Vertex> fan{at(0, 40)};
  std::vector<int> idx;
  const int n = 16;
  for (int i = 0; i <= n; ++i) {
    double t = 2 * 3.14159265358979 * i / n;
    fan.push_back(at(static_cast<float>(30 * std::cos(t)), static_cast<float>(40 + 30 * std::sin(t))));
    if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
  }
  std::vector<Vertex> ov;
  std::vector<int> oi;
  ASSERT_EQ(clipGeometry(fan, idx, kScreen, ov, oi), ClipResult::Clipped);
  EXPECT_NEAR(triangleArea(ov, oi), triangleArea(fan, idx) / 2, 1e-2);
  for (const Vertex& v : ov) EXPECT_GE(v.x, 0);
}

}  // namespace
}  // namespace eng
