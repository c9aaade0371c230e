#pragma once
#include <array>
#include <string>

namespace nog {

class Game;

/// Walks through the question scenes and ends the test after the last one.
class QuestionManager {
 public:
  static constexpr int kSceneCount = 30;
  explicit QuestionManager(Game& game) : game_(game) {}

  /// Question 1; the last question from the player's rank (never above the scenes that exist).
  void init();
  std::string getFirstQuestion() const { return sceneName(1); }
  /// One question on, or the report card after the last.
  void gotoNextQuestion();
  /// `count` questions back, then as gotoNextQuestion.
  void gotoPreviousQuestion(int count = 1);
  int getCurrentQuestionNumber() const { return current_; }
  int getLastQuestionNumber() const { return last_; }
  /// Jumps to question n (clamped to the questions that exist) and shows it: for starting a run
  /// part-way through, in development and tests.
  void startAt(int n);
  /// The current question's scene again, built anew.
  void reloadCurrentQuestion();
  /// "QuestionN".
  static std::string sceneName(int n) { return "Question" + std::to_string(n); }

 private:
  void goToCurrent();
  Game& game_;
  int current_ = 1;
  int last_ = kSceneCount;
};

}  // namespace nog
