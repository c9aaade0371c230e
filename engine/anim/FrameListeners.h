#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class EventLog;

struct FrameHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
};

/// Per-frame listeners, called once a frame in the order they were added.
class FrameListeners {
 public:
  explicit FrameListeners(EventLog& log) : log_(log) {}
  FrameHandle add(std::function<void()> fn);
  /// Removing a listener that is gone does nothing; removal during the walk is safe.
  void remove(FrameHandle h);
  void update();
  size_t count() const;

 private:
  struct Entry {
    uint32_t id;
    std::function<void()> fn;
    bool live;
  };
  EventLog& log_;
  std::vector<Entry> entries_;
  uint32_t next_ = 1;
  bool walking_ = false;
};

}  // namespace eng
