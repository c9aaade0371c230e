#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/display/DisplayObject.h"

namespace eng {

class Display;
class EventLog;

/// Delivers touches by the touch rules: the top-most object under the finger that has a listener
/// gets it and claims it; objects without one let it through; transparent objects take touches
/// only when hit-testable. An object holding the focus of a touch gets all of that touch's later
/// phases wherever the finger goes.
class Touch {
 public:
  Touch(Display& display, EventLog& log) : display_(display), log_(log) {}

  /// Swallows every touch while it returns true (scene changes, open alerts...).
  void setBlocker(std::function<bool()> b) { blocker_ = std::move(b); }
  /// An input layer above the Stage that sees touches first (system alerts); returns true when it
  /// took the touch.
  void setInterceptor(std::function<bool(Phase, Point)> f) { interceptor_ = std::move(f); }

  /// A touch phase at canvas (content) point p.
  void send(Phase phase, Point p, int id = 0);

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
