#include "game/questions/helperfunctions.h"

#include "game/Game.h"

namespace nog {

void Helper::showPop(const eng::Handle<eng::DisplayObject>& obj, std::function<void()> onDone, double step) {
  auto o = obj.lock();
  if (!o || o->isPopping) return;
  o->isPopping = true;
  eng::Tweens& tw = game_.tweens();
  tw.to(obj, {.xScale = step, .yScale = step},
        {.timeMs = 50, .delta = true, .onComplete = [obj, step, &tw, onDone = std::move(onDone)] {
           if (!obj) return;
           tw.to(obj, {.xScale = -step, .yScale = -step},
                 {.timeMs = 50, .delta = true, .onComplete = [obj, onDone] {
                    if (auto o = obj.lock()) o->isPopping = false;
                    if (onDone) onDone();
                  }});
         }});
}

}  // namespace nog
