/*
 * Turns how long arrow keys are held into gravity. set() stores the time each key went down;
 * update() ramps those times into two axes and feeds the result if it changed.
 */
#include "engine/input/KeyTilt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/input/InputFeed.h"

namespace eng {

double KeyTilt::ramp(double heldMs) {
  if (heldMs < 0) return 0;
  // Held for 750 ms: 0.1 + 0.6 * 750 / 1500 = 0.4 g.
  return std::min(kMostG, kFirstG + (kMostG - kFirstG) * heldMs / kRampMs);
}

void KeyTilt::set(Arrow a, bool down) {
  double& at = downAt_[static_cast<size_t>(a)];
  if (down == (at >= 0)) return;
  at = down ? clock_.millis() : -1;
  changed_ = true;
}

bool KeyTilt::anyHeld() const {
  return std::any_of(downAt_.begin(), downAt_.end(), [](double at) { return at >= 0; });
}

void KeyTilt::update() {
  // After the last key is let go, changed_ lets one more update through, which levels the tilt.
  if (!anyHeld() && !changed_) return;
  changed_ = false;
  const double now = clock_.millis();
  auto axis = [&](Arrow minus, Arrow plus) {
    auto held = [&](Arrow a) {
      double at = downAt_[static_cast<size_t>(a)];
      return at < 0 ? 0 : ramp(now - at);
    };
    return held(plus) - held(minus);
  };
  const double gx = axis(Arrow::Left, Arrow::Right), gy = axis(Arrow::Up, Arrow::Down);
  if (gx == lastX_ && gy == lastY_) return;
  lastX_ = gx, lastY_ = gy;
  // What is not along the screen goes through it: the device tilted, gravity the same.
  feed_.tilt(gx, gy, -std::sqrt(std::max(0.0, 1 - gx * gx - gy * gy)));
}

}  // namespace eng
