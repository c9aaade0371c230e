#pragma once
#include <vector>

#include "engine/services/LifecycleEvents.h"

namespace eng {

class EventLog;

/// Life-cycle events of the desktop window: minimising it suspends the application, restoring it
/// resumes, closing it exits. The window's loop reports them through post(). `log` must outlive it.
class DesktopLifecycle final : public LifecycleEvents {
 public:
  explicit DesktopLifecycle(EventLog& log) : log_(log) {}
  void addListener(Listener listener) override { listeners_.push_back(std::move(listener)); }
  /// Tells every listener about `event`.
  void post(Lifecycle event);

 private:
  EventLog& log_;
  std::vector<Listener> listeners_;
};

}  // namespace eng
