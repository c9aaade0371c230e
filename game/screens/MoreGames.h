#pragma once
#include "engine/display/Group.h"

namespace nog {

class Game;

/// The more-games overlay: a grey bar with the title "Fennwick Games", a close image, and the
/// runtime's web view below the bar showing the configured more-games page. Any other address the
/// page asks for is opened outside the game and the page stays. At most one is open at a time.
struct MoreGames {
  /// Opens the overlay above the scene stack (not inside the current scene, so a scene change
  /// does not take it away) and returns its group, already on the Stage. While one is open,
  /// returns that one and opens nothing.
  static eng::GroupPtr create(Game& g);
  /// Removes the web view and the overlay group and plays the default click; what a press on the
  /// close image does. Nothing when no overlay is open.
  static void close(Game& g);
  /// True while the overlay is open.
  static bool isOpen(Game& g);
};

}  // namespace nog
