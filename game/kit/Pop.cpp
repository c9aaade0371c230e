/*
 * Swells an object and shrinks it back with two chained tweens, and keeps a list of busy objects
 * so that pops do not overlap on one of them.
 */
#include "game/kit/Pop.h"

#include <algorithm>

#include "game/Game.h"

namespace nog {

bool Pop::isPopping(const eng::DisplayObject& obj) const {
  std::erase_if(popping_, [](const auto& h) { return !h; });
  for (const auto& h : popping_)
    if (h.lock().get() == &obj) return true;
  return false;
}

void Pop::showPop(const eng::Handle<eng::DisplayObject>& obj, std::function<void()> onDone, double step) {
  auto o = obj.lock();
  if (!o || isPopping(*o)) return;
  popping_.push_back(obj);
  eng::Tweens& tw = game_.tweens();
  // Both tweens are relative, so the object returns to the scale it had: 1.5 goes to 1.7 and back.
  tw.to(obj, {.xScale = step, .yScale = step},
        {.timeMs = 50, .delta = true, .onComplete = [this, obj, step, &tw, onDone = std::move(onDone)] {
           if (!obj) return;
           tw.to(obj, {.xScale = -step, .yScale = -step},
                 {.timeMs = 50, .delta = true, .onComplete = [this, obj, onDone] {
                    // The entry goes before onDone runs, so onDone may pop the same object again.
                    if (auto o = obj.lock())
                      std::erase_if(popping_, [&](const auto& h) { return h.lock() == o; });
                    if (onDone) onDone();
                  }});
         }});
}

}  // namespace nog
