#include "engine/core/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace eng {

namespace {

bool toInt(const std::string& s, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(s.c_str(), &end, 10);
  return errno == 0 && *end == '\0';
}

bool toNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return errno == 0 && *end == '\0' && std::isfinite(out);
}

}  // namespace

const char* platformName(Platform p) {
  switch (p) {
    case Platform::Ios:
      return "ios";
    case Platform::Android:
      return "android";
    case Platform::Desktop:
      break;
  }
  return "desktop";
}

Options Options::parse(int argc, const char* const* argv) {
  Options o;
  auto fail = [&](std::string msg) {
    if (o.error.empty()) o.error = std::move(msg) + " (see --help)";
  };
  for (int i = 1; i < argc && o.ok(); ++i) {
    std::string arg = argv[i];
    std::string name = arg, value;
    bool inlineValue = false;
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq), value = arg.substr(eq + 1), inlineValue = true;
    }
    auto flag = [&](bool& f) {
      if (inlineValue)
        fail(name + " takes no value");
      else
        f = true;
    };
    // The option's value: after '=' or the next argument.
    auto take = [&](const char* what) -> bool {
      if (!inlineValue) {
        if (i + 1 >= argc) {
          fail(name + " needs a value (" + what + ")");
          return false;
        }
        value = argv[++i];
      }
      if (value.empty()) {
        fail(name + " needs a value (" + what + ")");
        return false;
      }
      return true;
    };

    if (name == "--headless") {
      flag(o.headless);
    } else if (name == "--mirror") {
      flag(o.mirror);
    } else if (name == "--stats") {
      flag(o.stats);
    } else if (name == "--help" || name == "-h") {
      flag(o.help);
    } else if (name == "--version") {
      flag(o.version);
    } else if (name == "--script") {
      if (take("FILE")) o.script = value;
    } else if (name == "--scene") {
      if (take("NAME")) o.scene = value;
    } else if (name == "--events") {
      if (take("FILE")) o.events = value;
    } else if (name == "--data-dir") {
      if (take("DIR")) o.dataDir = value;
    } else if (name == "--record") {
      if (take("FILE")) o.record = value;
    } else if (name == "--promo-server") {
      if (take("URL")) o.promoServer = value;
    } else if (name == "--wall-clock") {
      long long s = 0;
      if (take("SECONDS")) {
        if (!toInt(value, s) || s < 0)
          fail("--wall-clock wants whole Unix seconds, not \"" + value + "\"");
        else
          o.wallClock = s;
      }
    } else if (name == "--screen") {
      if (take("WxH")) {
        auto x = value.find_first_of("xX");
        long long w = 0, h = 0;
        if (x == std::string::npos || !toInt(value.substr(0, x), w) || !toInt(value.substr(x + 1), h) ||
            w <= 0 || h <= 0 || w > 16384 || h > 16384)
          fail("--screen wants WIDTHxHEIGHT in pixels, e.g. 960x640, not \"" + value + "\"");
        else
          o.screenW = static_cast<int>(w), o.screenH = static_cast<int>(h);
      }
    } else if (name == "--platform") {
      if (take("desktop|ios|android")) {
        if (value == "desktop")
          o.platform = Platform::Desktop;
        else if (value == "ios")
          o.platform = Platform::Ios;
        else if (value == "android")
          o.platform = Platform::Android;
        else
          fail("--platform is desktop, ios or android, not \"" + value + "\"");
      }
    } else if (name == "--run-from") {
      long long n = 0;
      if (take("N")) {
        if (!toInt(value, n) || n < 1 || n > 1000)
          fail("--run-from wants a question number, not \"" + value + "\"");
        else
          o.runFrom = static_cast<int>(n);
      }
    } else if (name == "--quit-after") {
      double ms = 0;
      if (take("MS")) {
        if (!toNumber(value, ms) || ms <= 0)
          fail("--quit-after wants a positive number of milliseconds, not \"" + value + "\"");
        else
          o.quitAfterMs = ms;
      }
    } else if (name.rfind("-", 0) == 0) {
      fail("unknown option " + name);
    } else {
      fail("unexpected argument \"" + arg + "\"");
    }
  }
  if (o.ok() && o.mirror && !o.runFrom) fail("--mirror goes with --run-from N");
  if (o.ok() && o.runFrom && !o.scene.empty()) fail("--scene and --run-from exclude each other");
  return o;
}

std::string Options::usage(const std::string& program) {
  return "usage: " + program +
         " [options]\n"
         "  --headless              run offscreen on a virtual clock (no window)\n"
         "  --script FILE           drive the program by a script; exit 0 when every line passed\n"
         "  --events FILE           write one line per observable event: <ms> <kind> <details>\n"
         "  --record FILE           write this session's input as a script that replays it\n"
         "  --data-dir DIR          where the settings database and temporary files go\n"
         "                          (default: the XDG data directory)\n"
         "  --wall-clock SECONDS    start of the virtual wall clock, Unix time (default: now)\n"
         "  --screen WxH            simulated screen in pixels (default 960x640)\n"
         "  --platform P            desktop, ios or android, as the game sees it (default desktop)\n"
         "  --run-from N            start a run at question N, skipping the menus\n"
         "  --mirror                with --run-from: a mirror-mode run\n"
         "  --scene NAME            open the scene NAME after start-up, skipping the menus\n"
         "  --quit-after MS         end by itself after MS milliseconds of (virtual or real) time\n"
         "  --stats                 print frame count, median and 99th-percentile frame time at exit\n"
         "  --promo-server URL      cross-promotion server to ask instead of the configured one\n"
         "  --help                  this text\n"
         "  --version               the version\n";
}

std::string Options::defaultDataDir(const std::string& app) {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return std::string(x) + "/" + app;
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/" + app;
  return "./" + app + "-data";
}

}  // namespace eng
