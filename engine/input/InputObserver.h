#pragma once
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/input/InputFeed.h"

namespace eng {

/// Sees every input the platform feeds into the runtime through its InputFeed (for recording
/// sessions as scripts).
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  /// The clock's value: called as every frame ends and just before every input.
  virtual void onFrame(double ms) = 0;
  /// `clicks` counts the presses of a multi-click (2 for the second click of a double-click);
  /// `from` says which touch it is and what made it.
  virtual void onTouch(Phase phase, Point canvas, int clicks, TouchFrom from) = 0;
  virtual void onShake() = 0;
  virtual void onTilt(double gx, double gy, double gz) = 0;
  /// A wheel turned by (notchesX, notchesY) over a canvas point.
  virtual void onWheel(Point /*canvas*/, double /*notchesX*/, double /*notchesY*/) {}
  virtual void onText(const std::string& utf8) = 0;
  virtual void onKey(Key key) = 0;
  /// The screen changed to w x h pixels.
  virtual void onScreen(int /*w*/, int /*h*/) {}
  /// "suspend" or "resume".
  virtual void onLifecycle(const std::string& /*what*/) {}
};

}  // namespace eng
