#pragma once
#include <functional>
#include <memory>

#include "engine/anim/Timers.h"
#include "engine/anim/Tweens.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"

namespace nog {

class Game;

/// A countdown bomb: wick, body, spark and number, anchored on its children, counting down from
/// the moment it is made. Its timers belong to it: they stop at zero, on stopBomb, and when the
/// bomb has been removed from the display (a later firing finds it gone and ends them).
class Bomb : public eng::Group {
 public:
  explicit Bomb(eng::Display& d) : eng::Group(d) {}
  /// Freezes a counting bomb where it is: no further tick, wiggle, fuse or explosion, and the
  /// on-zero action never runs. Nothing after zero or a second time.
  void stopBomb();
  int count() const { return count_; }
  /// True until zero or stopBomb.
  bool isCounting() const { return static_cast<bool>(wiggleTimer_); }
  bool hasReachedZero() const { return reachedZero_; }

  eng::Handle<eng::Image> wick, body, spark;
  eng::Handle<eng::Text> number;

 private:
  friend std::shared_ptr<Bomb> makeNewBomb(Game& g, int startCount, std::function<void()> onZero);
  /// The flash, the shake and the sound of a bomb reaching zero, over whatever scene is shown.
  static void explode(Game& g);
  eng::Timers* timers_ = nullptr;
  eng::Tweens* tweens_ = nullptr;
  int count_ = 0;
  bool reachedZero_ = false;
  eng::TimerHandle countdownTimer_, wiggleTimer_;
  eng::TweenHandle wickTween_, sparkTween_;
};

/// A bomb counting down from `startCount`, one second a tick. At zero `onZero` runs at once and
/// 1 ms later the screen flashes white (with Reduce flashing, a soft warm glow swells and
/// fades), the Stage shakes and "bomb" sounds (over whatever scene is then shown). Insert it where the
/// scene wants it and set its x, y.
std::shared_ptr<Bomb> makeNewBomb(Game& g, int startCount, std::function<void()> onZero);

}  // namespace nog
