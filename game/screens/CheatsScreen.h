#pragma once
#include "engine/display/Group.h"

namespace nog {

class Game;

/// The three cheats as tiles ("Answer Sheet", "Infinite Continues", "Mirror Mode") and the back
/// arrow to the menu. Only the answer sheet leads anywhere: the other two cheats are always on.
struct CheatsScreen {
  /// Builds the scene's group, the HUD inserted last; sets goingToAnswersFrom.
  static eng::GroupPtr create(Game& g);
};

}  // namespace nog
