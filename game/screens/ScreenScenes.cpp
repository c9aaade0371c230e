/*
 * Ties scene names to the functions that build the screens, which is how a gotoScene by name
 * reaches them. The names must match the strings the screens pass, letter for letter.
 */
#include "game/Game.h"
#include "game/SceneList.h"
#include "game/screens/AnswersScreen.h"
#include "game/screens/CheatsScreen.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/Editions.h"
#include "game/screens/GameModeScreen.h"
#include "game/screens/MedalGallery.h"
#include "game/screens/MenuScreen.h"
#include "game/screens/OtherThemes.h"
#include "game/screens/SoundsScreen.h"

namespace nog {

// Builds no screen itself: each builder runs later and holds g by reference, so g must outlive the
// registered scenes.
void registerScreenScenes(Game& g) {
  g.rt.scenes.add("soundsscreen", [&g] { return SoundsScreen::create(g); });
  g.rt.scenes.add("menu", [&g] { return MenuScreen::create(g); });
  g.rt.scenes.add("pregame", [&g] { return GameModeScreen::create(g); });
  g.rt.scenes.add("medals", [&g] { return MedalGallery::create(g); });
  g.rt.scenes.add("cheatsscreen", [&g] { return CheatsScreen::create(g); });
  g.rt.scenes.add("answersscreen", [&g] { return AnswersScreen::create(g); });
  g.rt.scenes.add("creditsscreen", [&g] { return CreditsScreen::create(g); });
  g.rt.scenes.add("otherthemes", [&g] { return OtherThemes::create(g); });
}

}  // namespace nog
