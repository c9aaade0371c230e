#pragma once
#include "engine/display/Group.h"

namespace nog {

class Game;

/// The medal gallery (scene `medals`): the eight medals, earned ones in colour and the others as
/// silhouettes, and what each takes, told on a press. Reads the medal keys once, on entry.
struct MedalGallery {
  static eng::GroupPtr create(Game& g);
  /// Starts loading the gallery's pictures, for a scene that leads to it.
  static void prepare(Game& g);
};

}  // namespace nog
