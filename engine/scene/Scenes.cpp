/*
 * Builds scenes from named factories and swaps one for another. gotoScene() builds the new group,
 * makes it current, starts the slide if asked and sets a timer, whose callback removes the old
 * group and clears changing_. The current scene is replaced only once the new group exists, so an
 * unknown name or failed constructor leaves it in place.
 */
#include "engine/scene/Scenes.h"

#include "engine/anim/Tweens.h"
#include "engine/core/EventLog.h"
#include "engine/core/Guard.h"
#include "engine/display/Display.h"

namespace eng {

Scenes::Scenes(Display& display, Timers& timers, Tweens& tweens, EventLog& log)
    : display_(display), timers_(timers), tweens_(tweens), log_(log), view_(display.newGroup()) {
  view_->name = "scenes";
}

void Scenes::add(const std::string& name, Factory factory) {
  factories_[name] = std::move(factory);
}

std::vector<std::string> Scenes::names() const {
  std::vector<std::string> out;
  for (const auto& [name, _] : factories_) out.push_back(name);
  return out;
}

bool Scenes::gotoScene(const std::string& name, SceneEffect effect) {
  if (changing_) {
    log_.log("scene change to " + name + " ignored: a change is running");
    return false;
  }
  auto it = factories_.find(name);
  if (it == factories_.end()) {
    log_.log("no scene named " + name + "; staying on " + (current_.empty() ? "nothing" : current_));
    log_.event("error", "no scene named " + name);
    return false;
  }
  log_.event("scene", name);
  GroupPtr next;
  // Copied so that a constructor that registers its own name again does not replace the function
  // while it runs.
  auto factory = it->second;
  guarded(log_, ("constructor of " + name).c_str(), [&] { next = factory(); });
  if (!next) {
    log_.log("scene " + name + " could not be built; staying on " + current_);
    return false;
  }
  next->name = name;
  auto old = currentGroup_.lock();
  view_->insert(next);
  current_ = name;
  currentGroup_ = next;
  changing_ = true;

  const ScreenFit& f = display_.fit();
  double w = f.maxVisibleX - f.minVisibleX, h = f.maxVisibleY - f.minVisibleY;
  double dx = 0, dy = 0;
  switch (effect) {
    case SceneEffect::SlideFromRight:
      dx = w;
      break;
    case SceneEffect::SlideFromLeft:
      dx = -w;
      break;
    case SceneEffect::SlideFromTop:
      dy = -h;
      break;
    case SceneEffect::SlideFromBottom:
      dy = h;
      break;
    case SceneEffect::None:
      break;
  }
  double ms = effect == SceneEffect::None ? kNoEffectMs : kSlideMs;
  // changing_ is already set, so a gotoScene() from this callback is refused.
  if (onChangeStart_) onChangeStart_(ms);
  if (effect != SceneEffect::None) {
    // With 480 units visible, SlideFromRight starts the new scene at x = 480 and moves it to 0
    // while the old one goes to -480, edge to edge.
    next->x = dx, next->y = dy;
    tweens_.to(next, {.x = 0.0, .y = 0.0}, {.timeMs = kSlideMs, .easing = Easing::OutCirc});
    if (old) tweens_.to(old, {.x = -dx, .y = -dy}, {.timeMs = kSlideMs, .easing = Easing::OutCirc});
  }
  Handle<Group> oldH = old;
  timers_.after(ms, [this, oldH] {
    if (auto o = oldH.lock()) {
      for (auto& k : kept_) {
        auto obj = k.lock();
        if (!obj) continue;
        // Only objects still somewhere inside the old scene are moved; one the new scene has
        // already borrowed stays there.
        for (Group* p = obj->parent(); p; p = p->parent())
          if (p == o.get()) {
            display_.stage().insert(obj);
            break;
          }
      }
      o->removeSelf();
    }
    changing_ = false;
  });
  return true;
}

}  // namespace eng
