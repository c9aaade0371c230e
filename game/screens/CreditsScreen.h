#pragma once
#include "engine/display/Group.h"

namespace nog {

class Game;

/// The credits picture with its two social links and "Back".
struct CreditsScreen {
  /// Builds the scene's group, the HUD inserted last.
  static eng::GroupPtr create(Game& g);
};

}  // namespace nog
