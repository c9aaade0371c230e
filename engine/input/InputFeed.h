#pragma once
#include <functional>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/display/Matrix.h"

namespace eng {

class Clock;
class InputObserver;
class Motion;
class TextInput;
class Touch;

/// Which touch an input belongs to. Fingers held down at once have different ids; the mouse is
/// one pointer (id 0 in the window, whose fingers count from 1).
struct TouchFrom {
  TouchSource source = TouchSource::Finger;
  int id = 0;
};

/// Keys that reach a focused text field.
enum class Key { Enter, Backspace };
/// "enter" or "backspace", as scripts spell them.
const char* keyName(Key k);

/// The one way in for the input of every platform source (the window, the browser, the headless
/// driver):
/// each call shows the input to the observer, if one is set (a session recorder), stamped with
/// the clock, and then hands it to the runtime. Frames tell the observer the time as they end.
class InputFeed {
 public:
  InputFeed(const Clock& clock, Touch& touch, Motion& motion, TextInput& textInput)
      : clock_(clock), touch_(touch), motion_(motion), textInput_(textInput) {}

  /// Sees every input from now on (not owned; null: none). It must outlive the feed or be unset.
  void setObserver(InputObserver* o) { observer_ = o; }

  /// A touch phase at a canvas point of the screen as shown; `clicks` is a press's click count
  /// where the platform counts them (a mouse: 2 for the second click of a double-click).
  void touch(Phase phase, Point canvas, int clicks = 1, TouchFrom from = {});
  /// The next motion event carries the shake flag.
  void shake();
  /// Gravity along the device axes, in g, from now on.
  void tilt(double gx, double gy, double gz);
  /// A mouse wheel turned over a canvas point by (notchesX, notchesY), positive away from the
  /// user and to the right; what it scrolls is the wheel target's choice.
  void wheel(Point canvas, double notchesX, double notchesY);
  void text(const std::string& utf8);
  void key(Key k);
  /// Shows a touch to the observer without delivering it: an input that arrived another way
  /// (an alert's button chosen by name) and that a replay makes as this touch.
  void recordTouch(Phase phase, Point canvas, int clicks = 1, TouchFrom from = {});
  /// Shows the observer a change of screen size or a life-cycle event ("suspend", "resume")
  /// that the caller applies itself.
  void recordScreen(int w, int h);
  void recordLifecycle(const std::string& what);

  /// Where wheel turns go (the runtime points it at its scroll views); unset, they go nowhere.
  void setWheelTarget(std::function<void(Point, double, double)> target) { wheelTarget_ = std::move(target); }

  /// The runtime calls it at the end of every frame.
  void frameEnded();

 private:
  InputObserver* stamped();
  const Clock& clock_;
  Touch& touch_;
  Motion& motion_;
  TextInput& textInput_;
  InputObserver* observer_ = nullptr;
  std::function<void(Point, double, double)> wheelTarget_;
};

}  // namespace eng
