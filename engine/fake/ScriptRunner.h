#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/fake/Script.h"
#include "engine/fake/TreeDump.h"

namespace eng {

class Clock;
class Runtime;
class VirtualClock;

/// True when a script may see and touch `obj`: it is in a tree (Stage or system layer), its
/// effective alpha is above 0 (own alpha, every ancestor's alpha and isVisible), the centre of its
/// screen bounds lies inside the visible bounds of the screen, and no ancestor group's clip
/// rectangle cuts that centre away.
bool visibleToScript(const DisplayObject& obj);

/// What the game plugs into a ScriptRunner. Every member may be left empty.
struct ScriptHooks {
  /// The run's lives and seconds; nullopt while the game has no run state.
  std::function<std::optional<int>()> lives, time;
  /// Network requests still waiting for an answer (`settle`).
  std::function<int()> outstanding;
  /// A real clock: `settle` waits in real time, paced one frame per frame period, and frame
  /// times are measured with it. Without one, `settle` waits at most MS of virtual time.
  const Clock* realClock = nullptr;
  /// Top-level fields the application adds to every `dump` (its run state, say).
  std::function<DumpFields()> dumpFields;
  /// Called after every frame (statistics, quitting conditions...).
  std::function<void()> afterFrame;
  /// Delivers a life-cycle event (`lifecycle`): true = suspend, false = resume.
  std::function<void(bool suspend)> lifecycle;
  /// The application's own rules that `monkey` checks after each of its events: a broken one in
  /// words, or empty.
  std::function<std::string()> monkeyCheck;
};

/// How a script run ended.
struct ScriptResult {
  bool ok = true;
  int line = 0;         ///< script line of the first failure; 0 when ok
  std::string message;  ///< "script line N: ..." of the first failure
  int failures = 0;     ///< failed commands, expectations included
  bool quit = false;    ///< ended early by setQuitAfter
  bool refused =
      false;  ///< runInteractive: the input cannot be a script (a line too long); it was not read on
};

/// Runs a parsed script against a runtime on a virtual clock. A frame is: the clock moves
/// Runtime::kFrameMs, then rt.step(). Nothing is drawn unless a command asks for pixels
/// (`screenshot` renders through the display's renderer, which the caller sets).
///
/// A failed `expect` is logged with its line and the script goes on; any other failing command
/// (a target that is not on screen, an alert without that button, a file that cannot be written)
/// is logged and ends the run. The result names the first failure.
class ScriptRunner {
 public:
  using Hooks = ScriptHooks;
  using Result = ScriptResult;

  ScriptRunner(Runtime& rt, VirtualClock& clock, Hooks hooks = {});
  ~ScriptRunner();

  /// Ends the run, successfully, once the clock reaches `ms` (<= 0: never).
  void setQuitAfter(double ms) { quitAfterMs_ = ms; }
  /// Draws every frame (offscreen) instead of only when a command asks for pixels, so that the
  /// frame times measure what a frame in the window costs.
  void setDrawEachFrame(bool on) { drawEachFrame_ = on; }
  /// Keeps frameTimes() (off by default, so that a long session does not grow by every frame).
  void setKeepFrameTimes(bool keep) { keepFrameTimes_ = keep; }
  /// Real-time duration of each frame's update (and draw, when one was asked for), while kept.
  const std::vector<double>& frameTimes() const { return frameTimes_; }
  /// The longest frame in real time since the last resetSlowestFrame() (0 without a real clock).
  double slowestFrameMs() const { return slowestFrameMs_; }
  void resetSlowestFrame() { slowestFrameMs_ = 0; }
  /// One line on how the last `monkey` command played (events, scenes reached, failure).
  const std::string& monkeyReport() const { return monkeyReport_; }

  Result run(const Script& script);
  /// Runs commands as they arrive on `in`, one a line, and answers each line on `out` once it
  /// has run: "ok", or "fail <why>" (a line that does not parse, a failed command or
  /// expectation). Blank and comment lines answer "ok". Ends at the end of `in`, on a line
  /// "quit", or at the quit time. A controller can so read `dump`s before choosing what to do.
  /// A line longer than Script::kLongestLine ends it at once, `refused` set and the line
  /// answered "fail ...": no more of it is read (endless input, /dev/zero, holds no memory).
  Result runInteractive(std::istream& in, std::ostream& out);
  /// Runs frames until the clock reaches `ms` (or the quit time).
  void runUntil(double ms);
  /// One frame.
  void frame();

  /// Screen (canvas) point of a target, or nullopt with `why` set when no visible object fits.
  std::optional<Point> locate(const ScriptTarget& target, std::string* why = nullptr) const;
  /// The top-most object a script can see that is a text bearing `s` / an image loaded from `file`.
  std::shared_ptr<DisplayObject> findText(const std::string& s) const;
  std::shared_ptr<DisplayObject> findImage(const std::string& file) const;

 private:
  bool execute(const ScriptCommand& c, std::string& error, bool& isExpectation);
  void touch(Phase phase, Point p, int clicks = 1, TouchFrom from = {});
  bool quitDue() const;
  void settle(const ScriptCommand& c);

  Runtime& rt_;
  VirtualClock& clock_;
  Hooks hooks_;
  double quitAfterMs_ = 0;
  bool drawEachFrame_ = false;
  bool keepFrameTimes_ = false;
  std::vector<double> frameTimes_;
  double slowestFrameMs_ = 0;
  std::string monkeyReport_;
};

}  // namespace eng
