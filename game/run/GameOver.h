#pragma once
#include "engine/display/Group.h"

namespace nog {

class Game;

/// The end of a failed run (scene `gameover`): the F grade and medal, the editions banner, and
/// Try Again, Menu and See Answers. Built again, without a new failure, when the answer sheet
/// returns here; the mirror flip is undone only on the first build of a visit.
struct GameOver {
  static eng::GroupPtr create(Game& g);
};

}  // namespace nog
