#pragma once

namespace nog {

class Game;

/// The run's seconds and lives, and access to the stored best times.
class GameTracker {
 public:
  explicit GameTracker(Game& game) : game_(game) {}

  void updateTime(int seconds) { time_ += seconds; }
  void updateLives(int delta) { lives_ += delta; }
  int getLives() const { return lives_; }
  int getTime() const { return time_; }
  /// The stored best times in seconds; 0 means none yet.
  int getBestTime();
  int getBestTimeMirror();
  /// Store `seconds` as the best time, unless the stored one is as good or better.
  void setBestTime(int seconds);
  void setBestTimeMirror(int seconds);
  /// Second chance: 5 lives, the time unchanged.
  void useRevive() { lives_ = 5; }
  /// A fresh run: 5 lives (1000 in testing mode), time 0, the random generator seeded again.
  void resetData();
  /// Whether the run's results are stored (best times, medals, the F medal) and reported to the
  /// game network: only for a run begun at Question 1 the way a player begins one. A run begun
  /// part-way or a result scene opened straight away (start options for development and tests)
  /// shows its results and stores nothing. False until a run begins; a reset keeps it, since the
  /// game-over scene comes after the reset.
  bool keepsRecords() const { return keepsRecords_; }
  void setKeepsRecords(bool keeps) { keepsRecords_ = keeps; }

 private:
  Game& game_;
  int time_ = 0;
  int lives_ = 5;
  bool keepsRecords_ = false;
};

}  // namespace nog
