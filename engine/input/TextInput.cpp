/*
 * Passes text, backspace and enter to the sink of the current focus holder, and drops them when
 * there is none. onActive_ hears only changes between focused and unfocused, not a move from one
 * field to another.
 */
#include "engine/input/TextInput.h"

#include "engine/core/Guard.h"

namespace eng {

void TextInput::focus(uint32_t owner, Sink sink) {
  if (active_ && owner_ != owner && sink_.onFocusLost) {
    auto lost = sink_.onFocusLost;
    guarded(log_, "text field", [&] { lost(); });
  }
  // Read after onFocusLost has run: that callback may call release(), and the keyboard must then
  // be turned on again.
  bool was = active_;
  active_ = true;
  owner_ = owner;
  sink_ = std::move(sink);
  if (!was && onActive_) onActive_(true);
}

void TextInput::release(uint32_t owner) {
  if (!active_ || owner_ != owner) return;
  active_ = false;
  owner_ = 0;
  sink_ = {};
  if (onActive_) onActive_(false);
}

void TextInput::text(const std::string& utf8) {
  if (active_ && sink_.onText) {
    auto f = sink_.onText;  // the callback may move the focus and replace the sink
    guarded(log_, "text input", [&] { f(utf8); });
  }
}

void TextInput::backspace() {
  if (active_ && sink_.onBackspace) {
    auto f = sink_.onBackspace;
    guarded(log_, "text input", [&] { f(); });
  }
}

void TextInput::enter() {
  if (active_ && sink_.onEnter) {
    auto f = sink_.onEnter;
    guarded(log_, "text input", [&] { f(); });
  }
}

}  // namespace eng
