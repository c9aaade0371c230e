/*
 * Holds the latest gravity and a pending shake, and gives both to the listeners at each update().
 * Removing a listener only marks its entry; the next update() erases it, so listeners may remove
 * themselves or others during delivery.
 */
#include "engine/input/Motion.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/display/DisplayObject.h"

namespace eng {

bool Motion::Entry::orphaned() const {
  return owner && !owner->lock();
}

MotionHandle Motion::addListener(std::function<void(const MotionEvent&)> fn, Owner owner) {
  entries_.push_back({next_, std::move(fn), true, std::move(owner)});
  return {next_++};
}

void Motion::removeListener(MotionHandle h) {
  for (auto& e : entries_)
    if (e.id == h.id) e.live = false;
}

size_t Motion::listenerCount() const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return e.live && !e.orphaned(); });
}

void Motion::update() {
  std::erase_if(entries_, [](const Entry& e) { return !e.live || e.orphaned(); });
  if (entries_.empty()) {
    shakePending_ = false;
    return;
  }
  MotionEvent e = current_;
  e.isShake = shakePending_;
  shakePending_ = false;
  // Counted before the calls, so a listener added during delivery first hears the next event.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!entries_[i].live || entries_[i].orphaned()) continue;
    // Copied because a callback that adds a listener may reallocate entries_.
    auto fn = entries_[i].fn;
    guarded(log_, "motion listener", [&] { fn(e); });
  }
}

}  // namespace eng
