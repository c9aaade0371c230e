#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Easing.h"

namespace eng {
namespace {

struct Curve {
  const char* name;
  Easing easing;
  double at;               // a progress inside (0, 1)
  double value;            // the standard Penner curve there
  double lowest, highest;  // range over [0, 1]
  int turns;               // changes of direction over [0, 1]
};

// Values of the standard curves (back overshoot 1.70158, elastic period 0.45), worked out apart
// from the implementation.
const Curve kCurves[] = {
    {"linear", Easing::Linear, 0.25, 0.25, 0, 1, 0},
    {"inQuad", Easing::InQuad, 0.25, 0.0625, 0, 1, 0},
    {"inBack", Easing::InBack, 0.5, -0.0876975, -0.1000041, 1, 1},
    {"outBack", Easing::OutBack, 0.5, 1.0876975, 0, 1.1000041, 1},
    {"inOutBack", Easing::InOutBack, 0.25, -0.0996818, -0.1001514, 1.1001514, 2},
    {"outCirc", Easing::OutCirc, 0.75, 0.9682458, 0, 1, 0},
    {"inOutElastic", Easing::InOutElastic, 0.25, 0.0119694, -0.1183479, 1.1183479, 8},
};

void PrintTo(const Curve& c, std::ostream* os) {
  *os << c.name;
}

class EasingCurve : public ::testing::TestWithParam<Curve> {};

TEST_P(EasingCurve, EndPointsMidValueAndShape) {
  const Curve& c = GetParam();
  EXPECT_DOUBLE_EQ(ease(c.easing, 0), 0);
  EXPECT_DOUBLE_EQ(ease(c.easing, 1), 1);
  EXPECT_NEAR(ease(c.easing, c.at), c.value, 1e-6);
  // Progress outside [0, 1] is held at the ends.
  EXPECT_DOUBLE_EQ(ease(c.easing, -0.5), 0);
  EXPECT_DOUBLE_EQ(ease(c.easing, 1.5), 1);

  std::vector<double> v;
  for (int i = 0; i <= 10000; ++i) v.push_back(ease(c.easing, i / 10000.0));
  EXPECT_NEAR(*std::min_element(v.begin(), v.end()), c.lowest, 1e-5);
  EXPECT_NEAR(*std::max_element(v.begin(), v.end()), c.highest, 1e-5);
  int turns = 0, dir = 0;
  for (size_t i = 1; i < v.size(); ++i) {
    int d = v[i] > v[i - 1] ? 1 : v[i] < v[i - 1] ? -1 : 0;
    if (d && dir && d != dir) ++turns;
    if (d) dir = d;
  }
  EXPECT_EQ(turns, c.turns);
  // No jumps: each curve is continuous (the in-out curves join at the middle).
  for (size_t i = 1; i < v.size(); ++i) ASSERT_LT(std::abs(v[i] - v[i - 1]), 0.02) << "at " << i / 10000.0;
}

INSTANTIATE_TEST_SUITE_P(Penner, EasingCurve, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
