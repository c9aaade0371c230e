#include "engine/input/DeviceMotion.h"

#include <cmath>

namespace eng {

MotionEvent deviceGravity(double ax, double ay, double az, int screenAngle) {
  // The sensor reads the push that holds the device up: gravity is the opposite.
  double x = -ax / kStandardGravity, y = -ay / kStandardGravity, z = -az / kStandardGravity;
  // Turned counter-clockwise by the angle, the screen's right is the device's top (90), its left
  // (180) or its bottom (270).
  double sx = x, sy = y;
  switch (((screenAngle % 360) + 360) % 360) {
    case 90:
      sx = -y, sy = x;
      break;
    case 180:
      sx = -x, sy = -y;
      break;
    case 270:
      sx = y, sy = -x;
      break;
    default:
      break;
  }
  return MotionEvent{sx, sy, z, false};
}

bool tiltMoved(const MotionEvent& g, const MotionEvent& fed) {
  return std::abs(g.xGravity - fed.xGravity) >= kTiltStepG ||
         std::abs(g.yGravity - fed.yGravity) >= kTiltStepG ||
         std::abs(g.zGravity - fed.zGravity) >= kTiltStepG;
}

}  // namespace eng
