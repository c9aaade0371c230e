/*
 * Installs a touch listener that moves an object by the point at which it was grabbed. A press
 * takes the focus and records the offset, moves apply it, and a release or cancel gives the focus
 * back. The owner's steps run last in their phase.
 */
#include "game/kit/Drag.h"

#include <memory>

#include "game/Game.h"

namespace nog {

void addDraggable(Game& g, const eng::Handle<eng::DisplayObject>& obj, bool clamps, DragStep onPress,
                  DragStep onRelease) {
  auto o = obj.lock();
  if (!o) return;
  struct DragState {
    bool hasOffset = false;
    double dx = 0, dy = 0;
  };
  // The listener's captures are const, so the offset sits behind a shared pointer where a press
  // can write it and later moves can read it.
  auto st = std::make_shared<DragState>();
  o->setTouchListener([&g, obj, clamps, st, onPress = std::move(onPress),
                       onRelease = std::move(onRelease)](const eng::TouchEvent& e) {
    auto self = obj.lock();
    if (!self) return;
    // The owner's steps may take this listener off the object (removeDraggable); keep what they
    // need alive on the stack and touch no capture after them.
    switch (e.phase) {
      case eng::Phase::Press: {
        g.rt.touch.setFocus(obj, e.id);
        st->hasOffset = true;
        // An object at x 100 pressed at 110 stores dx = 10, so a move to 150 puts it at 140 and it
        // never jumps to centre itself under the finger.
        st->dx = e.x - self->x, st->dy = e.y - self->y;
        if (onPress) {
          DragStep step = onPress;
          step(e);
        }
        break;
      }
      case eng::Phase::Move: {
        if (!st->hasOffset) break;
        self->x = e.x - st->dx, self->y = e.y - st->dy;
        // The limits apply to the centre: with height 60 and maxVisibleY 320, y stops at 320 - 30
        // - 50 = 240.
        if (clamps) {
          const double w = self->width(), h = self->height();
          if (self->x >= g.maxVisibleX - w / 2)
            self->x = g.maxVisibleX - w / 2;
          else if (self->x <= g.minVisibleX + w / 2)
            self->x = g.minVisibleX + w / 2;
          if (self->y >= g.maxVisibleY - h / 2 - 50)
            self->y = g.maxVisibleY - h / 2 - 50;
          else if (self->y <= g.minVisibleY + h / 2)
            self->y = g.minVisibleY + h / 2;
        }
        break;
      }
      case eng::Phase::Release:
      case eng::Phase::Cancel: {
        g.rt.touch.releaseFocus(e.id);
        if (onRelease) {
          DragStep step = onRelease;
          step(e);
        }
        break;
      }
    }
  });
}

void removeDraggable(const eng::Handle<eng::DisplayObject>& obj) {
  if (auto o = obj.lock()) o->setTouchListener(nullptr);
}

}  // namespace nog
