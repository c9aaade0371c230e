#pragma once
#include <algorithm>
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
  /// The shortest double-click interval the dispatcher assumes: a second click that comes this
  /// long after the screen began to change is dropped whatever the platform's interval.
  static constexpr double kMinMultiClickMs = 500;

  Touch(Display& display, EventLog& log, const Clock& clock) : display_(display), log_(log), clock_(clock) {}

  /// Swallows every touch while it returns true (scene changes, open alerts...).
  void setBlocker(std::function<bool()> b) { blocker_ = std::move(b); }
  /// An input layer above the Stage that sees touches first (system alerts); returns true when it
  /// took the touch.
  void setInterceptor(std::function<bool(Phase, Point, int id)> f) { interceptor_ = std::move(f); }

  /// The platform's double-click interval, in ms (the host reads the desktop's): a later click
  /// of a multi-click comes at most this long after the one before. Below kMinMultiClickMs it
  /// counts as kMinMultiClickMs; until it is set, kMinMultiClickMs.
  void setMultiClickMs(double ms) { multiClickMs_ = std::max(ms, kMinMultiClickMs); }
  double multiClickMs() const { return multiClickMs_; }

  /// A touch phase at canvas (content) point p. `clicks` is the press's click count where the
  /// platform counts them (a mouse): a press with 2 or more that comes within the double-click
  /// interval of the start of a change of the screen (screenChanged) is dropped with the rest of
  /// its touch, as its first click was aimed at what was there before. Single clicks are never
  /// dropped or delayed for it. Listeners see `source` in every event of the touch (its Cancel
  /// included) as its press had it.
  void send(Phase phase, Point p, int id = 0, int clicks = 1, TouchSource source = TouchSource::Finger);
  /// The screen changes under the pointer now and for `ms` more (a scene change of that length,
  /// an overlay or alert closing): later clicks of a multi-click are dropped until the
  /// double-click interval has passed since now, and at least until the change is over.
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
  double multiClickMs_ = kMinMultiClickMs;
  std::function<bool()> blocker_;
  std::function<bool(Phase, Point, int)> interceptor_;
  std::map<int, Handle<DisplayObject>> focus_;
  std::map<int, Point> starts_;
  std::map<int, TouchSource> sources_;  ///< per held touch: what its press came from
  std::set<int> swallowed_;             ///< touches whose press was swallowed, until they end
  struct Last {
    Handle<DisplayObject> target;
    Point at;
  };
  std::map<int, Last> last_;       ///< per held touch: who got its latest phase, and where
  std::optional<int> delivering_;  ///< the touch whose listener is running
  bool cancelAfterDelivery_ = false;
};

}  // namespace eng
