/*
 * Drops touches SDL made from the mouse, resolves the device and finger pair to an id, and feeds
 * one touch to the runtime. Any type other than down or up is treated as a move, so callers must
 * pass only finger events.
 */
#include "engine/sdl/FingerInput.h"

#include <SDL_events.h>
#include <SDL_touch.h>

#include "engine/input/FingerIds.h"
#include "engine/runtime/Runtime.h"

namespace eng {

void fingerInput(Runtime& rt, FingerIds& ids, const SDL_Event& e,
                 const std::function<Point(double fx, double fy)>& toCanvas) {
  const SDL_TouchFingerEvent& f = e.tfinger;
  if (f.touchId == SDL_MOUSE_TOUCHID) return;
  int id = e.type == SDL_FINGERDOWN ? ids.down(f.touchId, f.fingerId)
           : e.type == SDL_FINGERUP ? ids.up(f.touchId, f.fingerId)
                                    : ids.held(f.touchId, f.fingerId);
  if (id < 0) return;
  Phase ph = e.type == SDL_FINGERDOWN ? Phase::Press : e.type == SDL_FINGERUP ? Phase::Release : Phase::Move;
  rt.input.touch(ph, toCanvas(f.x, f.y), 1, {TouchSource::Finger, id});
}

}  // namespace eng
