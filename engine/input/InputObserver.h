#pragma once
#include <string>

#include "engine/display/DisplayObject.h"

namespace eng {

/// Sees every input the platform feeds into the runtime (for recording sessions as scripts).
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  /// Called at the start of every frame with the clock's value, before that frame's input.
  virtual void onFrame(double ms) = 0;
  virtual void onTouch(Phase phase, Point canvas) = 0;
  virtual void onShake() = 0;
  virtual void onTilt(double gx, double gy, double gz) = 0;
  virtual void onText(const std::string& utf8) = 0;
  /// "enter" or "backspace".
  virtual void onKey(const std::string& key) = 0;
};

}  // namespace eng
