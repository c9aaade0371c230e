#pragma once
#include "engine/display/Group.h"

namespace nog {

class Game;

/// The report card of a finished run (scene `gamecomplete`). Building it grades the run time,
/// stores the medal and any new best times and reports them to the game network, before the
/// player can press anything.
struct ReportCard {
  static eng::GroupPtr create(Game& g);
};

}  // namespace nog
