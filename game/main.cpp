// The program: picks the implementations (window or headless, real or recording services),
// builds the game on them and runs the frame loop.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "BuildConfig.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Options.h"
#include "engine/core/ProcessStart.h"
#include "engine/fake/RecordingAudio.h"
#include "engine/fake/ScriptRecorder.h"
#include "engine/fake/WavLength.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/CurlHttp.h"
#include "engine/sdl/DesktopAnalytics.h"
#include "engine/sdl/DesktopGameNetwork.h"
#include "engine/sdl/DesktopHost.h"
#include "engine/sdl/DesktopLifecycle.h"
#include "engine/sdl/DesktopPush.h"
#include "engine/sdl/DesktopSystem.h"
#include "engine/sdl/DesktopWebView.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/SdlImageProbe.h"
#include "engine/sdl/TtfFonts.h"
#include "game/AssetRoot.h"
#include "game/Game.h"
#include "game/GameOptions.h"
#include "game/StartOptions.h"
#include "game/run/Run.h"
#include "game/services/GameNetworkSession.h"
#include "game/store/Settings.h"

namespace {

/// Frames that --stats leaves out: start-up and the first scene's pictures loading, half a second.
constexpr size_t kStatsWarmUp = 30;

/// The binary's own folder (from the system, not from argv[0], which may be a bare name found
/// through PATH); empty when the system cannot tell.
std::string exeDir() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string dir = base;
  SDL_free(base);
  return dir;
}

}  // namespace

