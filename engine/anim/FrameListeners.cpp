#include "engine/anim/FrameListeners.h"

#include <algorithm>

#include "engine/core/Guard.h"

namespace eng {

FrameHandle FrameListeners::add(std::function<void()> fn) {
  entries_.push_back({next_, std::move(fn), true});
  return {next_++};
}

void FrameListeners::remove(FrameHandle h) {
  for (auto& e : entries_)
    if (e.id == h.id) e.live = false;
  if (!walking_) std::erase_if(entries_, [](const Entry& e) { return !e.live; });
}

size_t FrameListeners::count() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; });
}

void FrameListeners::update() {
  walking_ = true;
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!entries_[i].live) continue;
    auto fn = entries_[i].fn;  // the listener may remove itself
    guarded(log_, "frame listener", [&] { fn(); });
  }
  walking_ = false;
  std::erase_if(entries_, [](const Entry& e) { return !e.live; });
}

}  // namespace eng
