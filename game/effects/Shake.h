#pragma once
#include "engine/anim/Timers.h"
#include "engine/core/Handle.h"
#include "engine/display/DisplayObject.h"

namespace nog {

class Game;

/// What `Shake::create` shakes and how.
struct ShakeParams {
  double duration = 0;        ///< seconds; 0 = nothing happens
  double amount = 0;          ///< amplitude in canvas units
  bool autoSlowDown = false;  ///< amplitude decays by slowSpeed each tick
  double slowSpeed = 0.95;    ///< decay factor per tick
  /// The object to shake; empty = the whole Stage, moved by its mount (eng::Display::stageMount)
  /// so that the Stage's own position stays the mirror flip's.
  eng::Handle<eng::DisplayObject> group;
};

/// Jitters one display object (or the whole Stage) around its rest position, one shake at a
/// time. Owned by the game (`g.shakenew`). Ticks run on a 16 ms timer (once a
/// frame); without decay a shake of d seconds applies d * 60 - 2 offsets and ends on the tick
/// after, leaving the target exactly at rest.
class Shake {
 public:
  explicit Shake(Game& game);
  ~Shake();
  Shake(const Shake&) = delete;
  Shake& operator=(const Shake&) = delete;

  /// Starts a shake. A shake already running is cancelled first (its target goes back to rest),
  /// so the new one records the rest position of its own target.
  void create(const ShakeParams& params);
  /// Stops a running shake and puts its target at rest; nothing when idle.
  void cancel();
  /// Puts the target of the last shake at its rest position (nothing when it is gone).
  void recenter();

  bool isRunning() const { return static_cast<bool>(shakeTimer_); }
  /// Offsets applied by the current (or last) shake.
  int offsetsApplied() const { return offsets_; }
  /// Rest position recorded when the current (or last) shake began.
  double originalX() const { return originalX_; }
  double originalY() const { return originalY_; }
  /// Current amplitude of the current (or last) shake.
  double amount() const { return amount_; }

 private:
  void tick();
  Game& game_;
  eng::Handle<eng::DisplayObject> target_;
  double originalX_ = 0, originalY_ = 0;
  double tickLimit_ = 0;
  int tickCounter_ = 0;
  double amount_ = 0;
  double angle_ = 0;
  bool autoSlowDown_ = false;
  double slowSpeed_ = 0.95;
  int offsets_ = 0;
  eng::TimerHandle shakeTimer_, recenterTimer_;
};

}  // namespace nog
