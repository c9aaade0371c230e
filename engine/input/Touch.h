#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/display/DisplayObject.h"

namespace eng {

class Clock;
class Display;
class EventLog;

/// Delivers touches by the touch rules: the top-most object under the finger that has a listener
/// gets it and claims it; objects without one let it through; transparent objects take touches
/// only when hit-testable. An object holding the focus of a touch gets all of that touch's later
/// phases wherever the finger goes.
class Touch {
 public:
  /// How long after the screen changed under the pointer the second click of a double-click is
  /// dropped (it was aimed at what was there before).
  static constexpr double kSecondClickHoldOffMs = 300;

  Touch(Display& display, EventLog& log, const Clock& clock) : display_(display), log_(log), clock_(clock) {}

  /// Swallows every touch while it returns true (scene changes, open alerts...).
  void setBlocker(std::function<bool()> b) { blocker_ = std::move(b); }
  /// An input layer above the Stage that sees touches first (system alerts); returns true when it
  /// took the touch.
  void setInterceptor(std::function<bool(Phase, Point)> f) { interceptor_ = std::move(f); }

  /// A touch phase at canvas (content) point p. `clicks` is the press's click count where the
  /// platform counts them (a mouse): a press with 2 or more within the hold-off after the screen
  /// changed is dropped with the rest of its touch. Single clicks are never dropped for it.
  void send(Phase phase, Point p, int id = 0, int clicks = 1);
  /// The screen changes under the pointer now and for `ms` more (a scene change of that length,
  /// an overlay or alert closing): second clicks are dropped until kSecondClickHoldOffMs after.
  void screenChanged(double ms = 0);

  /// Ends every touch now held down: the object holding its focus (else the one that got its
  /// last phase) gets a Cancel phase, and no later phase of that touch reaches anyone. Called
  /// when something takes the screen from under the finger (a scene change starts, an alert or
  /// a blocking overlay opens). A touch whose listener is running right now is cancelled when
  /// that listener returns; one that is ending (release, cancel) simply ends.
  void cancelHeld();

  void setFocus(const Handle<DisplayObject>& obj, int id = 0);
  void releaseFocus(int id = 0);
  void releaseAllFocus() { focus_.clear(); }
  bool hasFocus(int id = 0) const;

 private:
  /// Gives touch `id` its Cancel phase and swallows the rest of it.
  void cancel(int id);
  Display& display_;
  EventLog& log_;
  const Clock& clock_;
  double secondClicksDroppedUntil_ = -1;
  std::function<bool()> blocker_;
  std::function<bool(Phase, Point)> interceptor_;
  std::map<int, Handle<DisplayObject>> focus_;
  std::map<int, Point> starts_;
  std::set<int> swallowed_;  ///< touches whose press was swallowed, until they end
  struct Last {
    Handle<DisplayObject> target;
    Point at;
  };
  std::map<int, Last> last_;       ///< per held touch: who got its latest phase, and where
  std::optional<int> delivering_;  ///< the touch whose listener is running
  bool cancelAfterDelivery_ = false;
};

}  // namespace eng
