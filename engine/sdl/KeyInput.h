#pragma once

namespace eng {

class Runtime;

/// The keyboard standing in for a phone's motion sensor and a text field's keys, for the desktop
/// window and the browser alike, through the runtime's InputFeed: Space or S shakes (not while a
/// text field holds the keyboard); the arrows tilt the device while held (rt.keyTilt); Enter and
/// Backspace go to a focused text field. `sym` is an SDL key (SDL_Keycode); `repeat`: the key is
/// held and repeats. False when it is none of these keys.
bool keyInput(Runtime& rt, int sym, bool down, bool repeat);

}  // namespace eng
