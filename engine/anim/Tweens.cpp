/*
 * Moves display-object properties or a plain number from start to end values over time. to() and
 * value() each fill an entry, which add() stamps with the clock and the walk number. update() then
 * visits the slots: it drops entries whose target or owner is gone, waits out the delay, reads an
 * object's start values once, and writes the eased value. Completion actions run only from there,
 * when a tween reaches its end.
 */
#include "engine/anim/Tweens.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Guard.h"

namespace eng {

namespace {
// Frame times are sums of 1000/60; without a little slack a tween of 50 ms would end on the
// frame after 3 * (1000/60) = 49.99999... ms.
constexpr double kSlackMs = 1e-6;
}  // namespace

TweenHandle Tweens::add(Tween t) {
  t.created = clock_.millis();
  // Between updates walk_ still holds the last walk's number, so the next update() counts past it
  // and takes the tween; one added during a walk matches that walk and is skipped.
  t.born = walk_;
  return tweens_.add(std::move(t));
}

TweenHandle Tweens::to(const Handle<DisplayObject>& target, TweenProps p, TweenParams params) {
  Tween s;
  s.target = target;
  // Tells a tween whose object has gone, which update() removes, from a value tween that never had
  // one.
  s.hasTarget = true;
  s.params = std::move(params);
  s.to[X] = p.x, s.to[Y] = p.y, s.to[XScale] = p.xScale, s.to[YScale] = p.yScale;
  s.to[Rotation] = p.rotation, s.to[Alpha] = p.alpha, s.to[Width] = p.width, s.to[Height] = p.height;
  return add(std::move(s));
}

TweenHandle Tweens::value(std::weak_ptr<void> owner, double from, double to, std::function<void(double)> set,
                          TweenParams params) {
  Tween s;
  s.owner = owner;
  s.hasOwner = !owner.expired();
  s.valueFrom = from, s.valueTo = to;
  s.set = std::move(set);
  s.params = std::move(params);
  return add(std::move(s));
}

void Tweens::cancel(TweenHandle h) {
  tweens_.remove(h);
}

void Tweens::cancelOn(const DisplayObject* target) {
  for (size_t i = 0; i < tweens_.slotCount(); ++i) {
    const Tween* s = tweens_.at(i);
    if (!s || !s->hasTarget) continue;
    auto t = s->target.weak().lock();
    // Tweens whose object is already gone are swept out along with those on `target`.
    if (!t || t.get() == target) tweens_.remove(tweens_.handleAt(i));
  }
}

bool Tweens::isActive(TweenHandle h) const {
  return tweens_.find(h) != nullptr;
}

size_t Tweens::activeCount() const {
  return tweens_.liveCount();
}

void Tweens::cancelAll() {
  tweens_.clear();
}

double Tweens::get(DisplayObject& o, int p) {
  switch (p) {
    case X:
      return o.x;
    case Y:
      return o.y;
    case XScale:
      return o.xScale;
    case YScale:
      return o.yScale;
    case Rotation:
      return o.rotation;
    case Alpha:
      return o.alpha;
    case Width:
      return o.width();
    case Height:
      return o.height();
  }
  return 0;
}

void Tweens::put(DisplayObject& o, int p, double v) {
  switch (p) {
    case X:
      o.x = v;
      break;
    case Y:
      o.y = v;
      break;
    case XScale:
      o.xScale = v;
      break;
    case YScale:
      o.yScale = v;
      break;
    case Rotation:
      o.rotation = v;
      break;
    case Alpha:
      // Easings that overshoot (back, elastic) would carry it past transparent or opaque.
      o.alpha = std::clamp(v, 0.0, 1.0);
      break;
    case Width:
      o.setWidth(v);
      break;
    case Height:
      o.setHeight(v);
      break;
  }
}

void Tweens::update() {
  double now = clock_.millis();
  // Tweens added by completion actions begin next frame, also when they reuse a free slot further on.
  ++walk_;
  const size_t n = tweens_.slotCount();
  for (size_t i = 0; i < n; ++i) {
    Tween* found = tweens_.at(i);
    if (!found || found->born == walk_) continue;
    Tween& s = *found;
    const TweenHandle h = tweens_.handleAt(i);
    std::shared_ptr<DisplayObject> obj;
    if (s.hasTarget) {
      obj = s.target.lock();
      if (!obj) {
        tweens_.remove(h);
        continue;
      }
    }
    if (s.hasOwner && s.owner.expired()) {
      tweens_.remove(h);
      continue;
    }
    double startAt = s.created + s.params.delayMs;
    if (now + kSlackMs < startAt) continue;
    if (!s.started) {
      s.started = true;
      // The start is the due time, not this frame's time, so a late frame does not lengthen the
      // tween: created at 0 with a delay of 100, first reached at 110, it is already 10 ms in.
      s.begin = startAt;
      if (obj)
        for (int p = 0; p < NumProps; ++p)
          if (s.to[p]) {
            s.from[p] = get(*obj, p);
            // The offset becomes an absolute target once, here: from x = 30 with an offset of 10,
            // `to` is 40 on every later frame.
            if (s.params.delta) s.to[p] = s.from[p] + *s.to[p];
          }
      if (!obj && s.params.delta) s.valueTo = s.valueFrom + s.valueTo;
    }
    // A timeMs of 0 is done at once, so the division below never sees it.
    bool done = now - s.begin + kSlackMs >= s.params.timeMs;
    double t = done ? 1 : (now - s.begin) / s.params.timeMs;
    double k = ease(s.params.easing, std::max(0.0, t));
    if (obj) {
      for (int p = 0; p < NumProps; ++p)
        if (s.to[p]) put(*obj, p, done ? *s.to[p] : s.from[p] + (*s.to[p] - s.from[p]) * k);
    } else if (s.set) {
      double v = done ? s.valueTo : s.valueFrom + (s.valueTo - s.valueFrom) * k;
      // A copy, because the setter may cancel this very tween and so destroy the function while it
      // runs. From that call on, `s` may no longer be valid.
      auto set = s.set;
      guarded(log_, "tween", [&] { set(v); });
    }
    if (done) {
      // The set call may have cancelled this tween, or added others and moved the entries.
      Tween* after = tweens_.find(h);
      if (!after) continue;
      // The action is moved out and the entry removed before it runs, so the action finds this
      // tween inactive and may add new ones freely.
      auto cb = std::move(after->params.onComplete);
      tweens_.remove(h);
      if (cb) guarded(log_, "tween completion", [&] { cb(); });
    }
  }
}

}  // namespace eng
