#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

class DisplayObject;
class EventLog;

/// One accelerometer reading: gravity along the device axes (in g) and whether this reading
/// counts as a shake.
struct MotionEvent {
  double xGravity = 0, yGravity = 0, zGravity = -1;
  bool isShake = false;
};

struct MotionHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
};

/// Motion events, delivered once a frame (60 a second) while anything listens. Sources (keys,
/// a controller's accelerometer, scripts) set the gravity and request shakes.
class Motion {
 public:
  /// An object a listener belongs to: once it is gone (removed from the display tree or
  /// destroyed) the listener is dropped without being called again.
  using Owner = std::optional<Handle<DisplayObject>>;

  explicit Motion(EventLog& log) : log_(log) {}
  MotionHandle addListener(std::function<void(const MotionEvent&)> fn, Owner owner = {});
  void removeListener(MotionHandle h);
  /// Listeners that will still be called.
  size_t listenerCount() const;

  void setGravity(double gx, double gy, double gz) {
    current_.xGravity = gx, current_.yGravity = gy, current_.zGravity = gz;
  }
  const MotionEvent& gravity() const { return current_; }
  /// The next delivered event carries the shake flag.
  void shake() { shakePending_ = true; }
  /// Sampling interval requested by the game; delivery stays once a frame.
  void setIntervalHz(double hz) { hz_ = hz; }
  double intervalHz() const { return hz_; }
  /// Delivers one event to every listener. The frame loop calls it once a frame.
  void update();

 private:
  struct Entry {
    uint32_t id;
    std::function<void(const MotionEvent&)> fn;
    bool live;
    Owner owner;
    bool orphaned() const;
  };
  EventLog& log_;
  std::vector<Entry> entries_;
  uint32_t next_ = 1;
  MotionEvent current_;
  bool shakePending_ = false;
  double hz_ = 60;
};

}  // namespace eng
