#pragma once
#include <optional>

#include "engine/runtime/Runtime.h"

namespace eng::demo {

/// A small app on the runtime for driving it end to end: two scenes, "first" and "second".
///
/// "first": a background, a title, a draggable "Bag.png", a "Go" push button (to "second"), an
/// "Ask" touch target (a rectangle under a label) that opens an alert, a "Fetch" target that
/// starts a pretend request answered 300 ms later, a text field, a status text that reports shakes,
/// tilts, alert choices and submitted names, and two texts a script must not see ("Secret" at
/// alpha 0, "Far away" off the screen).
/// "second": a run state (3 lives, seconds since the scene was built), a "Lose" target that costs
/// a life and a "Back" push button.
///
/// Every action writes a `demo` event.
class DemoScene {
 public:
  explicit DemoScene(Runtime& rt);
  ~DemoScene();
  DemoScene(const DemoScene&) = delete;
  DemoScene& operator=(const DemoScene&) = delete;

  /// Registers both scenes and puts the scene view on the Stage.
  void install();

  std::optional<int> lives() const;
  std::optional<int> time() const;
  int outstanding() const { return outstanding_; }

 private:
  GroupPtr buildFirst();
  GroupPtr buildSecond();
  void stopMotion();

  Runtime& rt_;
  MotionHandle motion_;
  std::optional<int> lives_;
  double runStartMs_ = 0;
  int outstanding_ = 0;
};

}  // namespace eng::demo
