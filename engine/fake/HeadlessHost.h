#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>

#include "engine/core/RealClock.h"
#include "engine/display/Renderer.h"
#include "engine/fake/ScriptRunner.h"
#include "engine/fake/VirtualClock.h"
#include "engine/runtime/Host.h"

namespace eng {

/// The headless driver's host: a virtual clock that moves one frame (Runtime::kFrameMs) a frame,
/// an offscreen renderer that draws only the frames something asks pixels of (every frame while
/// statistics are kept, so that they measure what a frame in a window costs), and a script
/// runner that plays its input through the runtime's InputFeed.
class HeadlessHost final : public Host {
 public:
  /// `wallStartSeconds`: the virtual wall clock at clock value 0. `offscreen` draws the frames
  /// (owned; null: nothing can draw, ok() is false).
  HeadlessHost(int64_t wallStartSeconds, std::unique_ptr<Renderer> offscreen);
  ~HeadlessHost() override;

  bool ok() const override { return renderer_ != nullptr; }
  const Clock& clock() const override { return clock_; }
  VirtualClock& virtualClock() { return clock_; }
  /// The system's clock: `settle` waits on it, frame times are measured with it.
  const Clock& realClock() const { return realClock_; }
  Renderer* renderer() const { return renderer_.get(); }

  /// What the application plugs into the script runner; before start(). Its realClock is the
  /// host's own.
  void setHooks(ScriptHooks hooks) { hooks_ = std::move(hooks); }
  /// The run ends once the virtual clock reaches `ms` (<= 0, the default: never).
  void setQuitAfter(double ms) { quitAfterMs_ = ms; }

  void start(Runtime& rt) override;
  bool frame() override;
  void stop() override;

  /// The script runner, from start() on.
  ScriptRunner& runner() { return *runner_; }
  /// Plays a run: the commands arriving on `in` (answered on `out`) when both are given, else
  /// `script` when it has commands (or failed to parse), else frames up to the quit time.
  ScriptResult play(const Script& script, std::istream* in = nullptr, std::ostream* out = nullptr);

 private:
  VirtualClock clock_;
  RealClock realClock_;
  std::unique_ptr<Renderer> renderer_;
  ScriptHooks hooks_;
  double quitAfterMs_ = 0;
  std::unique_ptr<ScriptRunner> runner_;
};

}  // namespace eng
