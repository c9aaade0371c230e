#include "engine/input/Motion.h"

#include <algorithm>

#include "engine/core/Guard.h"

namespace eng {

MotionHandle Motion::addListener(std::function<void(const MotionEvent&)> fn) {
  entries_.push_back({next_, std::move(fn), true});
  return {next_++};
}

void Motion::removeListener(MotionHandle h) {
  for (auto& e : entries_)
    if (e.id == h.id) e.live = false;
}

size_t Motion::listenerCount() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; });
}

void Motion::update() {
  std::erase_if(entries_, [](const Entry& e) { return !e.live; });
  if (entries_.empty()) {
    shakePending_ = false;
    return;
  }
  MotionEvent e = current_;
  e.isShake = shakePending_;
  shakePending_ = false;
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!entries_[i].live) continue;
    auto fn = entries_[i].fn;
    guarded(log_, "motion listener", [&] { fn(e); });
  }
}

}  // namespace eng
