/*
 * Turns the command line and two environment variables into the game's launch settings, and turns
 * settings back into arguments. Parsing reads the environment first, then registers the engine's
 * and the game's options on one command line whose handlers write straight into the result, and
 * last checks combinations. Problems travel as text, an empty string meaning none. Whether the
 * requested scene exists is a separate question, since it needs the list of scene names.
 */
#include "game/GameOptions.h"

#include <algorithm>
#include <cstring>

#include "engine/core/CommandLine.h"
#include "game/run/QuestionSequence.h"

namespace nog {

// An unset or empty NOG_ASSETS leaves assetDir as it was. Only the exact value "1" sets
// noExternalOpen; "0" or "true" does not.
void GameOptions::readEnvironment(const std::function<const char*(const char*)>& get) {
  if (const char* v = get("NOG_ASSETS"); v && *v) assetDir = v;
  if (const char* v = get("NOG_NO_EXTERNAL_OPEN"); v && std::strcmp(v, "1") == 0) noExternalOpen = true;
}

void GameOptions::addTo(eng::CommandLine& cl) {
  cl.add({"--run-from", "N", "start a run at question N, skipping the menus", [this](const std::string& v) {
            // The handler returns the error text, or an empty string to accept. Bounding n to
            // 1..1000 before the cast keeps the narrowing to int lossless.
            long long n = 0;
            // The upper end depends on the questions built: the sequencer clamps it.
            if (!eng::readWhole(v, n) || n < 1 || n > 1000)
              return "wants a question number, not \"" + v + "\"";
            runFrom = static_cast<int>(n);
            return std::string();
          }});
  cl.flag("--mirror", "with --run-from: a mirror-mode run", mirror);
  cl.text("--scene", "NAME", "open the scene NAME after start-up, skipping the menus", scene);
  cl.text("--promo-server", "URL", "cross-promotion server to ask instead of the configured one",
          promoServer);
  cl.text("--assets", "DIR", "the assets folder, and no other (default: found beside the program)", assets);
  cl.flag("--reduce-flashing",
          "turn on \"Reduce flashing\" and remember it, as the first screen's switch does: no white\n"
          "flash, no full-screen change of brightness more often than three times a second",
          reduceFlashing);
}

std::string GameOptions::check() const {
  if (mirror && !runFrom) return "--mirror goes with --run-from N (see --help)";
  if (runFrom && !scene.empty()) return "--scene and --run-from exclude each other (see --help)";
  return "";
}

// A run's first question takes precedence over `scene`; with neither given, `wanted` is empty and
// there is nothing to fault.
std::string GameOptions::startSceneFault(const std::vector<std::string>& sceneNames) const {
  std::string wanted = runFrom ? QuestionSequence::sceneName(*runFrom) : scene;
  if (wanted.empty() || std::find(sceneNames.begin(), sceneNames.end(), wanted) != sceneNames.end())
    return "";
  std::string out = (runFrom ? "--run-from " + std::to_string(*runFrom) : "--scene " + scene) +
                    ": there is no scene " + wanted + "; the scenes are:";
  for (const std::string& n : sceneNames) out += " " + n;
  return out;
}

LaunchOptions parseLaunchOptions(int argc, const char* const* argv,
                                 const std::function<const char*(const char*)>& getenv) {
  LaunchOptions o;
  o.game.readEnvironment(getenv);
  // The registered handlers point into `o`, so `cl` must not be used after `o` is gone.
  eng::CommandLine cl;
  o.engine.addTo(cl);
  o.game.addTo(cl);
  o.error = cl.parse(argc, argv);
  // Each check runs only while no error is set, so the first problem found is the one reported.
  if (o.ok()) o.error = o.engine.check();
  if (o.ok()) o.error = o.game.check();
  return o;
}

std::string launchUsage(const std::string& program) {
  LaunchOptions o;
  eng::CommandLine cl;
  o.engine.addTo(cl);
  o.game.addTo(cl);
  return cl.usage(program) +
         "environment:\n"
         "  NOG_ASSETS=DIR          the assets folder (default: found beside the program)\n"
         "  NOG_NO_EXTERNAL_OPEN=1  record addresses the game opens, never start a browser\n";
}

// Run from 12 mirrored on the desktop gives "--run-from 12 --mirror". The assets folder and promo
// server are left out.
std::string replayArguments(const LaunchOptions& o) {
  std::string out;
  auto add = [&out](const std::string& word) { out += (out.empty() ? "" : " ") + word; };
  if (o.engine.platform != eng::Platform::Desktop)
    add(std::string("--platform ") + eng::platformName(o.engine.platform));
  if (o.game.runFrom) add("--run-from " + std::to_string(*o.game.runFrom));
  if (o.game.mirror) add("--mirror");
  if (!o.game.scene.empty()) add("--scene " + o.game.scene);
  if (o.game.reduceFlashing) add("--reduce-flashing");
  return out;
}

// Game compares this name with "Android" to pick its font name and analytics key, so the spelling
// matters.
const char* gamePlatformName(eng::Platform p) {
  switch (p) {
    case eng::Platform::Android:
      return "Android";
    case eng::Platform::Ios:
      return "iPhone OS";
    case eng::Platform::Desktop:
      break;
  }
  return "Linux";
}

}  // namespace nog
