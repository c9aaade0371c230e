#include "game/run/QuestionSequence.h"
#include "game/run/Run.h"

#include <algorithm>

#include "game/Game.h"
#include "game/run/Ranks.h"

namespace nog {

void QuestionSequence::init() {
  current_ = 1;
  // rank - 1 + 30 would ask for questions that do not exist above rank 1.
  last_ = std::min(kSceneCount, game_.rankmanager->getCurrentRankNumber() - 1 + kSceneCount);
}

bool QuestionSequence::goTo(int n) {
  if (n < 1) {
    game_.log().log("question " + std::to_string(n) + " has no scene; staying on question " +
                    std::to_string(current_));
    return false;
  }
  if (n <= last_) {
    if (!game_.gotoScene(sceneName(n))) return false;
    current_ = n;
    prepareQuestion(n + 1);
    return true;
  }
  // The clock stops and the HUD hides only for a change that will be accepted, so that a refused
  // one leaves the run going.
  if (!game_.rt.scenes.accepts("gamecomplete")) {
    game_.log().log("the report card cannot be shown now; staying on question " + std::to_string(current_));
    return false;
  }
  game_.run->endRun();
  if (!game_.gotoScene("gamecomplete")) return false;
  current_ = n;
  return true;
}

bool QuestionSequence::gotoNextQuestion() {
  return goTo(current_ + 1);
}

bool QuestionSequence::gotoPreviousQuestion(int count) {
  return goTo(current_ - count);
}

bool QuestionSequence::startAt(int n) {
  return goTo(std::clamp(n, 1, last_));
}

void QuestionSequence::prepareQuestion(int n) {
  if (n < 1 || n > last_ || static_cast<size_t>(n) > questions_.size()) return;
  for (const char* file : questions_[static_cast<size_t>(n) - 1].openingPictures)
    game_.display().prepareImage(file);
}

bool QuestionSequence::reloadCurrentQuestion() {
  return goTo(current_);
}

}  // namespace nog
