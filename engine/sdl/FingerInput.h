#pragma once
#include <functional>

#include "engine/display/Matrix.h"

union SDL_Event;

namespace eng {

class FingerIds;
class Runtime;

/// A finger of a touch screen (SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP) as a touch of its
/// own through the runtime's InputFeed, for the desktop window and the browser alike: its touch id
/// comes from `ids`, and `toCanvas` maps its place, given as fractions of the window's width and
/// height, to canvas units. SDL's touches made up from the mouse, and a finger not seen going
/// down, are passed over.
void fingerInput(Runtime& rt, FingerIds& ids, const SDL_Event& e,
                 const std::function<Point(double fx, double fy)>& toCanvas);

}  // namespace eng
