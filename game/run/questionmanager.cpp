/*
 * Moves a question number through the range that init sets and turns it into scene changes. A step
 * changes current_ first, then goToCurrent shows that question or, once past last_, stops the
 * clock and hides the HUD before the report card opens.
 */
#include "game/run/questionmanager.h"

#include <algorithm>

#include "game/Game.h"
#include "game/run/rankmanager.h"

namespace nog {

// Rank 1 gives 30 and rank 0 gives 29; rank 5 would give 34 and is capped at 30.
void QuestionManager::init() {
  current_ = 1;
  // rank - 1 + 30 would ask for questions that do not exist above rank 1.
  last_ = std::min(kSceneCount, game_.rankmanager->getCurrentRankNumber() - 1 + kSceneCount);
}

void QuestionManager::goToCurrent() {
  if (current_ <= last_) {
    if (current_ < 1) {
      game_.log().log("question " + std::to_string(current_) + " has no scene");
      return;
    }
    game_.gotoScene(sceneName(current_));
    return;
  }
  game_.stopMainTimer();
  game_.hideHUD();
  game_.gotoScene("gamecomplete");
}

void QuestionManager::gotoNextQuestion() {
  current_ += 1;
  goToCurrent();
}

void QuestionManager::gotoPreviousQuestion(int count) {
  current_ -= count;
  goToCurrent();
}

void QuestionManager::startAt(int n) {
  current_ = std::clamp(n, 1, last_);
  goToCurrent();
}

void QuestionManager::reloadCurrentQuestion() {
  game_.gotoScene(sceneName(current_));
}

}  // namespace nog
