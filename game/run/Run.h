#pragma once
#include "engine/anim/FrameListeners.h"
#include "engine/core/Handle.h"
#include "engine/display/Group.h"

namespace nog {

class Game;

/// What shows a run to the player (the HUD). The run reports every change; the view decides
/// nothing.
class RunView {
 public:
  virtual ~RunView() = default;
  virtual void showTime(int seconds) = 0;
  virtual void showLives(int lives) = 0;
  /// A life was lost and lives remain.
  virtual void showLifeLost() = 0;
  virtual void showHUD() = 0;
  virtual void hideHUD() = 0;
};

/// The run and its rules: lives, the run clock, the second chance and game over, and the stored
/// best times. One for the whole process, reached as `game.run`; each run begins on it anew.
class Run {
 public:
  /// The run clock starts stopped, its reference time now.
  explicit Run(Game& game);
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  /// The view the run reports to; unset, nothing is shown.
  void setView(RunView* view) { view_ = view; }

  /// What every start of a run at Question 1 does before the change to it: sets wantsMirrorMode,
  /// resets the run state and the HUD texts, starts the run clock, shows the HUD. The run's
  /// results will be stored.
  void beginRun(bool mirror);
  /// Starts a run the way the game-mode scene does (sequence from the start, beginRun) but at
  /// question `question`, skipping the menus. For development and tests: its results are shown
  /// and not stored.
  void startRunAt(int question, bool mirror);
  /// The last question was answered: the clock stops and the HUD hides before the report card.
  void endRun();

  /// Takes `lives` lives. With none left the clock stops and the second chance opens (in the
  /// simulator it is declined at once); a Yes gives 5 lives and the current question again, a No
  /// ends the run on the game-over scene. With no life left already, nothing happens: a press
  /// that reaches the scene past the overlay takes nothing more.
  void loseLife(int lives);
  int getLives() const { return lives_; }
  int getTime() const { return time_; }

  void startMainTimer();
  void stopMainTimer();
  bool isClockRunning() const { return static_cast<bool>(tick_); }
  /// A fresh run's state, shown: resetData, then the time and lives texts.
  void resetGameComponents();

  void updateTime(int seconds) { time_ += seconds; }
  void updateLives(int delta) { lives_ += delta; }
  /// Second chance: 5 lives, the time unchanged.
  void useRevive() { lives_ = 5; }
  /// A fresh run: 5 lives (1000 in testing mode), time 0, the random generator seeded again.
  void resetData();

  /// The stored best times in seconds; 0 means none yet.
  int getBestTime();
  int getBestTimeMirror();
  /// Store `seconds` as the best time, unless the stored one is as good or better.
  void setBestTime(int seconds);
  void setBestTimeMirror(int seconds);

  /// Whether the run's results are stored (best times, medals, the F medal) and reported to the
  /// game network: only for a run begun at Question 1 the way a player begins one. A run begun
  /// part-way or a result scene opened straight away (start options for development and tests)
  /// shows its results and stores nothing. False until a run begins; a reset keeps it, since the
  /// game-over scene comes after the reset.
  bool keepsRecords() const { return keepsRecords_; }
  void setKeepsRecords(bool keeps) { keepsRecords_ = keeps; }

 private:
  void tick();
  void onSecondChance(bool yes);

  Game& game_;
  RunView* view_ = nullptr;
  int time_ = 0;
  int lives_ = 5;
  bool keepsRecords_ = false;
  eng::FrameHandle tick_;
  double referenceMs_ = 0;
  eng::Handle<eng::Group> secondChance_;
};

}  // namespace nog
