#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Timers.h"
#include "engine/anim/Tweens.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/widgets/PushButton.h"
#include "game/questions/rainbowscreen.h"
#include "game/questions/shakenew.h"

namespace nog {

class Game;
class LiveScene;

/// The side of the screen an answer button starts on.
enum class Side { Left, Right };

/// A group of images tinted alike (the edge glow, the rainbow's corner frame).
class TintGroup : public eng::Group {
 public:
  explicit TintGroup(eng::Display& d) : eng::Group(d) {}
  /// Tints every image child with r, g, b (0..1) and remembers the tint.
  void tint(double r, double g, double b);
  double r = 1, g = 1, b = 1;
};

/// An answer button: the push button `btn` (164 x 57, "SingleButton.png" / "SingleButtonDown.png",
/// action on release) with a white label above it that lets touches through to it. Anchored on
/// its children. Callers place and scale the group, and may narrow `btn` (the label keeps its size).
class SingleButton : public eng::Group {
 public:
  explicit SingleButton(eng::Display& d) : eng::Group(d) {}
  eng::Handle<eng::PushButton> btn;
  eng::Handle<eng::Text> label;
};

/// A countdown bomb: wick, body, spark and number, anchored on its children, counting down from
/// the moment it is made. Its timers belong to it: they stop at zero, on stopBomb, and when the
/// bomb has been removed from the display (a later firing finds it gone and ends them).
class Bomb : public eng::Group {
 public:
  explicit Bomb(eng::Display& d) : eng::Group(d) {}
  /// Freezes a counting bomb where it is: no further tick, wiggle, fuse or explosion, and the
  /// on-zero action never runs. Nothing after zero or a second time.
  void stopBomb();
  int count() const { return count_; }
  /// True until zero or stopBomb.
  bool isCounting() const { return static_cast<bool>(wiggleTimer_); }
  bool hasReachedZero() const { return reachedZero_; }

  eng::Handle<eng::Image> wick, body, spark;
  eng::Handle<eng::Text> number;

 private:
  friend class Helper;
  eng::Timers* timers_ = nullptr;
  eng::Tweens* tweens_ = nullptr;
  int count_ = 0;
  bool reachedZero_ = false;
  eng::TimerHandle countdownTimer_, wiggleTimer_;
  eng::TweenHandle wickTween_, sparkTween_;
};

/// Per-scene settings of the counter entry; centres are offsets from (WIDTH / 2, HEIGHT / 2).
struct CounterSettings {
  int minusStep = -1;
  int plusStep = 1;
  double buttonScale = 1;
  double numberSize = 52;
  double minusDx = 0, minusDy = 0;  ///< minus button centre from the canvas centre
  double plusDx = 0;                ///< plus button centre x from the canvas centre; same y
  double numberDx = 0;              ///< number home to the right of the minus button; same y
};
inline constexpr CounterSettings kCounterQuestion10{-1, 10, 0.75, 52, 80, -40, 200, 60};
inline constexpr CounterSettings kCounterQuestion25{-1, 1, 0.8, 70, 50, -40, 185, 70};

/// The counter entry: a number set with a minus and a plus button, never below 0. The group is
/// not anchored: its children stand at canvas positions. Scenes read `value()`.
class Counter : public eng::Group {
 public:
  explicit Counter(eng::Display& d) : eng::Group(d) {}
  int value() const { return value_; }
  double homeX() const { return homeX_; }
  double homeY() const { return homeY_; }
  eng::Handle<eng::Text> number;
  eng::Handle<eng::PushButton> minus, plus;

 private:
  friend class Helper;
  int value_ = 0;
  double homeX_ = 0, homeY_ = 0;
};

/// Extra steps of a drag rule's owner, run after the rule's own step.
using DragStep = std::function<void(const eng::TouchEvent&)>;

/// The shared question widgets and the screen effects' state, reached as `game.helper`.
class Helper {
 public:
  explicit Helper(Game& game);
  ~Helper();

  /// One shake at a time, for the whole game.
  ShakeNew shakenew;
  /// The one rainbow overlay of the game.
  RainbowScreen rainbowscreen;
  /// The live side of the question scene built last.
  std::shared_ptr<LiveScene> shownQuestion;

  /// A quick pop: both scales up by `step` over 50 ms and back over 50 ms, then `onDone`. A pop
  /// asked for while one runs on the object is dropped (its onDone never runs).
  void showPop(const eng::Handle<eng::DisplayObject>& obj, std::function<void()> onDone = nullptr,
               double step = 0.2);
  /// True while a pop runs on `obj` (its `isPopping`).
  bool isPopping(const eng::DisplayObject& obj) const;

  /// An answer button at x = minVisibleX + 95 (Side::Left) or maxVisibleX - 95 (Side::Right); `action`
  /// runs on release over the button. The label grows from size 13 while one wrapped (150) block
  /// stays within the button's height / 2 - 10.
  std::shared_ptr<SingleButton> makeNewSingleButton(const std::string& label, Side side,
                                                    std::function<void()> action);

  /// A bomb counting down from `startCount`, one second a tick. At zero `onZero` runs at once and
  /// 1 ms later the screen flashes white (with Reduce flashing, a soft warm glow swells and
  /// fades), the Stage shakes and "bomb" sounds (over whatever scene is then shown). Insert it where the
  /// scene wants it and set its x, y.
  std::shared_ptr<Bomb> makeNewBomb(int startCount, std::function<void()> onZero);

  /// Four "OuterGlow.png" images along the edges of the visible area, untinted, full alpha.
  std::shared_ptr<TintGroup> makeOuterGlow();

  /// True when the screen boxes of a and b overlap or only touch.
  static bool hitTestObjects(const eng::DisplayObject& a, const eng::DisplayObject& b);

  /// A push button of the single-button style: "SingleButton.png" / "SingleButtonDown.png",
  /// singleButtonW - 20 by singleButtonH, label in TEXT size 22 at the menu-button offsets,
  /// white at rest and grey while pressed, `onRelease` on release.
  std::shared_ptr<eng::PushButton> makeSingleStyleButton(const std::string& label,
                                                         std::function<void()> onRelease);

  /// Lets the player drag `obj` with a finger (it takes the touch focus on press). With `clamps`
  /// it stays inside the visible area and its centre at least h / 2 + 50 above the bottom edge.
  /// onPress / onRelease run after the rule's own step (onRelease also on cancel). Replaces any
  /// touch listener of obj. Safe to call removeDraggable from inside onRelease.
  void addDraggable(const eng::Handle<eng::DisplayObject>& obj, bool clamps, DragStep onPress = nullptr,
                    DragStep onRelease = nullptr);
  /// Takes the drag rule (the touch listener) off `obj`.
  void removeDraggable(const eng::Handle<eng::DisplayObject>& obj);

  /// The counter entry with a scene's settings (kCounterQuestion10 or kCounterQuestion25).
  std::shared_ptr<Counter> makeNewCounter(const CounterSettings& settings);

 private:
  void explode();
  Game& game_;
  /// The objects a pop runs on; a removed one drops out (its pop never finishes).
  mutable std::vector<eng::Handle<eng::DisplayObject>> popping_;
};

}  // namespace nog
