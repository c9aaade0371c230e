#include "engine/anim/Timers.h"

#include "engine/core/Clock.h"
#include "engine/core/Guard.h"
#include "engine/display/DisplayObject.h"

namespace eng {

namespace {
// Frame times are sums of 1000/60; without a little slack a timer due at 100 ms would wait for
// the frame after 6 * (1000/60) = 99.99999... ms.
constexpr double kSlackMs = 1e-6;
}  // namespace

bool Timers::Timer::orphaned() const {
  return owner && !owner->lock();
}

TimerHandle Timers::start(double delayMs, int times, Callback cb, Owner owner) {
  const double period = std::max(0.0, delayMs);
  return timers_.add({.period = period,
                      .due = clock_.millis() + period,
                      .times = times,
                      .born = walk_,
                      .cb = std::move(cb),
                      .owner = std::move(owner)});
}

void Timers::cancel(TimerHandle h) {
  timers_.remove(h);
}

void Timers::pause(TimerHandle h) {
  if (Timer* s = timers_.find(h); s && !s->paused) {
    s->paused = true;
    s->remainingWhenPaused = s->due - clock_.millis();
  }
}

void Timers::resume(TimerHandle h) {
  if (Timer* s = timers_.find(h); s && s->paused) {
    s->paused = false;
    s->due = clock_.millis() + std::max(0.0, s->remainingWhenPaused);
  }
}

bool Timers::isActive(TimerHandle h) const {
  const Timer* t = timers_.find(h);
  return t && !t->orphaned();
}

void Timers::cancelAll() {
  timers_.clear();
}

size_t Timers::activeCount() const {
  size_t n = 0;
  for (size_t i = 0; i < timers_.slotCount(); ++i)
    if (const Timer* t = timers_.at(i); t && !t->orphaned()) ++n;
  return n;
}

void Timers::update() {
  double now = clock_.millis();
  // Timers started by a callback during this walk wait for the next frame, also when they reuse
  // a free slot further on.
  ++walk_;
  const size_t n = timers_.slotCount();
  for (size_t i = 0; i < n; ++i) {
    Timer* s = timers_.at(i);
    if (s && s->orphaned()) {
      cancel(timers_.handleAt(i));
      continue;
    }
    if (!s || s->paused || s->born == walk_ || s->due > now + kSlackMs) continue;
    int count = ++s->fired;
    bool last = s->times > 0 && s->fired >= s->times;
    s->due += s->period > 0 ? s->period : 1;
    Callback cb = last ? std::move(s->cb) : s->cb;
    if (last) cancel(timers_.handleAt(i));
    guarded(log_, "timer", [&] { cb(count); });
  }
}

}  // namespace eng
