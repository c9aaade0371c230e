// The demo app: the runtime and its driver without the game, for end-to-end tests of the driver.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <memory>

#include "DemoScene.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Options.h"
#include "engine/core/Runtime.h"
#include "engine/fake/ScriptRecorder.h"
#include "engine/fake/ScriptRunner.h"
#include "engine/fake/VirtualClock.h"
#include "engine/sdl/PixmanRenderer.h"
#include "engine/sdl/RealClock.h"
#include "engine/sdl/TtfFonts.h"
#include "engine/sdl/Window.h"

// Returns 0 on success, 1 when SDL, the window or a loaded script's run fails, and 2 for bad
// options or a script that could not be loaded.
int main(int argc, char** argv) {
  eng::Options opt = eng::Options::parse(argc, argv);
  if (!opt.ok()) {
    std::fprintf(stderr, "%s\n", opt.error.c_str());
    return 2;
  }
  if (opt.help) {
    std::printf("%s", eng::Options::usage(argv[0]).c_str());
    return 0;
  }
  if (opt.version) {
    std::printf("noggintrap_demo 1\n");
    return 0;
  }
  // Zero names no subsystem, so a headless run gets past this without a display.
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "SDL failed to start: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  const std::string assets = NOG_SOURCE_DIR "/assets";

  eng::RealClock realClock;
  eng::VirtualClock virtualClock(opt.wallClock.value_or(realClock.wallSeconds()));
  // The cast gives both arms a common type; the two clock classes don't convert to each other.
  const eng::Clock& clock = opt.headless ? static_cast<const eng::Clock&>(virtualClock) : realClock;

  int exitCode = 0;
  {
    // What is declared from here to the end of the block is destroyed before IMG_Quit and
    // SDL_Quit, while the libraries are still up.
    eng::EventLog log(clock);
    if (!opt.events.empty() && !log.openFile(opt.events))
      log.log("cannot write the events file " + opt.events + " (" + log.fileFault() + ")");
    eng::TtfFonts fonts(log, assets);
    fonts.alias("Action Man", "Action_Man_Bold.ttf");
    // The renderer outlives the runtime: the display hands its textures back when it goes.
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::PixmanRenderer> offscreen;
    if (opt.headless) {
      offscreen = eng::PixmanRenderer::offscreen(opt.screenW, opt.screenH);
    } else {
      window = std::make_unique<eng::Window>("Driver demo", opt.screenW, opt.screenH, opt.drawing);
      if (!window->ok()) {
        std::fprintf(stderr, "no window could be opened; try --headless\n");
        return 1;
      }
    }
    eng::Runtime rt(clock, log, fonts, assets);
    rt.display.setCanvas(480, 320);
    rt.display.setRenderer(opt.headless ? static_cast<eng::Renderer*>(offscreen.get()) : window->renderer());

    eng::demo::DemoScene demo(rt);
    // The scene names must be registered before gotoScene can find "first".
    demo.install();
    rt.scenes.gotoScene("first");

    std::unique_ptr<eng::ScriptRecorder> recorder;
    if (!opt.record.empty()) {
      // The wall time at which the clock read zero: wall second 1000 at 2500 ms gives 1000 - 2 =
      // 998.
      int64_t wallStart = clock.wallSeconds() - static_cast<int64_t>(clock.millis() / 1000);
      recorder = std::make_unique<eng::ScriptRecorder>(opt.record, wallStart, opt.screenW, opt.screenH,
                                                       clock.millis());
      if (!recorder->ok()) log.log("cannot write the recording " + opt.record);
    }

    // Null when no recording was asked for.
    rt.input.setObserver(recorder.get());

    if (opt.headless) {
      eng::ScriptHooks hooks;
      // The hooks hold `demo` by reference; it is declared before the runner and so outlives it.
      hooks.lives = [&demo] { return demo.lives(); };
      hooks.time = [&demo] { return demo.time(); };
      hooks.outstanding = [&demo] { return demo.outstanding(); };
      hooks.realClock = &realClock;
      eng::ScriptRunner runner(rt, virtualClock, hooks);
      runner.setQuitAfter(opt.quitAfterMs);
      runner.setDrawEachFrame(opt.stats);
      runner.setKeepFrameTimes(opt.stats);
      if (!opt.script.empty()) {
        eng::Script script = eng::Script::load(opt.script);
        eng::ScriptResult r = runner.run(script);
        if (!r.ok) {
          std::fprintf(stderr, "%s\n", r.message.c_str());
          // A script that did not load also ends in a failed result, so script.ok() tells the two
          // cases apart.
          exitCode = script.ok() ? 1 : 2;
        }
      } else if (opt.quitAfterMs > 0) {
        // Without a script the run just lasts the given time; with neither, a headless run ends at
        // once.
        runner.runUntil(opt.quitAfterMs);
      }
      // The one list of frame times stands in for the work times too, whereas a window run keeps
      // two separate lists.
      if (opt.stats)
        std::printf("%s\n", eng::frameStatsLine(runner.frameTimes(), &runner.frameTimes()).c_str());
    } else {
      eng::FrameStats stats;
      window->run(rt, opt.quitAfterMs, &stats, nullptr);
      if (opt.stats) std::printf("%s\n", eng::frameStatsLine(stats.frameMs, &stats.workMs).c_str());
    }
  }
  IMG_Quit();
  SDL_Quit();
  return exitCode;
}
