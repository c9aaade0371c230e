#pragma once
#include "engine/display/Group.h"

namespace nog {

class Game;

/// The game-mode choice (scene `pregame`), where runs from the menus begin: Theme, Normal, Mirror,
/// Medals and the back arrow. Entering it puts the question sequence back to its start.
struct GameModeScreen {
  static eng::GroupPtr create(Game& g);
};

}  // namespace nog
