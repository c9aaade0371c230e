#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

class EventLog;

/// Routes keyboard text to the one text field that holds keyboard focus. Every sink callback runs
/// inside the callback guard, so a failing one ends without taking the keyboard source down.
class TextInput {
 public:
  explicit TextInput(EventLog& log) : log_(log) {}
  struct Sink {
    std::function<void(const std::string&)> onText;
    std::function<void()> onBackspace;
    std::function<void()> onEnter;
    std::function<void()> onFocusLost;
  };
  /// Gives keyboard focus to `owner` (taking it from any other holder, which is told).
  void focus(uint32_t owner, Sink sink);
  /// Releases the focus if `owner` holds it.
  void release(uint32_t owner);
  bool hasFocus(uint32_t owner) const { return active_ && owner_ == owner; }
  bool active() const { return active_; }
  void text(const std::string& utf8);
  void backspace();
  void enter();
  /// Told when the keyboard should appear or go (the platform starts or stops text input).
  void setOnActiveChanged(std::function<void(bool)> f) { onActive_ = std::move(f); }
  uint32_t newOwnerId() { return ++nextOwner_; }

 private:
  EventLog& log_;
  bool active_ = false;
  uint32_t owner_ = 0, nextOwner_ = 0;
  Sink sink_;
  std::function<void(bool)> onActive_;
};

}  // namespace eng
