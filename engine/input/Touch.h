#pragma once
#include <functional>
#include <map>
#include <memory>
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

  void setFocus(const Handle<DisplayObject>& obj, int id = 0);
  void releaseFocus(int id = 0);
  void releaseAllFocus() { focus_.clear(); }
  bool hasFocus(int id = 0) const;

 private:
  struct Active {
    Point start;
  };
  Display& display_;
  EventLog& log_;
  std::function<bool()> blocker_;
  std::function<bool(Phase, Point)> interceptor_;
  std::map<int, Handle<DisplayObject>> focus_;
  std::map<int, Point> starts_;
  std::set<int> swallowed_;  ///< touches whose press was swallowed, until they end
};

}  // namespace eng
