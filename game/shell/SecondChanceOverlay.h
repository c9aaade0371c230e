#pragma once
#include <functional>

#include "engine/display/Group.h"

namespace nog {

class Game;

/// The player's answer to the second chance.
enum class SecondChance { Yes, No };

/// The second-chance overlay, built directly on the Stage above the scene and the HUD.
struct SecondChanceOverlay {
  /// Builds and shows the overlay. `onChoice` runs exactly once, after the overlay has been
  /// removed.
  static eng::GroupPtr create(Game& game, std::function<void(SecondChance)> onChoice);
  /// Starts loading the overlay's pictures, so that it opens without decoding them.
  static void prepare(Game& game);
};

}  // namespace nog
