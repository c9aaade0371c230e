#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Timers.h"
#include "engine/display/Group.h"

namespace eng {

class Display;
class Tweens;
class EventLog;

enum class SceneEffect { None, SlideFromRight, SlideFromLeft, SlideFromTop, SlideFromBottom };

/// Scenes by name. A change runs the new scene's constructor at once, while the old scene is
/// still shown; the old scene's group is removed when the change ends (300 ms slide with
/// out-circular easing, or 50 ms without effect). While a change runs, further change requests
/// are ignored and touches are swallowed. Changing to the scene already shown builds it anew.
class Scenes {
 public:
  using Factory = std::function<GroupPtr()>;
  static constexpr double kSlideMs = 300;
  static constexpr double kNoEffectMs = 50;

  Scenes(Display& display, Timers& timers, Tweens& tweens, EventLog& log);

  void add(const std::string& name, Factory factory);
  bool has(const std::string& name) const { return factories_.count(name) > 0; }
  /// Called when a change has started (the new scene is built), with how long it will run.
  void setOnChangeStart(std::function<void(double ms)> f) { onChangeStart_ = std::move(f); }
  /// The names of every registered scene, sorted.
  std::vector<std::string> names() const;
  /// Starts a change. Returns false when it was ignored: unknown name (logged), a change already
  /// running, or a constructor that failed (logged; the current scene stays).
  bool gotoScene(const std::string& name, SceneEffect effect = SceneEffect::None);
  bool isChanging() const { return changing_; }
  /// True when gotoScene(name) would begin now: the scene exists and no change runs (its
  /// constructor may still fail).
  bool accepts(const std::string& name) const { return !changing_ && has(name); }
  const std::string& current() const { return current_; }
  /// The group all scenes live in; whoever sets up the Stage inserts it.
  const GroupPtr& view() const { return view_; }
  /// A long-lived object that scenes borrow (inserting it into their group): when a scene that
  /// still holds it is removed, it is moved out to the Stage first instead of dying with the scene.
  void keepOnRemoval(const Handle<DisplayObject>& obj) { kept_.push_back(obj); }
  /// The shown scene's group (the incoming one during a change).
  Handle<Group> currentGroup() const { return currentGroup_; }

 private:
  Display& display_;
  Timers& timers_;
  Tweens& tweens_;
  EventLog& log_;
  std::map<std::string, Factory> factories_;
  GroupPtr view_;
  std::string current_;
  Handle<Group> currentGroup_;
  bool changing_ = false;
  std::vector<Handle<DisplayObject>> kept_;
  std::function<void(double ms)> onChangeStart_;
};

}  // namespace eng
