#pragma once
// A whole game on fakes, for tests: virtual clock, recording services, a fresh data directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/fake/NullWebView.h"
#include "engine/fake/RecordingAnalytics.h"
#include "engine/fake/RecordingAudio.h"
#include "engine/fake/RecordingPush.h"
#include "engine/fake/RecordingSystem.h"
#include "engine/fake/ScriptedHttp.h"
#include "engine/fake/VirtualClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/SdlImageProbe.h"
#include "engine/sdl/TtfFonts.h"
#include "engine/services/GameNetwork.h"
#include "game/Game.h"

#include "engine/fake/RecordingGameNetwork.h"

namespace nog::test {

using TestNetwork = eng::RecordingGameNetwork;

/// A fresh temporary directory, removed with the object.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "nogtest-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

struct TestGameOptions {
  std::string platform = "Linux";
  int screenW = 960, screenH = 640;
  int64_t wallClock = 1700000000;
  std::function<void(BuildOptions&)> configure;
  /// Keep the data directory of an earlier TestGame (a second launch).
  std::optional<std::filesystem::path> dataDir;
};

/// A Game built on fakes. Start-up has run (the change to the sound choice has begun); nothing
/// has been drawn. `frame()` runs one frame of 1000/60 virtual ms.
class TestGame {
 public:
  explicit TestGame(TestGameOptions o = {})
      : clock(o.wallClock),
        log(clock),
        fonts(log, NOG_SOURCE_DIR "/assets"),
        rt(clock, log, fonts, NOG_SOURCE_DIR "/assets"),
        http(log),
        system(log) {
    log.setQuiet(true);
    rt.addPoller([this] { http.poll(); });
    rt.display.setScreen(o.screenW, o.screenH);
    system.setPlatformName(o.platform);
    system.setTemporaryDir(dir.path.string());
    system.setDocumentsDir(dir.path.string());
    BuildOptions b = BuildOptions::fromBuild();
    if (o.configure) o.configure(b);
    std::string data = o.dataDir ? o.dataDir->string() : (dir.path / "data").string();
    game = std::make_unique<Game>(rt, Services{audio, http, system, web, analytics, push, network, images}, b,
                                  Environment{data, NOG_SOURCE_DIR "/assets", o.platform});
  }
  ~TestGame() { game.reset(); }

  Game& g() { return *game; }
  void frame() {
    clock.advance(eng::Runtime::kFrameMs);
    rt.step();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  /// Runs frames until at least `ms` virtual milliseconds have passed.
  void advance(double ms) {
    double until = clock.millis() + ms;
    while (clock.millis() < until) frame();
  }
  /// Lets a running scene change end.
  void settleScene() { advance(400); }
  /// Registers an empty scene `name` (inserting the HUD, as scenes do) unless the game has one.
  void addStandInScene(const std::string& name);
  /// Starts a run as the game-mode scene does and shows question `n`. A start option's run, for
  /// development: its results are not stored.
  void startRun(int n = 1, bool mirror = false);
  /// Starts a run at Question 1 as a player does from the game-mode scene (its results are
  /// stored) and shows it.
  void beginRun(bool mirror = false);

  void press(double x, double y) { rt.touch.send(eng::Phase::Press, {x, y}); }
  void release(double x, double y) { rt.touch.send(eng::Phase::Release, {x, y}); }
  /// Press, a frame, release at canvas point (x, y).
  void tap(double x, double y) {
    press(x, y);
    frame();
    release(x, y);
    frame();
  }
  /// Taps the centre of the top-most visible text `s`; fails the test when there is none.
  bool tapText(const std::string& s);
  /// The top-most visible text object showing `s`, if any.
  std::shared_ptr<eng::Text> findText(const std::string& s);
  /// The top-most visible image loaded from `file`, if any.
  std::shared_ptr<eng::Image> findImage(const std::string& file);
  /// Details of the events of one kind.
  std::vector<std::string> events(const std::string& kind) const { return log.eventsOf(kind); }

  TempDir dir;
  eng::VirtualClock clock;
  eng::EventLog log;
  eng::TtfFonts fonts;
  eng::Runtime rt;
  eng::RecordingAudio audio;
  eng::ScriptedHttp http;
  eng::RecordingSystem system;
  eng::NullWebView web;
  eng::RecordingAnalytics analytics;
  eng::RecordingPush push;
  TestNetwork network;
  eng::SdlImageProbe images;  // real decoding of the small pictures tests write
  std::unique_ptr<Game> game;
};

}  // namespace nog::test
