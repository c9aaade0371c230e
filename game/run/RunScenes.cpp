/*
 * Registers the two scenes that end a run; the builders hold `g` by reference, so it must outlive
 * them.
 */
#include "game/Game.h"
#include "game/run/gamecomplete.h"
#include "game/run/gameover.h"
#include "game/shell/SceneList.h"

namespace nog {

void registerRunScenes(Game& g) {
  g.rt.scenes.add("gamecomplete", [&g] { return gamecomplete::create(g); });
  g.rt.scenes.add("gameover", [&g] { return gameover::create(g); });
}

}  // namespace nog
