/*
 * Runs a game without a display by tying a virtual clock, an offscreen renderer and a script
 * runner together. start() must come before frame() has any effect and before play() is called,
 * since it creates the runner both work through and hands it the quit time set so far.
 */
#include "engine/fake/HeadlessHost.h"

#include "engine/runtime/Runtime.h"

namespace eng {

HeadlessHost::HeadlessHost(int64_t wallStartSeconds, std::unique_ptr<Renderer> offscreen)
    : clock_(wallStartSeconds), renderer_(std::move(offscreen)) {}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::start(Runtime& rt) {
  rt.display.setRenderer(renderer_.get());
  hooks_.realClock = &realClock_;
  runner_ = std::make_unique<ScriptRunner>(rt, clock_, hooks_);
  runner_->setQuitAfter(quitAfterMs_);
  runner_->setDrawEachFrame(keepStats_);
  runner_->setKeepFrameTimes(keepStats_);
}

bool HeadlessHost::frame() {
  // The tolerance absorbs rounding in the clock: with a quit time of 1000, a clock at 999.9995
  // counts as there instead of running one frame more.
  if (!runner_ || (quitAfterMs_ > 0 && clock_.millis() >= quitAfterMs_ - 1e-3)) return false;
  runner_->frame();
  return true;
}

void HeadlessHost::stop() {
  if (!runner_) return;
  // Headless, a frame's work is the whole frame: nothing waits for a display.
  stats_.frameMs = runner_->frameTimes();
  stats_.workMs = runner_->frameTimes();
}

ScriptResult HeadlessHost::play(const Script& script, std::istream* in, std::ostream* out) {
  if (in && out) return runner_->runInteractive(*in, *out);
  if (!script.commands.empty() || !script.ok()) return runner_->run(script);
  if (quitAfterMs_ > 0) runner_->runUntil(quitAfterMs_);
  return {};
}

}  // namespace eng
