#include "engine/anim/Timers.h"

#include "engine/anim/Clock.h"
#include "engine/core/Guard.h"

namespace eng {

namespace {
// Frame times are sums of 1000/60; without a little slack a timer due at 100 ms would wait for
// the frame after 6 * (1000/60) = 99.99999... ms.
constexpr double kSlackMs = 1e-6;
}  // namespace

TimerHandle Timers::start(double delayMs, int times, Callback cb) {
  uint32_t idx;
  if (!free_.empty()) {
    idx = free_.back();
    free_.pop_back();
  } else {
    slots_.emplace_back();
    idx = static_cast<uint32_t>(slots_.size() - 1);
  }
  Slot& s = slots_[idx];
  s.live = true, s.paused = false;
  s.period = std::max(0.0, delayMs);
  s.due = clock_.millis() + s.period;
  s.times = times, s.fired = 0;
  s.born = walk_;
  s.cb = std::move(cb);
  return {idx + 1, s.generation};
}

Timers::Slot* Timers::find(TimerHandle h) {
  if (!h.id || h.id > slots_.size()) return nullptr;
  Slot& s = slots_[h.id - 1];
  return (s.live && s.generation == h.generation) ? &s : nullptr;
}

const Timers::Slot* Timers::find(TimerHandle h) const {
  return const_cast<Timers*>(this)->find(h);
}

void Timers::cancel(TimerHandle h) {
  if (Slot* s = find(h)) {
    s->live = false;
    s->generation++;
    s->cb = nullptr;
    free_.push_back(h.id - 1);
  }
}

void Timers::pause(TimerHandle h) {
  if (Slot* s = find(h); s && !s->paused) {
    s->paused = true;
    s->remainingWhenPaused = s->due - clock_.millis();
  }
}

void Timers::resume(TimerHandle h) {
  if (Slot* s = find(h); s && s->paused) {
    s->paused = false;
    s->due = clock_.millis() + std::max(0.0, s->remainingWhenPaused);
  }
}

bool Timers::isActive(TimerHandle h) const {
  return find(h) != nullptr;
}

void Timers::cancelAll() {
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].live) cancel({i + 1, slots_[i].generation});
}

size_t Timers::activeCount() const {
  size_t n = 0;
  for (auto& s : slots_) n += s.live;
  return n;
}

void Timers::update() {
  double now = clock_.millis();
  // Timers started by a callback during this walk wait for the next frame, also when they reuse
  // a free slot further on.
  ++walk_;
  size_t n = slots_.size();
  for (uint32_t i = 0; i < n; ++i) {
    Slot& s = slots_[i];
    if (!s.live || s.paused || s.born == walk_ || s.due > now + kSlackMs) continue;
    TimerHandle h{i + 1, s.generation};
    s.fired++;
    int count = s.fired;
    bool last = s.times > 0 && s.fired >= s.times;
    s.due += s.period > 0 ? s.period : 1;
    Callback cb = last ? std::move(s.cb) : s.cb;
    if (last) cancel(h);
    guarded(log_, "timer", [&] { cb(count); });
  }
}

}  // namespace eng
