#include "game/Game.h"
#include "game/SceneList.h"
#include "game/screens/answersscreen.h"
#include "game/screens/cheatsscreen.h"
#include "game/screens/creditsscreen.h"
#include "game/screens/editions.h"
#include "game/screens/medals.h"
#include "game/screens/menu.h"
#include "game/screens/otherthemes.h"
#include "game/screens/pregame.h"
#include "game/screens/soundsscreen.h"

namespace nog {

void registerScreenScenes(Game& g) {
  g.rt.scenes.add("soundsscreen", [&g] { return soundsscreen::create(g); });
  g.rt.scenes.add("menu", [&g] { return menu::create(g); });
  g.rt.scenes.add("pregame", [&g] { return pregame::create(g); });
  g.rt.scenes.add("medals", [&g] { return medals::create(g); });
  g.rt.scenes.add("cheatsscreen", [&g] { return cheatsscreen::create(g); });
  g.rt.scenes.add("answersscreen", [&g] { return answersscreen::create(g); });
  g.rt.scenes.add("creditsscreen", [&g] { return creditsscreen::create(g); });
  g.rt.scenes.add("otherthemes", [&g] { return otherthemes::create(g); });
}

}  // namespace nog
