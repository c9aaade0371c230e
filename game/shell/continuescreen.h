#pragma once
#include <functional>
#include <string>

#include "engine/display/Group.h"

namespace nog {

class Game;

/// The second-chance overlay, built directly on the Stage above the scene and the HUD.
struct ContinueScreen {
  /// Builds and shows the overlay. `onChoice` runs exactly once, with "yes" or "no", after the
  /// overlay has been removed.
  static eng::GroupPtr create(Game& game, std::function<void(const std::string&)> onChoice);
};

}  // namespace nog
