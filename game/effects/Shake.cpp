#include "game/effects/Shake.h"

#include <cmath>

#include "game/Game.h"

namespace nog {

Shake::Shake(Game& game) : game_(game) {}

Shake::~Shake() {
  game_.timers().cancel(shakeTimer_);
  game_.timers().cancel(recenterTimer_);
}

void Shake::create(const ShakeParams& params) {
  if (params.duration == 0) return;
  // Two shakes would fight over one rest position; the older one gives way.
  cancel();
  game_.timers().cancel(recenterTimer_);
  tickLimit_ = params.duration * 60;
  amount_ = params.amount;
  tickCounter_ = 1;
  angle_ = game_.mRand(1, 360);
  autoSlowDown_ = params.autoSlowDown;
  slowSpeed_ = params.slowSpeed;
  offsets_ = 0;
  // The whole screen shakes by its mount, never by the Stage's own position: the mirror flip sets
  // that, and a scene built mid-shake (game over after a bomb) must find it where it left it.
  target_ = params.group ? params.group : eng::Handle<eng::DisplayObject>(game_.display().stageMountPtr());
  auto t = target_.lock();
  if (!t) return;
  originalX_ = t->x, originalY_ = t->y;
  shakeTimer_ = game_.timers().every(16, [this](int) { tick(); });
  recenterTimer_ = game_.timers().after(params.duration * 1000, [this] {
    recenterTimer_ = {};
    recenter();
  });
}

void Shake::tick() {
  ++tickCounter_;
  if (tickCounter_ >= tickLimit_) {
    cancel();
    return;
  }
  auto t = target_.lock();
  if (!t) {
    // The shaken object went with its scene: nothing left to move.
    game_.timers().cancel(shakeTimer_);
    shakeTimer_ = {};
    return;
  }
  t->x = originalX_ + std::sin(angle_) * amount_;
  t->y = originalY_ + std::cos(angle_) * amount_;
  ++offsets_;
  if (autoSlowDown_) {
    amount_ *= slowSpeed_;
    if (amount_ < 0.3) {
      game_.timers().cancel(shakeTimer_);
      shakeTimer_ = {};
      game_.timers().cancel(recenterTimer_);
      recenterTimer_ = {};
      recenter();
      return;
    }
  }
  angle_ += 180 + game_.mRand(1, 60);
}

void Shake::cancel() {
  if (!shakeTimer_) return;
  game_.timers().cancel(shakeTimer_);
  shakeTimer_ = {};
  recenter();
}

void Shake::recenter() {
  if (auto t = target_.lock()) t->x = originalX_, t->y = originalY_;
}

}  // namespace nog
