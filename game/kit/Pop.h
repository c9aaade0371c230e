#pragma once
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/display/DisplayObject.h"

namespace nog {

class Game;

/// Quick pops of display objects, one at a time on each object; reached as `game.pop`.
class Pop {
 public:
  explicit Pop(Game& game) : game_(game) {}

  /// A quick pop: both scales up by `step` over 50 ms and back over 50 ms, then `onDone`. A pop
  /// asked for while one runs on the object is dropped (its onDone never runs).
  void showPop(const eng::Handle<eng::DisplayObject>& obj, std::function<void()> onDone = nullptr,
               double step = 0.2);
  /// True while a pop runs on `obj` (its `isPopping`).
  bool isPopping(const eng::DisplayObject& obj) const;

 private:
  Game& game_;
  /// The objects a pop runs on; a removed one drops out (its pop never finishes).
  mutable std::vector<eng::Handle<eng::DisplayObject>> popping_;
};

}  // namespace nog
