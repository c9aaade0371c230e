#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>

namespace eng {

class Runtime;
class ScriptRunner;

/// What the application checks while a monkey plays, and how it feeds life-cycle events.
struct MonkeyHooks {
  /// After every event: a broken rule of the application in words, or empty when all holds.
  std::function<std::string()> check;
};

/// How a monkey's play ended.
struct MonkeyResult {
  bool ok = true;
  long long events = 0;          ///< events played (the failing one included)
  long long failedEvent = 0;     ///< 1-based number of the event after which a check failed; 0 when ok
  std::string failure;           ///< what failed
  std::set<std::string> scenes;  ///< every scene shown during the play
};

/// A seeded random player. From its seed it draws a stream of input events by fixed weights and
/// plays each as an ordinary script command through the runner (so a recording of the session
/// replays it exactly), checking the runtime's health after each one. It never stops on a
/// target that is missing: it only aims at what is there.
///
/// Weights (out of 100, when no alert is open): a tap at a random point 18 (one in twenty of the
/// points lies outside the canvas), a tap on a random visible object 26, a press with a few
/// moves and a release 8, a drag 8, a flick 4, a wait of 16 ms to 2 s 12, a shake 4, a tilt 4,
/// text 5 (plain ASCII, a long string, non-Latin letters, emoji or control characters), a key
/// (enter or backspace) 3, a suspend and resume 4, a change of screen size 4. While an alert is
/// open, half of the events choose one of its buttons.
///
/// Checks after every event: no new `error` event; no frame took more than a second of real
/// time; a scene is shown and it is one that exists; timers, tweens, frame and motion listeners
/// and the display tree stay within bounds (what a removed scene leaves running piles up there);
/// and whatever the application's own check says.
class Monkey {
 public:
  static constexpr double kSlowestFrameMs = 1000;
  static constexpr size_t kMostTimers = 2000, kMostTweens = 4000, kMostListeners = 500, kMostObjects = 20000;

  Monkey(Runtime& rt, ScriptRunner& runner, uint64_t seed, MonkeyHooks hooks = {});
  /// Plays `events` events, or fewer when a check fails or the runner's quit time comes.
  MonkeyResult play(long long events);
  /// The next event as a script line, drawn from the seed and the state on screen (played by
  /// play()).
  std::string nextCommand();

 private:
  int below(int n);  ///< 0 .. n - 1
  double between(double lo, double hi);
  bool chance(int percent) { return below(100) < percent; }
  std::string randomPoint();
  std::string randomText();
  /// What makes a touch: nothing (finger 0), " mouse" or " finger N", as a command's last word.
  std::string randomMaker();
  std::string tapOnSomething();
  std::string health(size_t eventsBefore);

  Runtime& rt_;
  ScriptRunner& runner_;
  MonkeyHooks hooks_;
  std::mt19937_64 rng_;
  bool suspended_ = false;
};

}  // namespace eng
