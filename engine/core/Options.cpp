/*
 * Turns the runtime's command-line arguments into the fields of an Options object. addTo binds
 * each option to a field, either by handing the field to CommandLine or through a lambda that
 * reads the text, checks its range and returns an error line, or an empty string once the value is
 * stored. parse runs these bindings over the arguments and then calls check, which judges
 * combinations that no single option can. usage builds the same bindings only to print them, so an
 * option added in addTo reaches both.
 */
#include "engine/core/Options.h"

#include <cstdlib>

#include "engine/core/Clock.h"
#include "engine/core/CommandLine.h"

namespace eng {

// Desktop leaves the switch for the last return, so a value outside the enum also yields a name.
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

// The lambdas capture `this`, so the object must stay in place between this call and the parse.
void Options::addTo(CommandLine& cl) {
  cl.flag("--headless", "run offscreen on a virtual clock (no window)", headless);
  cl.text("--script", "FILE",
          "drive the program by a script; exit 0 when every line passed\n(- : commands from standard input, "
          "each answered)",
          script);
  cl.text("--events", "FILE", "write one line per observable event: <ms> <kind> <details>", events);
  cl.text("--record", "FILE", "write this session's input as a script that replays it", record);
  cl.add({"--monkey", "SEED[:EVENTS]",
          "headless: random play from SEED, EVENTS events (default 20000), after the\nscript if one is "
          "given; exit 1 when a check fails",
          [this](const std::string& v) {
            auto colon = v.find(':');
            // Locals take the numbers first, so refused text leaves the fields alone. Starting
            // `events` from the field keeps its count when no colon is given: "7" changes the seed
            // only, "7:500" sets both.
            long long seed = 0, events = monkeyEvents;
            // Without a colon, substr(0, npos) is the whole text, and the npos test skips the
            // second substr, where npos + 1 would wrap to 0.
            if (!readWhole(v.substr(0, colon), seed) || seed < 0 ||
                (colon != std::string::npos && (!readWhole(v.substr(colon + 1), events) || events < 1)))
              return "wants SEED or SEED:EVENTS in whole numbers, not \"" + v + "\"";
            monkeySeed = static_cast<uint64_t>(seed), monkeyEvents = events;
            return std::string();
          }});
  cl.text("--data-dir", "DIR",
          "where the settings database and temporary files go\n(default: the XDG data directory)", dataDir);
  cl.add({"--wall-clock", "SECONDS",
          "start of the virtual wall clock, Unix time up to the year 9999 (default: now)",
          [this](const std::string& v) {
            long long s = 0;
            if (!readWhole(v, s) || s < 0 || s > kLatestWallClock)
              return "wants whole Unix seconds from 0 to " + std::to_string(kLatestWallClock) +
                     " (the end of the year 9999), not \"" + v + "\"";
            wallClock = s;
            return std::string();
          }});
  cl.add({"--screen", "WxH", "simulated screen in pixels (default 960x640)", [this](const std::string& v) {
            auto x = v.find_first_of("xX");
            long long w = 0, h = 0;
            // For "960x640" the separator is at 3, giving "960" and "640". The npos test must come
            // first, and the upper bound keeps the casts to int lossless.
            if (x == std::string::npos || !readWhole(v.substr(0, x), w) || !readWhole(v.substr(x + 1), h) ||
                w <= 0 || h <= 0 || w > 16384 || h > 16384)
              return "wants WIDTHxHEIGHT in pixels, e.g. 960x640, not \"" + v + "\"";
            screenW = static_cast<int>(w), screenH = static_cast<int>(h);
            return std::string();
          }});
  cl.add({"--platform", "P", "desktop, ios or android, as the game sees it (default desktop)",
          [this](const std::string& v) {
            if (v == "desktop")
              platform = Platform::Desktop;
            else if (v == "ios")
              platform = Platform::Ios;
            else if (v == "android")
              platform = Platform::Android;
            else
              return "is desktop, ios or android, not \"" + v + "\"";
            return std::string();
          }});
  cl.add({"--quit-after", "MS",
          "end by itself after MS milliseconds of (virtual or real) time, at most a day",
          [this](const std::string& v) {
            double ms = 0;
            // Zero is refused because the field uses it for no limit.
            if (!readNumber(v, ms) || ms <= 0 || ms > kLongestSpanMs)
              return "wants a positive number of milliseconds up to a day (86400000), not \"" + v + "\"";
            quitAfterMs = ms;
            return std::string();
          }});
  cl.flag("--stats",
          "print frame count, median, 99th-percentile and longest time of the whole frame and of its work "
          "(without the wait for the display) at exit; headless, every frame is drawn",
          stats);
  cl.add({"--drawing", "D",
          "what draws the window: gpu (OpenGL), cpu (into the window's pixels, no OpenGL) or auto\n(default: "
          "the GPU where the machine has one)",
          [this](const std::string& v) {
            if (v == "auto")
              drawing = WindowDrawing::Auto;
            else if (v == "gpu")
              drawing = WindowDrawing::Gpu;
            else if (v == "cpu")
              drawing = WindowDrawing::Cpu;
            else
              return "is auto, gpu or cpu, not \"" + v + "\"";
            return std::string();
          }});
  cl.flag("--help", "this text", help);
  // Writes the same field as --help, so either spelling sets it.
  cl.flag("-h", "", help);
  cl.flag("--version", "the version", version);
}

std::string Options::check() const {
  if (!script.empty() && !headless) return "--script runs on the virtual clock: add --headless (see --help)";
  return "";
}

Options Options::parse(int argc, const char* const* argv) {
  Options o;
  CommandLine cl;
  o.addTo(cl);
  o.error = cl.parse(argc, argv);
  // Runs only on a command line that was understood; otherwise the result of check would replace
  // the parse error.
  if (o.ok()) o.error = o.check();
  return o;
}

std::string Options::usage(const std::string& program) {
  Options o;
  CommandLine cl;
  o.addTo(cl);
  return cl.usage(program);
}

// XDG_DATA_HOME counts only as an absolute path, while HOME need only be non-empty: with "data"
// and "/home/u", app "demo" gets "/home/u/.local/share/demo".
std::string Options::defaultDataDir(const std::string& app) {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return std::string(x) + "/" + app;
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/" + app;
  return "./" + app + "-data";
}

}  // namespace eng
