#include "engine/anim/Tweens.h"

#include "engine/anim/Clock.h"
#include "engine/core/Guard.h"

namespace eng {

namespace {
// Frame times are sums of 1000/60; without a little slack a tween of 50 ms would end on the
// frame after 3 * (1000/60) = 49.99999... ms.
constexpr double kSlackMs = 1e-6;
}  // namespace

TweenHandle Tweens::add(Slot s) {
  uint32_t idx;
  if (!free_.empty()) {
    idx = free_.back();
    free_.pop_back();
  } else {
    slots_.emplace_back();
    idx = static_cast<uint32_t>(slots_.size() - 1);
  }
  s.generation = slots_[idx].generation;
  s.live = true;
  s.created = clock_.millis();
  s.born = walk_;
  slots_[idx] = std::move(s);
  return {idx + 1, slots_[idx].generation};
}

TweenHandle Tweens::to(const Handle<DisplayObject>& target, TweenProps p, TweenParams params) {
  Slot s;
  s.target = target;
  s.hasTarget = true;
  s.params = std::move(params);
  s.to[X] = p.x, s.to[Y] = p.y, s.to[XScale] = p.xScale, s.to[YScale] = p.yScale;
  s.to[Rotation] = p.rotation, s.to[Alpha] = p.alpha, s.to[Width] = p.width, s.to[Height] = p.height;
  return add(std::move(s));
}

TweenHandle Tweens::value(std::weak_ptr<void> owner, double from, double to, std::function<void(double)> set,
                          TweenParams params) {
  Slot s;
  s.owner = owner;
  s.hasOwner = !owner.expired();
  s.valueFrom = from, s.valueTo = to;
  s.set = std::move(set);
  s.params = std::move(params);
  return add(std::move(s));
}

void Tweens::kill(uint32_t idx) {
  Slot& s = slots_[idx];
  s.live = false;
  s.generation++;
  s.params.onComplete = nullptr;
  s.set = nullptr;
  s.target = {};
  s.owner.reset();
  free_.push_back(idx);
}

void Tweens::cancel(TweenHandle h) {
  if (!h.id || h.id > slots_.size()) return;
  Slot& s = slots_[h.id - 1];
  if (s.live && s.generation == h.generation) kill(h.id - 1);
}

void Tweens::cancelOn(const DisplayObject* target) {
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (!s.live || !s.hasTarget) continue;
    auto t = s.target.weak().lock();
    if (!t || t.get() == target) kill(i);
  }
}

bool Tweens::isActive(TweenHandle h) const {
  return h.id && h.id <= slots_.size() && slots_[h.id - 1].live &&
         slots_[h.id - 1].generation == h.generation;
}

size_t Tweens::activeCount() const {
  size_t n = 0;
  for (auto& s : slots_) n += s.live;
  return n;
}

void Tweens::cancelAll() {
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].live) kill(i);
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
      o.alpha = v;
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
  size_t n = slots_.size();
  for (uint32_t i = 0; i < n; ++i) {
    if (!slots_[i].live || slots_[i].born == walk_) continue;
    std::shared_ptr<DisplayObject> obj;
    if (slots_[i].hasTarget) {
      obj = slots_[i].target.lock();
      if (!obj) {
        kill(i);
        continue;
      }
    }
    if (slots_[i].hasOwner && slots_[i].owner.expired()) {
      kill(i);
      continue;
    }
    Slot& s = slots_[i];
    double startAt = s.created + s.params.delayMs;
    if (now + kSlackMs < startAt) continue;
    if (!s.started) {
      s.started = true;
      s.begin = startAt;
      if (obj)
        for (int p = 0; p < NumProps; ++p)
          if (s.to[p]) {
            s.from[p] = get(*obj, p);
            if (s.params.delta) s.to[p] = s.from[p] + *s.to[p];
          }
      if (!obj && s.params.delta) s.valueTo = s.valueFrom + s.valueTo;
    }
    bool done = now - s.begin + kSlackMs >= s.params.timeMs;
    double t = done ? 1 : (now - s.begin) / s.params.timeMs;
    double k = ease(s.params.easing, std::max(0.0, t));
    if (obj) {
      for (int p = 0; p < NumProps; ++p)
        if (s.to[p]) put(*obj, p, done ? *s.to[p] : s.from[p] + (*s.to[p] - s.from[p]) * k);
    } else if (s.set) {
      double v = done ? s.valueTo : s.valueFrom + (s.valueTo - s.valueFrom) * k;
      auto set = s.set;
      guarded(log_, "tween", [&] { set(v); });
    }
    if (done) {
      auto cb = std::move(slots_[i].params.onComplete);
      kill(i);
      if (cb) guarded(log_, "tween completion", [&] { cb(); });
    }
  }
}

}  // namespace eng
