// The browser program: picks the browser's host and services, builds the game on them once the
// page's storage has been read, and hands the frame to the browser's animation frames.
#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BuildConfig.h"
#include "engine/fake/RecordingAudio.h"
#include "engine/fake/TreeDump.h"
#include "engine/fake/VirtualClock.h"
#include "engine/fake/WavLength.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/DesktopAnalytics.h"
#include "engine/sdl/DesktopGameNetwork.h"
#include "engine/sdl/DesktopLifecycle.h"
#include "engine/sdl/DesktopPush.h"
#include "engine/sdl/DesktopWebView.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/SdlImageProbe.h"
#include "engine/sdl/TtfFonts.h"
#include "engine/web/WebDrive.h"
#include "engine/web/WebHost.h"
#include "engine/web/WebHttp.h"
#include "engine/web/WebMotion.h"
#include "engine/web/WebStorage.h"
#include "engine/web/WebSystem.h"
#include "engine/web/WebTextInput.h"
#include "game/Game.h"
#include "game/GameOptions.h"
#include "game/StartOptions.h"
#include "game/run/Run.h"
#include "game/services/GameNetworkSession.h"

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kData = "/data";

/// Everything the page keeps for as long as it is open: the browser's frames call into it after
/// main has returned.
struct WebGame {
  nog::LaunchOptions launch;
  std::unique_ptr<eng::WebHost> host;
  /// The clock everything runs on: the host's, or in a driven test page a virtual one.
  const eng::Clock* clock = nullptr;
  std::unique_ptr<eng::EventLog> log;
  std::unique_ptr<eng::WebStorage> storage;
  std::unique_ptr<eng::TtfFonts> fonts;
  std::unique_ptr<eng::Runtime> rt;
  std::unique_ptr<eng::Audio> audio;
  std::unique_ptr<eng::WebMotion> motion;
  std::unique_ptr<eng::WebTextInput> textInput;
  std::unique_ptr<eng::WebHttp> http;
  std::unique_ptr<eng::WebSystem> system;
  std::unique_ptr<eng::DesktopWebView> webView;
  std::unique_ptr<eng::DesktopAnalytics> analytics;
  std::unique_ptr<eng::DesktopPush> push;
  std::unique_ptr<eng::DesktopGameNetwork> network;
  std::unique_ptr<eng::SdlImageProbe> images;
  std::unique_ptr<eng::DesktopLifecycle> lifecycle;
  std::unique_ptr<nog::Game> game;
#if NOG_WEB_START_OPTIONS
  std::unique_ptr<eng::VirtualClock> virtualClock;
  std::unique_ptr<eng::WebDrive> drive;
#endif
  bool firstFrame = true;
  int packsArrived = 0;

  void begin();
  void frame();
};

#if NOG_WEB_START_OPTIONS
/// The game the tests' dumps read.
WebGame* shown = nullptr;
#endif

void WebGame::begin() {
  const eng::Options& opt = launch.engine;
  const nog::GameOptions& gameOpt = launch.game;
  fonts = std::make_unique<eng::TtfFonts>(*log, kAssets);
  rt = std::make_unique<eng::Runtime>(*clock, *log, *fonts, kAssets);
  rt->display.setRenderer(host->renderer());

  const std::string platform = nog::gamePlatformName(opt.platform);
#if NOG_WEB_START_OPTIONS
  if (virtualClock) {
    // Sounds last as long on the virtual clock as they would play, as in headless runs.
    auto recording = std::make_unique<eng::RecordingAudio>(*log, [](const std::string&) { return true; });
    recording->setPlayback(*clock, eng::wavLengthMs);
    recording->setKeepCalls(false);
    audio = std::move(recording);
  }
#endif
  if (!audio) audio = std::make_unique<eng::MixerAudio>(*log);
  motion = std::make_unique<eng::WebMotion>(*log);
  textInput =
      std::make_unique<eng::WebTextInput>([this](const std::string& font) { return fonts->resolve(font); });
  http = std::make_unique<eng::WebHttp>(*log, eng::HttpLimits{.userAgent = "Noggintrap"});
  rt->addPoller([this] { http->poll(); });
  system = std::make_unique<eng::WebSystem>(*log, kData, "/tmp/noggintrap", platform);
  webView = std::make_unique<eng::DesktopWebView>(*rt, *system);
  analytics = std::make_unique<eng::DesktopAnalytics>(*log, *clock, kData);
  push = std::make_unique<eng::DesktopPush>(*log);
  network = std::make_unique<eng::DesktopGameNetwork>(*log);
  // A page has one thread: pictures are checked as they arrive.
  images = std::make_unique<eng::SdlImageProbe>(false);
  rt->addPoller([this] { images->poll(); });

  nog::BuildOptions build = nog::BuildOptions::fromBuild();
  if (!gameOpt.promoServer.empty()) build.promoServer = gameOpt.promoServer;
  nog::Environment env{kData, kAssets, platform};
  std::string fault;
  nog::guardStartScene(env, gameOpt, fault);
  game = std::make_unique<nog::Game>(
      *rt, nog::Services{*audio, *http, *system, *webView, *analytics, *push, *network, *images}, build, env);
  if (!fault.empty()) {
    // Nothing to run: the page says why and stays as it is.
    log->log(fault);
    return;
  }
  nog::applyStartOptions(*game, gameOpt);

  lifecycle = std::make_unique<eng::DesktopLifecycle>(*log);
  lifecycle->addListener([this](eng::Lifecycle e) { game->gnmanager->onLifecycle(e); });
  host->setLifecycle(lifecycle.get());
  host->start(*rt);
#if NOG_WEB_START_OPTIONS
  shown = this;
  if (virtualClock) {
    eng::ScriptHooks hooks;
    hooks.lives = [this]() -> std::optional<int> { return game->run->getLives(); };
    hooks.time = [this]() -> std::optional<int> { return game->run->getTime(); };
    hooks.dumpFields = [this] {
      return eng::DumpFields{{"lives", static_cast<double>(game->run->getLives())},
                             {"time", static_cast<double>(game->run->getTime())}};
    };
    hooks.lifecycle = [this](bool suspend) {
      game->gnmanager->onLifecycle(suspend ? eng::Lifecycle::Suspend : eng::Lifecycle::Resume);
    };
    drive = std::make_unique<eng::WebDrive>(*rt, *virtualClock, std::move(hooks));
    host->setDriven(true);
  }
#endif
  emscripten_set_main_loop_arg([](void* self) { static_cast<WebGame*>(self)->frame(); }, this, 0, 0);
}

