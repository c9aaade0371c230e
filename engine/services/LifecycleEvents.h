#pragma once
#include <functional>

#include "engine/services/System.h"

namespace eng {

/// The application's life-cycle events as the platform reports them (the app goes to the
/// background: Suspend; it comes back: Resume; it ends: Exit). Listeners run on the main thread,
/// one event at a time, in the order they were added, each inside the callback guard.
class LifecycleEvents {
 public:
  using Listener = std::function<void(Lifecycle)>;
  virtual ~LifecycleEvents() = default;
  /// Hears every event from now on.
  virtual void addListener(Listener listener) = 0;
};

}  // namespace eng
