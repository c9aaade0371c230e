/*
 * Routes one key change to a shake, the tilt state or a text key. The result tells whether the key
 * is one handled here, even when the press had no effect.
 */
#include "engine/sdl/KeyInput.h"

#include <SDL_keycode.h>

#include "engine/runtime/Runtime.h"

namespace eng {

bool keyInput(Runtime& rt, int sym, bool down, bool repeat) {
  using Arrow = KeyTilt::Arrow;
  switch (sym) {
    case SDLK_SPACE:
    case SDLK_s:
      if (down && !repeat && !rt.textInput.active()) rt.input.shake();
      return true;
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_UP:
    case SDLK_DOWN:
      // Releases are passed on too; without them an arrow would stay held.
      rt.keyTilt.set(sym == SDLK_LEFT    ? Arrow::Left
                     : sym == SDLK_RIGHT ? Arrow::Right
                     : sym == SDLK_UP    ? Arrow::Up
                                         : Arrow::Down,
                     down);
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (down) rt.input.key(Key::Enter);
      return true;
    case SDLK_BACKSPACE:
      // Repeats are let through, so a held Backspace keeps sending the key.
      if (down) rt.input.key(Key::Backspace);
      return true;
    default:
      return false;
  }
}

}  // namespace eng
