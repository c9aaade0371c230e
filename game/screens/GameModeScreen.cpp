/*
 * Builds the scene where the player picks a way to play. While it is built, the question manager
 * is set up and the first question's scene name is read from it, and the Normal and Mirror tiles
 * carry that name to startRun. That function begins the run, changes scene and logs the choice.
 * Theme and Medals begin no run: they log, click and move on to another scene.
 */
#include "game/screens/GameModeScreen.h"

#include <string>

#include "engine/services/Analytics.h"
#include "engine/widgets/PushButton.h"
#include "game/Game.h"
#include "game/run/QuestionSequence.h"
#include "game/run/Run.h"
#include "game/screens/MedalGallery.h"
#include "game/services/SoundManager.h"
#include "game/shell/Buttons.h"

namespace nog {

namespace {

/// Starts a run from the game-mode scene. The click comes before the change for Mirror and after
/// it for Normal.
void startRun(Game& g, const std::string& firstQuestion, bool mirror) {
  if (mirror) g.soundmanager->playSound();
  // The run begins, with its mode, before the change of scene, so that the question scene is
  // entered with a run already under way.
  g.run->beginRun(mirror);
  // The question scene flips the Stage itself.
  g.gotoScene(firstQuestion);
  if (!mirror) g.soundmanager->playSound();
  g.services.analytics.logEvent(mirror ? "PreGame_Mirror" : "PreGame_Normal");
}

}  // namespace

eng::GroupPtr GameModeScreen::create(Game& g) {
  eng::Display& d = g.display();
  auto scene = d.newGroup();
  scene->name = "pregame";

  g.questionmanager->init();
  // Its Medals button slides the gallery in and its tiles start a run: what they show loads while
  // this is shown.
  MedalGallery::prepare(g);
  g.questionmanager->prepareQuestion(1);
  // Copied by value into the Normal and Mirror handlers, as this local is gone by the time a tile
  // is released. Both modes therefore open on the same question.
  const std::string firstQuestion = g.questionmanager->getFirstQuestion();

  auto title = d.newText(" Pick a game mode", g.TEXT, 30);
  title->setFillColor(g.questionColour);
  title->x = g.WIDTH / 2 - 1, title->y = 40;
  title->name = "title";
  scene->insert(title);

  // Adds one tile to the scene; only the label, x and the release handler differ. The callers
  // place tiles 135 units apart, which at a width of 126 leaves a gap of 9 between neighbours.
  auto tile = [&](const char* label, double x, std::function<void()> onRelease) {
    auto b = eng::PushButton::create(g.rt, {.defaultFile = "MenuSquareButton.png",
                                            .overFile = "MenuSquareButtonDown.png",
                                            .width = 126,
                                            .height = 117,
                                            .label = label,
                                            .font = g.TEXT,
                                            .fontSize = 26,
                                            .labelXOffset = 0,
                                            .labelYOffset = g.menubtnYOffset,
                                            .labelColor = {{1, 1, 1, 1}, {1, 1, 1, 1}},
                                            .onRelease = std::move(onRelease)});
    b->x = x, b->y = g.HEIGHT / 2 - 5;
    scene->insert(b);
  };
  tile("Theme", g.WIDTH / 2 - 135, [&g] {
    g.soundmanager->playSound();
    g.services.analytics.logEvent("PreGame_Themes");
    // The Back button of the themes scene reads this when it is pressed and returns to the scene
    // named here.
    g.goingToMoreThemesFrom = "pregame";
    g.gotoScene("otherthemes", eng::SceneEffect::SlideFromRight);
  });
  tile("Normal", g.WIDTH / 2, [&g, firstQuestion] { startRun(g, firstQuestion, false); });
  tile("Mirror", g.WIDTH / 2 + 135, [&g, firstQuestion] { startRun(g, firstQuestion, true); });

  auto medalsButton = newStandardButton(g, "Medals", [&g] {
    g.services.analytics.logEvent("PreGame_Medals");
    g.soundmanager->playSound();
    g.gotoScene("medals", eng::SceneEffect::SlideFromBottom);
  });
  medalsButton->x = g.WIDTH / 2, medalsButton->y = g.HEIGHT / 2 + 100;
  scene->insert(medalsButton);

  newBackArrowTo(g, "menu").insertInto(*scene);

  // Inserted last, so that the HUD lies above everything else in the scene.
  scene->insert(g.HUD);
  return scene;
}

}  // namespace nog
