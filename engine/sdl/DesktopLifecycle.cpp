#include "engine/sdl/DesktopLifecycle.h"

#include "engine/core/Guard.h"

namespace eng {

void DesktopLifecycle::post(Lifecycle event) {
  // Listeners added by a listener hear the next event, not this one.
  const size_t n = listeners_.size();
  for (size_t i = 0; i < n; ++i) {
    Listener l = listeners_[i];
    guarded(log_, "life-cycle listener", [&] { l(event); });
  }
}

}  // namespace eng
