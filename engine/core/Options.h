#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

class CommandLine;

/// What the platform checks of the game see.
enum class Platform { Desktop, Ios, Android };

/// What draws the window's frames.
enum class WindowDrawing {
  Auto,  ///< the GPU through OpenGL where there is one, else the CPU straight into the window
  Gpu,   ///< OpenGL (or SDL's fallback), even when it is a software rasteriser
  Cpu,   ///< the CPU compositor into the window's own pixels, without OpenGL
};

/// The runtime's own command-line options: how it runs (window or headless driver), what it
/// records, the simulated screen and platform. An application adds its own options to the same
/// CommandLine (addTo) and parses once; an application without options of its own calls parse.
struct Options {
  /// The latest --wall-clock start: the last second of the year 9999, so that the wall clock's
  /// seconds (and the dates made of them) hold however long a run goes on.
  static constexpr int64_t kLatestWallClock = 253402300799;

  bool headless = false;                  ///< --headless: offscreen, on the virtual clock
  std::string script;                     ///< --script FILE
  std::string events;                     ///< --events FILE
  std::string dataDir;                    ///< --data-dir DIR; empty: the XDG data directory
  std::optional<int64_t> wallClock;       ///< --wall-clock SECONDS (Unix time); empty: now
  int screenW = 960, screenH = 640;       ///< --screen WxH, pixels
  Platform platform = Platform::Desktop;  ///< --platform desktop|ios|android
  std::string record;                     ///< --record FILE
  std::optional<uint64_t> monkeySeed;     ///< --monkey SEED[:EVENTS]
  long long monkeyEvents = 20000;
  double quitAfterMs = 0;                       ///< --quit-after MS; 0: never
  bool stats = false;                           ///< --stats
  WindowDrawing drawing = WindowDrawing::Auto;  ///< --drawing auto|gpu|cpu
  bool help = false;                            ///< --help
  bool version = false;                         ///< --version

  /// Set by parse: empty when the command line was understood, else one line saying what is wrong.
  std::string error;
  bool ok() const { return error.empty(); }

  /// Adds the runtime's options, writing into this object, to `cl` (this must outlive its parse).
  void addTo(CommandLine& cl);
  /// "" when the options go together, else one line saying which do not (a script without
  /// --headless: it runs on the virtual clock, never in the window).
  std::string check() const;
  /// A command line of the runtime's options only.
  static Options parse(int argc, const char* const* argv);
  /// The --help text of the runtime's options only.
  static std::string usage(const std::string& program);
  /// $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>, else ./<app>-data.
  static std::string defaultDataDir(const std::string& app);
};

const char* platformName(Platform p);

}  // namespace eng
