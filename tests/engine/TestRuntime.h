#pragma once
#include <memory>

#include "engine/core/EventLog.h"
#include "engine/fake/VirtualClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/TtfFonts.h"

namespace eng::test {

/// A runtime on a virtual clock, without a renderer, driven frame by frame.
struct TestRuntime {
  VirtualClock clock;
  EventLog log{clock};
  TtfFonts fonts{quiet(log), NOG_SOURCE_DIR "/assets"};
  Runtime rt{clock, log, fonts, NOG_SOURCE_DIR "/assets"};

  TestRuntime() {
    rt.display.setCanvas(480, 320);
    rt.display.stage().insert(rt.scenes.view());
  }

  /// One frame: the clock moves 1000/60 ms, then the runtime steps.
  void frame() {
    clock.advance(Runtime::kFrameMs);
    rt.step();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  /// Frames until at least `ms` have passed.
  void advance(double ms) {
    double end = clock.millis() + ms;
    while (clock.millis() < end - 1e-9) frame();
  }
  /// A press and a release one frame later at canvas point (x, y).
  void tap(double x, double y) {
    rt.touch.send(Phase::Press, {x, y});
    frame();
    rt.touch.send(Phase::Release, {x, y});
  }
  Group& stage() { return rt.display.stage(); }

 private:
  static EventLog& quiet(EventLog& l) {
    l.setQuiet(true);
    return l;
  }
};

}  // namespace eng::test
