#include "engine/anim/FrameListeners.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/display/DisplayObject.h"

namespace eng {

bool FrameListeners::Entry::orphaned() const {
  return owner && !owner->lock();
}

FrameHandle FrameListeners::add(std::function<void()> fn, Owner owner) {
  entries_.push_back({next_, std::move(fn), true, std::move(owner)});
  return {next_++};
}

void FrameListeners::remove(FrameHandle h) {
  for (auto& e : entries_)
    if (e.id == h.id) e.live = false;
  if (!walking_) std::erase_if(entries_, [](const Entry& e) { return !e.live; });
}

void FrameListeners::whenGone(const Handle<DisplayObject>& obj, std::function<void()> fn) {
  watches_.push_back({obj, std::move(fn)});
}

size_t FrameListeners::count() const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return e.live && !e.orphaned(); });
}

void FrameListeners::update() {
  // Watches run first, so that what a removed object's owner tears down is gone before any
  // listener of this frame sees it; a watch's action may add watches, which wait a frame.
  if (!watches_.empty()) {
    std::vector<Watch> due;
    std::erase_if(watches_, [&due](Watch& w) {
      if (w.obj) return false;
      due.push_back(std::move(w));
      return true;
    });
    for (auto& w : due) guarded(log_, "removal watch", [&] { w.fn(); });
  }
  walking_ = true;
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!entries_[i].live) continue;
    if (entries_[i].orphaned()) {
      entries_[i].live = false;
      continue;
    }
    auto fn = entries_[i].fn;  // the listener may remove itself
    guarded(log_, "frame listener", [&] { fn(); });
  }
  walking_ = false;
  std::erase_if(entries_, [](const Entry& e) { return !e.live; });
}

}  // namespace eng
