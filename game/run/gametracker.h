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
  void setBestTime(int seconds);
  void setBestTimeMirror(int seconds);
  /// Second chance: 5 lives, the time unchanged.
  void useRevive() { lives_ = 5; }
  /// A fresh run: 5 lives (1000 in testing mode), time 0, the random generator seeded again.
  void resetData();

 private:
  Game& game_;
  int time_ = 0;
  int lives_ = 5;
};

}  // namespace nog
