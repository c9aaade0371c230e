#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/anim/Easing.h"
#include "engine/core/SlotPool.h"
#include "engine/display/DisplayObject.h"

namespace eng {

class Clock;
class EventLog;

/// Target values of a tween; unset fields are left alone.
struct TweenProps {
  std::optional<double> x, y, xScale, yScale, rotation, alpha, width, height;
};

struct TweenParams {
  double timeMs = 500;
  double delayMs = 0;
  Easing easing = Easing::Linear;
  /// Targets are offsets from the values at the start instead of absolute values.
  bool delta = false;
  std::function<void()> onComplete;
};

/// Names one tween; stale or default handles are harmless to cancel.
using TweenHandle = SlotHandle<struct TweenTag>;

/// Tweens over display-object properties or plain number fields. Start values are read when a
/// tween begins (after its delay). A tween whose object is removed ends without its completion
/// action; cancelling a finished or stale handle does nothing.
class Tweens {
 public:
  Tweens(const Clock& clock, EventLog& log) : clock_(clock), log_(log) {}

  TweenHandle to(const Handle<DisplayObject>& target, TweenProps props, TweenParams params);
  /// Animates a plain number from `from` to `to`, calling `set` each frame, for as long as
  /// `owner` is alive (an empty owner means: always).
  TweenHandle value(std::weak_ptr<void> owner, double from, double to, std::function<void(double)> set,
                    TweenParams params);
  void cancel(TweenHandle h);
  /// Cancels every tween on `target`, without completion actions.
  void cancelOn(const DisplayObject* target);
  bool isActive(TweenHandle h) const;
  void update();
  size_t activeCount() const;
  void cancelAll();

 private:
  enum Prop { X, Y, XScale, YScale, Rotation, Alpha, Width, Height, NumProps };
  struct Tween {
    bool started = false;
    Handle<DisplayObject> target;
    bool hasTarget = false;
    std::weak_ptr<void> owner;
    bool hasOwner = false;
    double created = 0, begin = 0;
    uint64_t born = 0;  ///< the walk during which it was added
    TweenParams params;
    std::optional<double> to[NumProps];
    double from[NumProps] = {};
    double valueFrom = 0, valueTo = 0;
    std::function<void(double)> set;
  };
  TweenHandle add(Tween t);
  static double get(DisplayObject& o, int p);
  static void put(DisplayObject& o, int p, double v);
  const Clock& clock_;
  EventLog& log_;
  SlotPool<Tween, TweenHandle> tweens_;
  uint64_t walk_ = 0;  ///< counts update() calls
};

}  // namespace eng
