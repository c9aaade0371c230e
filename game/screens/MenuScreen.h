#pragma once
#include "engine/display/Group.h"

namespace nog {

class Game;

/// The main menu: a random picture, the logo, the best time, "Play!", "Cheats", credits,
/// leaderboards and rating. Rebuilt on every entry.
struct MenuScreen {
  /// Builds the scene's group, the HUD inserted last.
  static eng::GroupPtr create(Game& g);
};

}  // namespace nog