void WebGame::frame() {
#if NOG_WEB_START_OPTIONS
  if (!drive)
#endif
  {
    motion->feed(*rt);
    textInput->feed(*rt);
  }
  // The pictures of a pack that came after the scene was built are drawn from its next frame on.
  const int packs = EM_ASM_INT({ return Module.assetsArrived || 0; });
  if (packs != packsArrived) {
    packsArrived = packs;
    rt->display.assetsArrived();
  }
  host->frame();
  storage->writeThrough();
  if (firstFrame) {
    firstFrame = false;
    // The page shows the canvas and fetches the rest of the assets from here on.
    EM_ASM({
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  }
}

/// The page's address parameters as start options (`?run-from=5&mirror`), in builds for tests;
/// a public build starts as a player's first visit does.
std::vector<std::string> startArguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i]);
#if !NOG_WEB_START_OPTIONS
  args.resize(args.empty() ? 0 : 1);
#endif
  return args;
}

}  // namespace

#if NOG_WEB_START_OPTIONS
/// For the browser tests: the display tree and the run's state as the headless driver's `dump`
/// writes them (a string the caller must not free; "" before the game is up).
extern "C" EMSCRIPTEN_KEEPALIVE const char* nogDump() {
  static std::string text;
  text = shown ? eng::treeDumpJson(*shown->rt, {{"lives", static_cast<double>(shown->game->run->getLives())},
                                                {"time", static_cast<double>(shown->game->run->getTime())}})
               : "";
  return text.c_str();
}

/// For the benchmarks: the frame statistics kept since the last call (with --stats), then
/// forgotten.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nogFrameStats() {
  static std::string text;
  text = shown ? shown->host->stats().line() : "";
  if (shown) shown->host->clearStats();
  return text.c_str();
}

/// For the browser tests of a driven page (the page's nogDriven set before it loads): runs one
/// line of the headless driver's script language and answers "ok" or "fail <why>" (a string
/// the caller must not free).
extern "C" EMSCRIPTEN_KEEPALIVE const char* nogCommand(const char* line) {
  static std::string answer;
  answer = shown && shown->drive ? shown->drive->command(line) : "fail the page is not driven";
  return answer.c_str();
}
#endif

int main(int argc, char** argv) {
  auto* app = new WebGame;
  std::vector<std::string> args = startArguments(argc, argv);
  std::vector<const char*> argp;
  for (const std::string& a : args) argp.push_back(a.c_str());
  app->launch = nog::parseLaunchOptions(static_cast<int>(argp.size()), argp.data(),
                                        [](const char*) { return static_cast<const char*>(nullptr); });
  if (!app->launch.ok()) {
    std::fprintf(stderr, "%s\n", app->launch.error.c_str());
    app->launch = nog::parseLaunchOptions(1, argp.data(),
                                          [](const char*) { return static_cast<const char*>(nullptr); });
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  app->host = std::make_unique<eng::WebHost>(
      app->launch.engine.drawing == eng::WindowDrawing::Gpu ? eng::WebDrawing::Gpu : eng::WebDrawing::Cpu);
  if (!app->host->ok()) {
    std::fprintf(stderr, "the page's canvas cannot be drawn into\n");
    return 1;
  }
  app->host->keepStats(app->launch.engine.stats);
  app->clock = &app->host->clock();
#if NOG_WEB_START_OPTIONS
  if (EM_ASM_INT({ return typeof nogDriven != "undefined" && nogDriven ? 1 : 0; })) {
    app->virtualClock =
        std::make_unique<eng::VirtualClock>(app->launch.engine.wallClock.value_or(1700000000));
    app->clock = app->virtualClock.get();
  }
#endif
  app->log = std::make_unique<eng::EventLog>(*app->clock);
  app->log->setKeep(false);
  // The page's own file system: a test reads the events back from there.
  if (!app->launch.engine.events.empty() && !app->log->openFile(app->launch.engine.events))
    app->log->log("cannot write the events file " + app->launch.engine.events);
  app->storage = std::make_unique<eng::WebStorage>(*app->log, kData);
  app->storage->mount([app] { app->begin(); });
  return 0;
}
