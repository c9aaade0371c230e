#pragma once
#include <vector>

#include "engine/services/LifecycleEvents.h"

namespace eng {

class EventLog;

/// LifecycleEvents that a test plays: send() delivers an event as the platform would and records
/// it. `log` must outlive it.
class RecordingLifecycle final : public LifecycleEvents {
 public:
  explicit RecordingLifecycle(EventLog& log) : log_(log) {}
  void addListener(Listener listener) override { listeners_.push_back(std::move(listener)); }
  /// Tells every listener about `event`.
  void send(Lifecycle event);

  size_t listenerCount() const { return listeners_.size(); }
  const std::vector<Lifecycle>& sent() const { return sent_; }

 private:
  EventLog& log_;
  std::vector<Listener> listeners_;
  std::vector<Lifecycle> sent_;
};

}  // namespace eng
