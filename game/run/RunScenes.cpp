#include "game/Game.h"
#include "game/SceneList.h"
#include "game/run/gamecomplete.h"
#include "game/run/gameover.h"

namespace nog {

void registerRunScenes(Game& g) {
  g.rt.scenes.add("gamecomplete", [&g] { return gamecomplete::create(g); });
  g.rt.scenes.add("gameover", [&g] { return gameover::create(g); });
}

}  // namespace nog
