#include "game/run/GameOver.h"

#include <string>

#include "engine/services/Analytics.h"
#include "engine/services/System.h"
#include "game/Game.h"
#include "game/run/QuestionSequence.h"
#include "game/run/Run.h"
#include "game/screens/Editions.h"
#include "game/services/GameNetworkSession.h"
#include "game/services/SoundManager.h"
#include "game/shell/Buttons.h"
#include "game/store/SettingKeys.h"
#include "game/store/Settings.h"

namespace nog {

eng::GroupPtr GameOver::create(Game& g) {
  eng::Display& d = g.display();
  auto scene = d.newGroup();
  scene->name = "gameover";

  // The question scenes flip the Stage absolutely and this undo moves it relatively, so
  // a second build of the same visit (back from the answer sheet) must leave the upright Stage be.
  if (g.wantsMirrorMode && !g.alreadyFlippedGameOver) {
    g.stage().xScale = 1;
    g.stage().x -= g.WIDTH;
  }
  g.services.system.hideStatusBar();
  g.alreadyFlippedGameOver = true;
  g.questionmanager->init();
  const std::string firstQuestion = g.questionmanager->getFirstQuestion();
  g.goingToAnswersFrom = "gameover";

  // The elements, in drawing order.
  auto card = d.newImage("ReportCard.png", 430, 267);
  card->x = g.WIDTH / 2, card->y = g.HEIGHT / 2 - 30;
  card->name = "report card";
  scene->insert(card);

  auto banner = OtherThemesBanner::create(g);
  banner->x = card->x, banner->y = card->y + 100;
  scene->insert(banner);

  auto button = [&](const char* label, double fontSize, double x, std::function<void()> onRelease) {
    auto b = newStandardButton(g, label, std::move(onRelease), {.fontSize = fontSize, .scale = 0.85});
    b->x = x, b->y = g.HEIGHT / 2 + 130;
    scene->insert(b);
  };
  button("Try Again", 24, g.WIDTH / 2, [&g, firstQuestion] {
    g.alreadyFlippedGameOver = false;
    // A failed mirror run is retried mirrored.
    g.run->beginRun(g.wantsMirrorMode);
    g.gotoScene(firstQuestion);
    g.soundmanager->playSound();
    g.services.analytics.logEvent("GameOver_Restart");
  });
  button("Menu", 26, g.WIDTH / 2 - 150, [&g] {
    g.services.analytics.logEvent("GameOver_ReturnMenu");
    g.alreadyFlippedGameOver = false;
    g.gotoScene("menu", eng::SceneEffect::SlideFromLeft);
    g.soundmanager->playSound();
  });
  button("See Answers", 19, g.WIDTH / 2 + 150, [&g] {
    g.soundmanager->playSound();
    g.gotoScene("answersscreen", eng::SceneEffect::SlideFromRight);
    g.services.analytics.logEvent("GameOver_AnswersLook");
  });

  auto headline = d.newText("YOU FAIL!", g.TEXT, 40);
  headline->setFillColor(220.0 / 255, 0, 0);
  headline->x = card->x, headline->y = card->y - 90;
  headline->name = "headline";
  scene->insert(headline);

  auto grade = d.newGroup();
  grade->name = "grade";
  auto certificate = d.newImage("CertificateF.png", 90, 90);
  certificate->name = "certificate";
  grade->insert(certificate);
  auto tip = d.newText("Pro tip: Try not to do that again!", g.TEXT, 22, 180, eng::Align::Center);
  tip->x = certificate->x + 135;
  tip->name = "pro tip";
  grade->insert(tip);
  grade->anchorChildren = true;
  grade->x = g.WIDTH / 2, grade->y = g.HEIGHT / 2 - 40;
  scene->insert(grade);

  scene->insert(g.HUD);

  // The F medal, stored once, and only for a run begun at Question 1 (not a start option's).
  if (!g.run->keepsRecords()) return scene;
  const Value rankF = g.settings->loadVar(keys::RankF);
  if (!(rankF.isNumber() && rankF.number() == 1)) g.settings->saveVar(keys::RankF, 1);
  // Asked for again on every build, the way back from the answer sheet included.
  g.gnmanager->unlockAchievement(g.gnmanager->identifier("rankf"), 100);
  return scene;
}

}  // namespace nog
