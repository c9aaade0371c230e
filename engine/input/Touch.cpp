#include "engine/input/Touch.h"

#include "engine/core/Guard.h"
#include "engine/display/Display.h"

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

void Touch::send(Phase phase, Point p, int id) {
  bool ends = phase == Phase::Release || phase == Phase::Cancel;
  if (phase == Phase::Press) swallowed_.erase(id);
  bool taken = interceptor_ && interceptor_(phase, p);
  if (!taken) taken = (blocker_ && blocker_()) || swallowed_.count(id);
  if (taken) {
    // A touch swallowed at its press never reaches anyone, later phases included, even when
    // the change or alert that swallowed it is over before the finger lifts.
    if (phase == Phase::Press) swallowed_.insert(id);
    if (ends) swallowed_.erase(id), focus_.erase(id), starts_.erase(id);
    return;
  }
  if (phase == Phase::Press) starts_[id] = p;
  Point start = starts_.count(id) ? starts_[id] : p;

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
    TouchEvent e{phase, id, sp.x, sp.y, ss.x, ss.y, p.x, p.y};
    guarded(log_, "touch", [&] { target->deliverTouch(e); });
  }
  // Focus lasts for one touch.
  if (phase == Phase::Release || phase == Phase::Cancel) starts_.erase(id), focus_.erase(id);
}

}  // namespace eng
