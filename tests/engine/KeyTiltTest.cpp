#include <gtest/gtest.h>

#include <cmath>

#include "TestRuntime.h"

namespace eng {
namespace {

using Arrow = KeyTilt::Arrow;

struct KeyTiltFixture : ::testing::Test {
  test::TestRuntime t;
  KeyTilt& keys = t.rt.keyTilt;
  const MotionEvent& gravity() { return t.rt.motion.gravity(); }
};

// A key tilts a little as it goes down and further the longer it is held, up to the most; the
// device keeps one g in all.
TEST_F(KeyTiltFixture, AHeldKeyTiltsFurtherTheLongerItIsHeld) {
  struct Case {
    double heldMs, gx;
  };
  for (Case c : {Case{0, KeyTilt::kFirstG},
                 {KeyTilt::kRampMs / 2, (KeyTilt::kFirstG + KeyTilt::kMostG) / 2},
                 {KeyTilt::kRampMs, KeyTilt::kMostG},
                 {3 * KeyTilt::kRampMs, KeyTilt::kMostG}}) {
    SCOPED_TRACE(c.heldMs);
    EXPECT_NEAR(KeyTilt::ramp(c.heldMs), c.gx, 1e-12);
  }
  EXPECT_LT(KeyTilt::kFirstG, KeyTilt::kMostG / 4) << "a short press tilts gently";

  const double downAt = t.clock.millis();
  keys.set(Arrow::Right, true);
  t.frame();
  EXPECT_NEAR(gravity().xGravity, KeyTilt::ramp(Runtime::kFrameMs), 1e-12);
  double last = gravity().xGravity;
  for (int f = 0; f < 60; ++f) {
    if (f % 5 == 0) keys.set(Arrow::Right, true);  // a held key's repeats start nothing over
    t.frame();
    EXPECT_GT(gravity().xGravity, last);
    last = gravity().xGravity;
  }
  EXPECT_NEAR(last, KeyTilt::ramp(t.clock.millis() - downAt), 1e-12);
  EXPECT_NEAR(std::hypot(gravity().xGravity, gravity().yGravity, gravity().zGravity), 1, 1e-12);
  keys.set(Arrow::Right, false);
  t.frame();
  EXPECT_EQ(gravity().xGravity, 0) << "letting go levels the device at once";
  EXPECT_EQ(gravity().zGravity, -1);
}

TEST_F(KeyTiltFixture, EachArrowTiltsItsOwnWayAndOppositeKeysCancel) {
  struct Case {
    Arrow key;
    double gx, gy;
  };
  const double g = KeyTilt::ramp(Runtime::kFrameMs);  // one frame held
  for (Case c : {Case{Arrow::Left, -g, 0}, {Arrow::Right, g, 0}, {Arrow::Up, 0, -g}, {Arrow::Down, 0, g}}) {
    keys.set(c.key, true);
    t.frame();
    EXPECT_NEAR(gravity().xGravity, c.gx, 1e-12);
    EXPECT_NEAR(gravity().yGravity, c.gy, 1e-12);
    keys.set(c.key, false);
    t.frame();
  }
  keys.set(Arrow::Left, true);
  keys.set(Arrow::Right, true);
  t.frames(10);
  EXPECT_NEAR(gravity().xGravity, 0, 1e-12);
  keys.set(Arrow::Left, false);
  t.frame();
  EXPECT_GT(gravity().xGravity, KeyTilt::kFirstG) << "the key still held keeps its own time";
}

// Without a key held the keys leave the gravity alone: another source's tilt stays.
TEST_F(KeyTiltFixture, KeysNotHeldLeaveAnotherSourcesTiltAlone) {
  t.rt.input.tilt(0.3, 0.1, -0.95);
  t.frames(30);
  EXPECT_EQ(gravity().xGravity, 0.3);
  keys.set(Arrow::Up, false);  // up for a key never down
  t.frames(3);
  EXPECT_EQ(gravity().xGravity, 0.3);
  keys.set(Arrow::Left, true);
  keys.set(Arrow::Left, false);  // down and up within one frame: nothing held, nothing new
  t.frames(3);
  EXPECT_EQ(gravity().xGravity, 0.3);
}

}  // namespace
}  // namespace eng
