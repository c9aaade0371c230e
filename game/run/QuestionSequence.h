#pragma once
#include <array>
#include <span>
#include <string>

#include "engine/display/Group.h"

namespace nog {

class Game;

/// One built question: its number (its scene is "Question<number>"), its constructor and its
/// answer-sheet explanation.
struct QuestionEntry {
  int number;
  eng::GroupPtr (*create)(Game& g);
  const char* (*explanation)();
  /// The pictures its scene shows as it opens, besides the background.
  std::span<const char* const> openingPictures = {};
};

/// Walks through the question scenes and ends the test after the last one.
class QuestionSequence {
 public:
  static constexpr int kSceneCount = 30;
  explicit QuestionSequence(Game& game) : game_(game) {}

  /// Question 1; the last question from the player's rank (never above the scenes that exist).
  void init();
  std::string getFirstQuestion() const { return sceneName(1); }
  /// One question on, or the report card after the last. The current question moves only when
  /// the scene change is accepted: one refused (another change still runs, no such scene) leaves
  /// it, the run clock and the HUD as they were, so two right answers in one frame go one on.
  /// Returns whether the change began.
  bool gotoNextQuestion();
  /// `count` questions back, then as gotoNextQuestion.
  bool gotoPreviousQuestion(int count = 1);
  int getCurrentQuestionNumber() const { return current_; }
  int getLastQuestionNumber() const { return last_; }
  /// Jumps to question n (clamped to the questions that exist) and shows it: for starting a run
  /// part-way through, in development and tests.
  bool startAt(int n);
  /// Starts loading the pictures question n opens with (nothing for a number without a
  /// question), so that the change to it does not decode them. Each question shown does so for
  /// the one after it.
  void prepareQuestion(int n);
  /// The current question's scene again, built anew (false when the change was refused).
  bool reloadCurrentQuestion();
  /// The questions of the game, in order from 1 (the table of game/questions, handed over when
  /// the scenes are registered). Empty before.
  void setQuestions(std::span<const QuestionEntry> questions) { questions_ = questions; }
  std::span<const QuestionEntry> questions() const { return questions_; }
  /// "QuestionN".
  static std::string sceneName(int n) { return "Question" + std::to_string(n); }

 private:
  /// Changes to question n's scene, or to the report card past the last question; `current_`
  /// becomes n only when the change was accepted.
  bool goTo(int n);
  Game& game_;
  int current_ = 1;
  int last_ = kSceneCount;
  std::span<const QuestionEntry> questions_;
};

}  // namespace nog
