#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Options.h"

namespace eng {
class CommandLine;
}

namespace nog {

/// The game's own command-line options and environment variables; the runtime's are eng::Options.
///
/// Adding an option: a field here with its default, one entry in addTo (name, value name, help
/// line, and the lambda that checks the value and stores it; return why a value is wrong), a rule
/// in check() when it excludes or needs another option, a word in replayArguments() when a replay
/// of a recording needs it, and a row in the README's option table. An environment variable: a
/// line in readEnvironment.
struct GameOptions {
  std::optional<int> runFrom;   ///< --run-from N: start a run at question N, skipping the menus
  bool mirror = false;          ///< --mirror: that run is mirrored (needs --run-from)
  std::string scene;            ///< --scene NAME: open this scene after start-up
  std::string promoServer;      ///< --promo-server URL; empty: the configured one
  std::string assets;           ///< --assets DIR: the assets are there (and nowhere else)
  std::string assetDir;         ///< NOG_ASSETS: where the assets are; empty: found beside the program
  bool reduceFlashing = false;  ///< --reduce-flashing: turn "Reduce flashing" on (and store it)
  bool noExternalOpen = false;  ///< NOG_NO_EXTERNAL_OPEN=1: addresses are recorded, never opened

  /// Reads the game's environment variables through `get` (std::getenv in the program).
  void readEnvironment(const std::function<const char*(const char*)>& get);
  /// Adds the game's options, writing into this object, to `cl` (this must outlive its parse).
  void addTo(eng::CommandLine& cl);
  /// "" when the options go together, else one line saying which do not.
  std::string check() const;
  /// "" when the scene that --scene or --run-from asks for is one of `sceneNames`, else one line
  /// naming it and listing them all.
  std::string startSceneFault(const std::vector<std::string>& sceneNames) const;
};

/// Everything a launch was told: the runtime's options and the game's.
struct LaunchOptions {
  eng::Options engine;
  GameOptions game;
  std::string error;  ///< "" when environment and command line were understood
  bool ok() const { return error.empty(); }
};

/// The game's environment variables, then the command line (runtime and game options together).
LaunchOptions parseLaunchOptions(int argc, const char* const* argv,
                                 const std::function<const char*(const char*)>& getenv);
/// The name the game's platform checks see for `p`: "Android", "iPhone OS" or "Linux".
const char* gamePlatformName(eng::Platform p);
/// The --help text of every option.
std::string launchUsage(const std::string& program);
/// The options beyond wall clock and screen that a replay of this launch's recording needs.
std::string replayArguments(const LaunchOptions& o);

}  // namespace nog
