#include "engine/input/TextInput.h"

namespace eng {

void TextInput::focus(uint32_t owner, Sink sink) {
  if (active_ && owner_ != owner && sink_.onFocusLost) {
    auto lost = sink_.onFocusLost;
    lost();
  }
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
  if (active_ && sink_.onText) sink_.onText(utf8);
}

void TextInput::backspace() {
  if (active_ && sink_.onBackspace) sink_.onBackspace();
}

void TextInput::enter() {
  if (active_ && sink_.onEnter) {
    auto f = sink_.onEnter;
    f();
  }
}

}  // namespace eng
