#include "engine/input/DeviceMotion.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// A phone whose right edge, as the player sees the screen, has dropped by 30 degrees: the
// reading along the device's own axes depends on which way the page is turned, the gravity the
// game sees does not.
TEST(DeviceMotion, GravityFollowsTheScreenWhicheverWayThePhoneIsTurned) {
  const double s = 0.5 * kStandardGravity, c = 0.866 * kStandardGravity;
  struct Case {
    int angle;
    double ax, ay;  // the push along the device's natural axes
  } cases[] = {
      {0, -s, 0},    // portrait: the device's right edge is the screen's
      {90, 0, s},    // landscape, top to the left: the screen's right is the device's bottom
      {180, s, 0},   // upside down
      {270, 0, -s},  // landscape, top to the right
      {-90, 0, -s},  // the same angle as some browsers spell it
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.angle);
    MotionEvent g = deviceGravity(k.ax, k.ay, c, k.angle);
    EXPECT_NEAR(g.xGravity, 0.5, 1e-9);
    EXPECT_NEAR(g.yGravity, 0, 1e-9);
    EXPECT_NEAR(g.zGravity, -0.866, 1e-9);
    EXPECT_FALSE(g.isShake);
  }
}

TEST(DeviceMotion, OnlyATiltBeyondTheNoiseIsNew) {
  MotionEvent fed{0.2, 0, -0.98};
  EXPECT_FALSE(tiltMoved(MotionEvent{0.205, 0.004, -0.975}, fed));
  EXPECT_TRUE(tiltMoved(MotionEvent{0.215, 0, -0.98}, fed));
  EXPECT_TRUE(tiltMoved(MotionEvent{0.2, 0, -0.965}, fed));
}

}  // namespace
}  // namespace eng
