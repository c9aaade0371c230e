#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

class DisplayObject;
class EventLog;

struct FrameHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
};

/// Per-frame listeners, called once a frame in the order they were added.
class FrameListeners {
 public:
  /// An object a listener belongs to: once it is gone (removed from the display tree or
  /// destroyed) the listener is dropped without being called again.
  using Owner = std::optional<Handle<DisplayObject>>;

  explicit FrameListeners(EventLog& log) : log_(log) {}
  FrameHandle add(std::function<void()> fn, Owner owner = {});
  /// Removing a listener that is gone does nothing; removal during the walk is safe.
  void remove(FrameHandle h);
  /// Runs `fn` once, at the start of the first frame after `obj` is gone, whatever removed it.
  /// The watch itself is not a listener (count() leaves it out).
  void whenGone(const Handle<DisplayObject>& obj, std::function<void()> fn);
  void update();
  /// Listeners that will still be called.
  size_t count() const;

 private:
  struct Entry {
    uint32_t id;
    std::function<void()> fn;
    bool live;
    Owner owner;
    bool orphaned() const;
  };
  struct Watch {
    Handle<DisplayObject> obj;
    std::function<void()> fn;
  };
  EventLog& log_;
  std::vector<Entry> entries_;
  std::vector<Watch> watches_;
  uint32_t next_ = 1;
  bool walking_ = false;
};

}  // namespace eng
