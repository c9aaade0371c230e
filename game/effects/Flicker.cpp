/*
 * Sets an object's alpha directly, or through rate-limited tweens when flashing is reduced.
 */
#include "game/effects/Flicker.h"

#include "game/Game.h"
#include "game/effects/Gentle.h"

namespace nog {

Flicker::Flicker(Game& game, eng::Handle<eng::DisplayObject> target, double rest)
    : game_(game), target_(std::move(target)), rest_(rest) {}

void Flicker::set(double alpha) {
  auto obj = target_.lock();
  if (!obj) return;
  if (!game_.reduceFlashing()) {
    // A drift begun before the setting was turned off would otherwise overwrite this alpha.
    game_.tweens().cancel(step_);
    obj->alpha = alpha;
    return;
  }
  const double now = game_.rt.clock.millis();
  if (!gentle::elapsed(lastStepMs_, now, gentle::kFlickerMs)) return;
  lastStepMs_ = now;
  game_.tweens().cancel(step_);
  // With rest 0.5, an alpha of 0.9 becomes 0.5 + 0.4 * 0.25 = 0.6.
  step_ = game_.tweens().to(target_, {.alpha = rest_ + (alpha - rest_) * gentle::kFlickerSpread},
                            {.timeMs = gentle::kFlickerMs, .easing = eng::Easing::InOutQuad});
}

}  // namespace nog
