/*
 * Registers the builders of a run's two closing scenes under the names gotoScene is given.
 */
#include "game/Game.h"
#include "game/SceneList.h"
#include "game/run/GameOver.h"
#include "game/run/ReportCard.h"

namespace nog {

void registerRunScenes(Game& g) {
  g.rt.scenes.add("gamecomplete", [&g] { return ReportCard::create(g); });
  g.rt.scenes.add("gameover", [&g] { return GameOver::create(g); });
}

}  // namespace nog
