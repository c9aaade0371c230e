#pragma once
#include "engine/input/Motion.h"

namespace eng {

class EventLog;
class Runtime;

/// The phone's motion sensors through the page's devicemotion events (acceleration including
/// gravity), turned into the axes of the screen as shown whatever way the phone is turned, and
/// fed once a frame through the runtime's InputFeed as shakes and tilts, like the keys and a
/// controller. Browsers that ask the player first (DeviceMotionEvent.requestPermission) are asked
/// on the player's first tap. Refused, or with no sensor (no readings, or readings without
/// values), the page logs one line saying so and the keys stay the way to shake and tilt.
class WebMotion {
 public:
  explicit WebMotion(EventLog& log);
  WebMotion(const WebMotion&) = delete;
  WebMotion& operator=(const WebMotion&) = delete;

  /// Once a frame, before the runtime steps: a shake if any reading since the last frame was
  /// one, and the latest gravity when it moved.
  void feed(Runtime& rt);

 private:
  EventLog& log_;
  MotionEvent fed_;
  bool told_ = false;
};

}  // namespace eng
