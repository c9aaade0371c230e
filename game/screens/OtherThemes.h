#pragma once
#include "engine/display/Group.h"

namespace nog {

class Game;

/// The editions scene: the eight entries in two lines of four and "Back", which returns to the
/// scene named by goingToMoreThemesFrom. A press on an entry records "Themes_Screen_Tap".
struct OtherThemes {
  static eng::GroupPtr create(Game& g);
};

}  // namespace nog
