#include "engine/input/Touch.h"

#include "engine/core/Clock.h"
#include "engine/core/Guard.h"
#include "engine/display/Display.h"

#include <algorithm>
#include <vector>

namespace eng {

void Touch::setFocus(const Handle<DisplayObject>& obj, int id) {
  focus_[id] = obj;
}

void Touch::releaseFocus(int id) {
  focus_.erase(id);
}

bool Touch::hasFocus(int id) const {
  auto it = focus_.find(id);
  return it != focus_.end() && it->second;
}

void Touch::cancelHeld() {
  std::vector<int> held;
  for (const auto& [id, _] : starts_) held.push_back(id);
  for (int id : held) {
    if (delivering_ == id) {
      cancelAfterDelivery_ = true;
      continue;
    }
    cancel(id);
  }
}

void Touch::cancel(int id) {
  std::shared_ptr<DisplayObject> target;
  if (auto f = focus_.find(id); f != focus_.end()) target = f->second.lock();
  Point at = starts_.count(id) ? starts_[id] : Point{};
  if (auto l = last_.find(id); l != last_.end()) {
    if (!target) target = l->second.target.lock();
    at = l->second.at;
  }
  Point start = starts_.count(id) ? starts_[id] : at;
  const TouchSource source = sources_.count(id) ? sources_[id] : TouchSource::Finger;
  focus_.erase(id), starts_.erase(id), last_.erase(id), sources_.erase(id);
  swallowed_.insert(id);
  if (!target) return;
  Group& stage = display_.stage();
  Point sp = stage.contentToLocal(at), ss = stage.contentToLocal(start);
  TouchEvent e{Phase::Cancel, id, sp.x, sp.y, ss.x, ss.y, at.x, at.y, source};
  guarded(log_, "touch", [&] { target->deliverTouch(e); });
}

void Touch::screenChanged(double ms) {
  // A second click counted within the interval may belong to a first one made before now.
  secondClicksDroppedUntil_ =
      std::max(secondClicksDroppedUntil_, clock_.millis() + std::max(ms, multiClickMs_));
}

void Touch::send(Phase phase, Point p, int id, int clicks, TouchSource source) {
  bool ends = phase == Phase::Release || phase == Phase::Cancel;
  if (phase == Phase::Press) swallowed_.erase(id);
  if (phase == Phase::Press && clicks >= 2 && clock_.millis() <= secondClicksDroppedUntil_) {
    swallowed_.insert(id);
    return;
  }
  bool taken = interceptor_ && interceptor_(phase, p, id);
  if (!taken) taken = (blocker_ && blocker_()) || swallowed_.count(id);
  if (taken) {
    // A touch swallowed at its press never reaches anyone, later phases included, even when
    // the change or alert that swallowed it is over before the finger lifts.
    if (phase == Phase::Press) swallowed_.insert(id);
    if (ends) swallowed_.erase(id), focus_.erase(id), starts_.erase(id), last_.erase(id), sources_.erase(id);
    return;
  }
  if (phase == Phase::Press) starts_[id] = p, sources_[id] = source;
  Point start = starts_.count(id) ? starts_[id] : p;
  if (auto s = sources_.find(id); s != sources_.end()) source = s->second;

  std::shared_ptr<DisplayObject> target;
  auto f = focus_.find(id);
  if (f != focus_.end()) {
    target = f->second.lock();
    if (!target) focus_.erase(f);
  }
  if (!target) target = display_.hitTest(display_.stage(), p);

  if (target) {
    // Stage coordinates: the Stage's own transform (the mirror flip) undone.
    Group& stage = display_.stage();
    Point sp = stage.contentToLocal(p), ss = stage.contentToLocal(start);
    TouchEvent e{phase, id, sp.x, sp.y, ss.x, ss.y, p.x, p.y, source};
    if (!ends) last_[id] = {target, p};
    delivering_ = id;
    cancelAfterDelivery_ = false;
    guarded(log_, "touch", [&] { target->deliverTouch(e); });
    delivering_.reset();
    // Its own listener took the screen away (a press that changes the scene): the rest of this
    // touch belongs to nobody.
    if (cancelAfterDelivery_ && !ends) {
      cancelAfterDelivery_ = false;
      cancel(id);
      return;
    }
  }
  // Focus lasts for one touch.
  if (ends) starts_.erase(id), focus_.erase(id), last_.erase(id), sources_.erase(id);
}

}  // namespace eng
