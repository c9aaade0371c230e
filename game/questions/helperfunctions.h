#pragma once
#include <functional>

#include "engine/display/DisplayObject.h"

namespace nog {

class Game;

/// The shared question widgets, reached as `game.helper`.
class Helper {
 public:
  explicit Helper(Game& game) : game_(game) {}

  /// A quick pop: both scales up by `step` over 50 ms and back over 50 ms, then `onDone`. A pop
  /// asked for while one runs on the object is dropped (its onDone never runs).
  void showPop(const eng::Handle<eng::DisplayObject>& obj, std::function<void()> onDone = nullptr, double step = 0.2);

 private:
  Game& game_;
};

}  // namespace nog
