#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/SlotPool.h"

namespace eng {

class Clock;
class DisplayObject;
class EventLog;

/// Names one timer; stale or default handles are harmless to cancel, pause or resume.
using TimerHandle = SlotHandle<struct TimerTag>;

/// One-shot, counted and endless timers. A timer fires at most once per frame; a repeating
/// timer's next due time is its previous due time plus its period, so it keeps its period on
/// average even when frames are slower than the period.
class Timers {
 public:
  /// The callback receives the 1-based count of this firing.
  using Callback = std::function<void(int count)>;
  Timers(const Clock& clock, EventLog& log) : clock_(clock), log_(log) {}

  /// An object a timer belongs to: the timer ends, without firing again, once its owner is gone
  /// (removed from the display tree or destroyed). Empty: the timer runs until it ends or is
  /// cancelled.
  using Owner = std::optional<Handle<DisplayObject>>;

  /// Fires `times` times (0 = without end), the first after `delayMs`, then every `delayMs`.
  TimerHandle start(double delayMs, int times, Callback cb, Owner owner = {});
  TimerHandle after(double delayMs, std::function<void()> cb, Owner owner = {}) {
    return start(
        delayMs, 1, [cb = std::move(cb)](int) { cb(); }, std::move(owner));
  }
  TimerHandle every(double periodMs, Callback cb, Owner owner = {}) {
    return start(periodMs, 0, std::move(cb), std::move(owner));
  }
  void cancel(TimerHandle h);
  void pause(TimerHandle h);
  void resume(TimerHandle h);
  /// False once the timer has ended, been cancelled or lost its owner.
  bool isActive(TimerHandle h) const;
  void cancelAll();
  /// Runs every due timer once. The frame loop calls it once a frame.
  void update();
  /// Timers that will still fire (those whose owner is gone do not count).
  size_t activeCount() const;

 private:
  struct Timer {
    bool paused = false;
    double period = 0, due = 0, remainingWhenPaused = 0;
    int times = 0, fired = 0;
    uint64_t born = 0;  ///< the walk during which it was started
    Callback cb;
    Owner owner;
    bool orphaned() const;
  };
  const Clock& clock_;
  EventLog& log_;
  SlotPool<Timer, TimerHandle> timers_;
  uint64_t walk_ = 0;  ///< counts update() calls
};

}  // namespace eng
