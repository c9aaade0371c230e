#pragma once
#include "engine/display/Group.h"

namespace nog {

class Game;

/// The sound choice, the first scene of every launch: "Off" or "On", then the main menu.
struct SoundsScreen {
  /// Builds the scene's group, the HUD inserted last.
  static eng::GroupPtr create(Game& g);
};

}  // namespace nog
