#pragma once
#include "engine/anim/Tweens.h"
#include "engine/core/Handle.h"
#include "engine/display/DisplayObject.h"

namespace nog {

class Game;

/// A flickering light on one object's alpha, such as a dark layer whose alpha a scene's timer
/// sets to a random value on every tick. `set` shows each new alpha at once. While the player's
/// "Reduce flashing" is on it plays gently instead: the object drifts over gentle::kFlickerMs
/// towards the new alpha pulled to within gentle::kFlickerSpread of `rest`, and calls that come
/// sooner than gentle::kFlickerMs after the last step are dropped, so the light never changes
/// its brightness more than three times a second. The setting is read at every call.
///
/// Holds a handle only: an object removed with its scene makes every later call do nothing.
/// The tween it starts is on the object and ends with it.
class Flicker {
 public:
  Flicker(Game& game, eng::Handle<eng::DisplayObject> target, double rest);
  /// The light's next alpha (the caller draws it, so its random numbers are the same in both
  /// settings).
  void set(double alpha);

 private:
  Game& game_;
  eng::Handle<eng::DisplayObject> target_;
  double rest_;
  double lastStepMs_ = -1;
  eng::TweenHandle step_;
};

}  // namespace nog
