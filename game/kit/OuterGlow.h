#pragma once
#include <memory>

#include "game/effects/TintGroup.h"

namespace nog {

class Game;

/// Four "OuterGlow.png" images along the edges of the visible area, untinted, full alpha.
std::shared_ptr<TintGroup> makeOuterGlow(Game& g);

}  // namespace nog
