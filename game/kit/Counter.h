#pragma once
#include <memory>

#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/widgets/PushButton.h"

namespace nog {

class Game;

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
  friend std::shared_ptr<Counter> makeNewCounter(Game& g, const CounterSettings& settings);
  int value_ = 0;
  double homeX_ = 0, homeY_ = 0;
};

/// The counter entry with a scene's settings.
std::shared_ptr<Counter> makeNewCounter(Game& g, const CounterSettings& settings);

}  // namespace nog
