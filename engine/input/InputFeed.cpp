/*
 * Passes each input to the observer first and to its receiver second, so a recording holds the
 * input before anything reacts to it. stamped() serves both halves of that: it reports the clock's
 * time and returns the observer, or null when none is set. The record methods end with the
 * observer, for input that is applied elsewhere.
 */
#include "engine/input/InputFeed.h"

#include "engine/core/Clock.h"
#include "engine/input/InputObserver.h"
#include "engine/input/Motion.h"
#include "engine/input/TextInput.h"
#include "engine/input/Touch.h"

namespace eng {

const char* keyName(Key k) {
  return k == Key::Enter ? "enter" : "backspace";
}

InputObserver* InputFeed::stamped() {
  if (observer_) observer_->onFrame(clock_.millis());
  return observer_;
}

void InputFeed::touch(Phase phase, Point p, int clicks, TouchFrom from) {
  recordTouch(phase, p, clicks, from);
  touch_.send(phase, p, from.id, clicks, from.source);
}

void InputFeed::recordTouch(Phase phase, Point p, int clicks, TouchFrom from) {
  if (auto* o = stamped()) o->onTouch(phase, p, clicks, from);
}

void InputFeed::recordScreen(int w, int h) {
  if (auto* o = stamped()) o->onScreen(w, h);
}

void InputFeed::recordLifecycle(const std::string& what) {
  if (auto* o = stamped()) o->onLifecycle(what);
}

void InputFeed::shake() {
  if (auto* o = stamped()) o->onShake();
  motion_.shake();
}

void InputFeed::tilt(double gx, double gy, double gz) {
  if (auto* o = stamped()) o->onTilt(gx, gy, gz);
  motion_.setGravity(gx, gy, gz);
}

void InputFeed::wheel(Point p, double notchesX, double notchesY) {
  if (auto* o = stamped()) o->onWheel(p, notchesX, notchesY);
  // Calling an empty std::function would throw, so an unset target is skipped.
  if (wheelTarget_) wheelTarget_(p, notchesX, notchesY);
}

void InputFeed::text(const std::string& utf8) {
  if (auto* o = stamped()) o->onText(utf8);
  textInput_.text(utf8);
}

void InputFeed::key(Key k) {
  if (auto* o = stamped()) o->onKey(k);
  k == Key::Enter ? textInput_.enter() : textInput_.backspace();
}

void InputFeed::frameEnded() {
  // Called only for its onFrame(): the observer learns the time even in frames without input.
  stamped();
}

}  // namespace eng