int main(int argc, char** argv) {
  eng::prepareProcess();
  const nog::LaunchOptions launch = nog::parseLaunchOptions(argc, argv, std::getenv);
  if (!launch.ok()) {
    std::fprintf(stderr, "%s\n%s", launch.error.c_str(), nog::launchUsage(argv[0]).c_str());
    return 2;
  }
  const eng::Options& opt = launch.engine;
  const nog::GameOptions& gameOpt = launch.game;
  if (opt.help) {
    std::printf("%s", nog::launchUsage(argv[0]).c_str());
    return 0;
  }
  if (opt.version) {
    std::printf("The Noggintrap Halloween %s\n", nog::build::version);
    return 0;
  }
  if (opt.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (opt.monkeySeed && !opt.headless) {
    std::fprintf(stderr, "--monkey plays headless only; add --headless\n");
    return 2;
  }

  // A script is read and parsed before anything starts, so that one that cannot run counts no
  // launch and sends no request.
  eng::Script script;
  if (!opt.script.empty() && opt.script != "-") {
    script = eng::Script::load(opt.script);
    if (!script.ok()) {
      std::fprintf(stderr, "%s\n", script.error.c_str());
      return 2;
    }
  }
  if (opt.monkeySeed)
    script.commands.push_back(
        {.op = eng::ScriptCommand::Op::Monkey,
         .line = static_cast<int>(script.commands.size()) + 1,
         .ms = static_cast<double>(opt.monkeyEvents),
         .number = static_cast<long long>(*opt.monkeySeed),
         .source = "--monkey " + std::to_string(*opt.monkeySeed) + ":" + std::to_string(opt.monkeyEvents)});

  // The window names itself after the desktop entry, so that desktops match the two.
  setenv("SDL_VIDEO_X11_WMCLASS", nog::build::appId, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", nog::build::appId, 0);
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "SDL failed to start: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

  nog::AssetRoot found = nog::findAssetRoot({gameOpt.assets, gameOpt.assetDir, exeDir()});
  for (const std::string& note : found.notes) std::fprintf(stderr, "%s\n", note.c_str());
  if (found.dir.empty()) {
    std::fprintf(stderr, "%s\n", found.error.c_str());
    SDL_Quit();
    return 1;
  }
  const std::string assets = found.dir;
  std::string dataDir = opt.dataDir.empty() ? eng::Options::defaultDataDir("noggintrap") : opt.dataDir;
  std::string tempDir = (std::filesystem::path(dataDir) / "tmp").string();

  // Made first and destroyed last: the host's clock is the program's, and what it draws into
  // outlives every texture the display tree holds.
  eng::DesktopHost desktop = eng::openDesktopHost(opt, "The Noggintrap Halloween");
  if (!desktop.host) {
    SDL_Quit();
    return 1;
  }
  if (desktop.window) desktop.window->setIcon((std::filesystem::path(assets) / "AppIcon.png").string());
  std::unique_ptr<eng::Host>& host = desktop.host;
  eng::HeadlessHost* headless = desktop.headless;
  eng::Window* window = desktop.window;
  const eng::Clock& clock = host->clock();

  int exitCode = 0;
  {
    eng::EventLog log(clock);
    // Events go to the console and the events file; nothing here reads them back from memory.
    log.setKeep(false);
    if (!opt.events.empty() && !log.openFile(opt.events)) {
      std::fprintf(stderr, "cannot write the events file %s (%s)\n", opt.events.c_str(),
                   log.fileFault().c_str());
      return 2;
    }
    // So is a recording (before the game counts the launch); it is written as the session goes.
    eng::FileWriter recording;
    if (!opt.record.empty() && !recording.open(opt.record, eng::FileWriter::Mode::AsItGoes)) {
      std::fprintf(stderr, "cannot write the recording %s (%s)\n", opt.record.c_str(),
                   recording.error().c_str());
      return 2;
    }

    eng::TtfFonts fonts(log, assets);
    eng::Runtime rt(clock, log, fonts, assets);
    // The game draws while it builds (text measures, the first scene): the renderer is there first.
    rt.display.setRenderer(headless ? headless->renderer() : window->renderer());

    std::string platform = nog::gamePlatformName(opt.platform);
    std::unique_ptr<eng::Audio> audio;
    if (opt.headless) {
      auto recording = std::make_unique<eng::RecordingAudio>(
          log, [](const std::string& p) { return std::filesystem::is_regular_file(p); });
      recording->setPlayback(clock, eng::wavLengthMs);
      recording->setKeepCalls(false);
      audio = std::move(recording);
    } else
      audio = std::make_unique<eng::MixerAudio>(log);
    eng::CurlHttp http(log, {.userAgent = "Noggintrap"});
    rt.addPoller([&http] { http.poll(); });
    eng::DesktopSystem system(log, dataDir, tempDir, platform);
    // Scripted runs never launch a browser: they record what they would open.
    system.setOpensExternally(!opt.headless && !gameOpt.noExternalOpen);
    eng::DesktopWebView webView(rt, system);
    eng::DesktopAnalytics analytics(log, clock, dataDir);
    eng::DesktopPush push(log);
    eng::DesktopGameNetwork network(log);
    // Headless runs decode at once, so that they repeat exactly; the window decodes aside.
    eng::SdlImageProbe images(!opt.headless);
    rt.addPoller([&images] { images.poll(); });

    // The wall clock when the clock read 0, as a replay's --wall-clock must give it (it seeds the
    // random numbers at start-up).
    const int64_t wallAtStart = clock.wallSeconds() - static_cast<int64_t>(clock.millis() / 1000);
    nog::BuildOptions build = nog::BuildOptions::fromBuild();
    if (!gameOpt.promoServer.empty()) build.promoServer = gameOpt.promoServer;
    // A start scene that does not exist ends the launch before anything runs or is stored (the
    // launch is not counted), naming the scenes that do.
    std::string startFault;
    nog::Environment env{dataDir, assets, platform};
    nog::guardStartScene(env, gameOpt, startFault);
    nog::Game game(rt, nog::Services{*audio, http, system, webView, analytics, push, network, images}, build,
                   env);
    if (startFault.empty()) {
      nog::applyStartOptions(game, gameOpt);
    } else {
      std::fprintf(stderr, "%s\n", startFault.c_str());
      exitCode = 2;
    }

    std::unique_ptr<eng::ScriptRecorder> recorder;
    if (!opt.record.empty()) {
      // A replay plays the effects as this launch does, also when the store turned them gentle.
      std::string replay = nog::replayArguments(launch);
      if (game.reduceFlashing() && !gameOpt.reduceFlashing)
        replay += (replay.empty() ? "" : " ") + std::string("--reduce-flashing");
      recorder = std::make_unique<eng::ScriptRecorder>(std::move(recording), log, wallAtStart, opt.screenW,
                                                       opt.screenH, 0.0, replay);
    }

    rt.input.setObserver(recorder.get());

    if (!startFault.empty()) {
      // Nothing to run.
    } else if (headless) {
      eng::ScriptHooks hooks;
      hooks.lives = [&game]() -> std::optional<int> { return game.run->getLives(); };
      hooks.time = [&game]() -> std::optional<int> { return game.run->getTime(); };
      hooks.dumpFields = [&game] {
        return eng::DumpFields{{"lives", static_cast<double>(game.run->getLives())},
                               {"time", static_cast<double>(game.run->getTime())}};
      };
      hooks.outstanding = [&http] { return static_cast<int>(http.outstanding()); };
      hooks.lifecycle = [&game](bool suspend) {
        game.gnmanager->onLifecycle(suspend ? eng::Lifecycle::Suspend : eng::Lifecycle::Resume);
      };
      hooks.monkeyCheck = [&game]() -> std::string {
        const int most = game.config.testingMode ? 1000 : 5;
        if (game.run->getLives() < 0 || game.run->getLives() > most)
          return "lives are " + std::to_string(game.run->getLives());
        if (game.run->getTime() < 0) return "the run time is " + std::to_string(game.run->getTime()) + " s";
        return {};
      };
      headless->setHooks(std::move(hooks));
      headless->start(rt);
      // Commands from a controller on standard input are answered one by one; the controller
      // judges the answers, so they do not decide the exit code, unless the input cannot be a
      // script at all (a line too long).
      const bool interactive = opt.script == "-";
      eng::ScriptResult r = headless->play(script, interactive ? &std::cin : nullptr, &std::cout);
      if (r.refused) {
        std::fprintf(stderr, "--script -: %s\n", r.message.c_str());
        exitCode = 2;
      }
      if (!interactive && !r.ok) {
        std::fprintf(stderr, "%s: %s\n", opt.script.empty() ? "--monkey" : opt.script.c_str(),
                     r.message.c_str());
        exitCode = 1;
      }
      if (!interactive && opt.monkeySeed) {
        std::string verdict = game.settings->integrityCheck();
        if (verdict != "ok") {
          std::fprintf(stderr, "--monkey: the settings store fails its integrity check: %s\n",
                       verdict.c_str());
          exitCode = 1;
        }
      }
      headless->stop();
    } else {
      eng::DesktopLifecycle lifecycle(log);
      lifecycle.addListener([&game](eng::Lifecycle e) { game.gnmanager->onLifecycle(e); });
      window->setLifecycle(&lifecycle);
      eng::runFrames(*window, rt);
      window->setLifecycle(nullptr);
    }
    if (opt.stats && startFault.empty()) std::printf("%s\n", host->stats().line(kStatsWarmUp).c_str());
  }
  host.reset();
  IMG_Quit();
  SDL_Quit();
  return exitCode;
}
