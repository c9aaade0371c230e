#include "game/questions/QuestionScene.h"

#include "game/Game.h"
#include "game/run/questionmanager.h"
#include "game/services/soundmanager.h"

namespace nog {

void rightAnswer(Game& game, const SceneStop& stop) {
  if (stop) stop();
  game.soundmanager->playSound();
  game.questionmanager->gotoNextQuestion();
}

void wrongAnswer(Game& game, const SceneStop& lastLifeStop) {
  // loseLife opens the second-chance overlay at once when this was the last life, so the scene
  // has to be still before the call, not after.
  if (game.getLives() == 1 && lastLifeStop) lastLifeStop();
  game.loseLife(1);
}

QuestionScene::QuestionScene(Game& game, const QuestionTitle& title)
    : game_(game), group_(game.display().newGroup()) {
  eng::Display& d = game.display();

  background_ = d.newImage(game.BG_NAME, game.BG_WIDTH, game.BG_HEIGHT);
  background_->x = game.WIDTH / 2, background_->y = game.HEIGHT / 2;
  background_->name = "background";
  group_->insert(background_);

  questionText_ = d.newText(title.text, game.TEXT, game.questionTextSize + title.sizeUp, title.wrapWidth,
                            eng::Align::Center);
  questionText_->anchorY = 0;
  questionText_->x = game.WIDTH / 2, questionText_->y = game.questionTitlePosition;
  questionText_->setFillColor(game.questionColourR, game.questionColourG, game.questionColourB);
  questionText_->name = "question text";
  group_->insert(questionText_);
}

void QuestionScene::backgroundCostsALife(SceneStop lastLifeStop) {
  Game& g = game_;
  background_->setTouchListener([&g, stop = std::move(lastLifeStop)](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::Press) wrongAnswer(g, stop);
  });
}

void QuestionScene::insertBelowQuestionText(const eng::ObjectPtr& obj) {
  const auto& kids = group_->children();
  size_t at = kids.size();
  for (size_t i = 0; i < kids.size(); ++i)
    if (kids[i] == questionText_) at = i;
  group_->insertAt(at, obj);
}

eng::GroupPtr QuestionScene::finish(std::initializer_list<eng::ObjectPtr> aboveHud) {
  group_->insert(game_.HUD);
  for (const auto& obj : aboveHud) group_->insert(obj);
  game_.doMirrorMode();
  return group_;
}

}  // namespace nog
