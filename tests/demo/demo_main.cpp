// The demo app: the runtime and its driver without the game, for end-to-end tests of the driver.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <memory>

#include "DemoScene.h"
#include "engine/core/Options.h"
#include "engine/fake/ScriptRecorder.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/DesktopHost.h"
#include "engine/sdl/TtfFonts.h"

// Runs the driver demo from the command line, returning 0 on success, 1 when SDL, the host or a
// script's play fails, and 2 for bad options or a script that is not ok. Options are settled
// before SDL starts, so help and version need no display. The host is made first and reset last;
// log, fonts, runtime, scene and recorder live in an inner block between the two, so they are
// destroyed while the host and its clock still exist. A headless host plays a script, any other
// runs the frame loop.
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
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "SDL failed to start: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  const std::string assets = NOG_SOURCE_DIR "/assets";

  // The host outlives the runtime: the display hands its textures back when it goes.
  eng::DesktopHost desktop = eng::openDesktopHost(opt, "Driver demo");
  if (!desktop.host) {
    SDL_Quit();
    return 1;
  }
  std::unique_ptr<eng::Host>& host = desktop.host;
  eng::HeadlessHost* headless = desktop.headless;
  const eng::Clock& clock = host->clock();

  int exitCode = 0;
  {
    eng::EventLog log(clock);
    if (!opt.events.empty() && !log.openFile(opt.events))
      log.log("cannot write the events file " + opt.events + " (" + log.fileFault() + ")");
    eng::TtfFonts fonts(log, assets);
    fonts.alias("Action Man", "Action_Man_Bold.ttf");
    eng::Runtime rt(clock, log, fonts, assets);
    rt.display.setCanvas(480, 320);

    eng::demo::DemoScene demo(rt);
    demo.install();
    rt.scenes.gotoScene("first");

    std::unique_ptr<eng::ScriptRecorder> recorder;
    if (!opt.record.empty()) {
      // The wall time at which the clock read zero: 1000 s on the wall and 2500 ms on the clock
      // give 1000 - 2 = 998.
      int64_t wallStart = clock.wallSeconds() - static_cast<int64_t>(clock.millis() / 1000);
      eng::FileWriter file(opt.record, eng::FileWriter::Mode::AsItGoes);
      if (!file.isOpen()) log.log("cannot write the recording " + opt.record + " (" + file.error() + ")");
      recorder = std::make_unique<eng::ScriptRecorder>(std::move(file), log, wallStart, opt.screenW,
                                                       opt.screenH, clock.millis());
    }

    rt.input.setObserver(recorder.get());

    if (headless) {
      eng::ScriptHooks hooks;
      hooks.lives = [&demo] { return demo.lives(); };
      hooks.time = [&demo] { return demo.time(); };
      hooks.outstanding = [&demo] { return demo.outstanding(); };
      headless->setHooks(std::move(hooks));
      headless->start(rt);
      eng::Script script;
      if (!opt.script.empty()) script = eng::Script::load(opt.script);
      eng::ScriptResult r = headless->play(script);
      if (!r.ok) {
        std::fprintf(stderr, "%s\n", r.message.c_str());
        // A script that is itself not ok gives 2; a sound one that failed in play gives 1.
        exitCode = script.ok() ? 1 : 2;
      }
      headless->stop();
    } else {
      eng::runFrames(*host, rt);
    }
    if (opt.stats) std::printf("%s\n", host->stats().line().c_str());
    // The recorder is declared after the runtime and dies before it, so the input must let go of
    // it here.
    rt.input.setObserver(nullptr);
  }
  host.reset();
  IMG_Quit();
  SDL_Quit();
  return exitCode;
}
