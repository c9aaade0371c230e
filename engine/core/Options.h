#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

/// What the platform checks of the game see.
enum class Platform { Desktop, Ios, Android };

/// The command line of the program. Options take their value as the next argument or after '='
/// (`--screen 1136x640`, `--screen=1136x640`).
struct Options {
  bool headless = false;                  ///< --headless: offscreen, on the virtual clock
  std::string script;                     ///< --script FILE
  std::string events;                     ///< --events FILE
  std::string dataDir;                    ///< --data-dir DIR; empty: the XDG data directory
  std::optional<int64_t> wallClock;       ///< --wall-clock SECONDS (Unix time); empty: now
  int screenW = 960, screenH = 640;       ///< --screen WxH, pixels
  Platform platform = Platform::Desktop;  ///< --platform desktop|ios|android
  std::string record;                     ///< --record FILE
  std::string scene;                      ///< --scene NAME: open this scene after start-up
  std::optional<int> runFrom;             ///< --run-from N (N >= 1; the game checks the upper end)
  bool mirror = false;                    ///< --mirror (needs --run-from)
  double quitAfterMs = 0;                 ///< --quit-after MS; 0: never
  bool stats = false;                     ///< --stats
  std::string promoServer;                ///< --promo-server URL; empty: the configured one
  bool help = false;                      ///< --help
  bool version = false;                   ///< --version

  /// Empty when the command line was understood; otherwise one line saying what is wrong.
  std::string error;
  bool ok() const { return error.empty(); }

  static Options parse(int argc, const char* const* argv);
  /// The --help text.
  static std::string usage(const std::string& program);
  /// $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>, else ./<app>-data.
  static std::string defaultDataDir(const std::string& app);
};

const char* platformName(Platform p);

}  // namespace eng
