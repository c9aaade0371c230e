/*
 * Generates script commands from a seeded generator and plays them one at a time, stopping at the
 * first sign that the runtime is unwell. play() asks nextCommand() for a command, hands it to the
 * script runner and then lets health() inspect what the step left behind. Every random choice
 * draws from the same generator, so adding, removing or reordering a draw changes the rest of the
 * session for a given seed.
 */
#include "engine/fake/Monkey.h"

#include <array>
#include <cstdio>
#include <vector>

#include "engine/fake/Script.h"
#include "engine/fake/ScriptRunner.h"
#include "engine/runtime/Runtime.h"

namespace eng {

namespace {

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// A script string: quotes and backslashes escaped, everything else as it is.
std::string scriptString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Counts every object it walks but lists only those a script could touch. Children are visited
// even when their group is not listed itself, so a touchable object inside a plain group is still
// found.
void collect(const DisplayObject& o, std::vector<const DisplayObject*>& out, size_t& count) {
  ++count;
  if (o.hasTouchListener() && visibleToScript(o)) out.push_back(&o);
  if (o.kind() == DisplayObject::Kind::Group)
    for (const auto& c : static_cast<const Group&>(o).children()) collect(*c, out, count);
}

size_t treeSize(const DisplayObject& o) {
  size_t n = 1;
  if (o.kind() == DisplayObject::Kind::Group)
    for (const auto& c : static_cast<const Group&>(o).children()) n += treeSize(*c);
  return n;
}

constexpr std::array<const char*, 6> kForeign{"Привет", "日本語のテキスト", "مرحبا",
                                              "ÄÖÜß ñ", "Γειά σου",         "한국어"};
constexpr std::array<const char*, 4> kEmoji{"🎃", "👻🦇", "🕷️🕸️", "🧙‍♀️🍬"};
constexpr std::array<std::pair<int, int>, 8> kScreens{
    {{480, 320}, {960, 640}, {1024, 768}, {1136, 640}, {1280, 720}, {640, 960}, {800, 800}, {2048, 1536}}};

}  // namespace

Monkey::Monkey(Runtime& rt, ScriptRunner& runner, uint64_t seed, MonkeyHooks hooks)
    : rt_(rt), runner_(runner), hooks_(std::move(hooks)), rng_(seed) {}

// The remainder keeps the result below n, which must be above 0 because a zero would divide by
// zero.
int Monkey::below(int n) {
  return static_cast<int>(rng_() % static_cast<uint64_t>(n));
}

double Monkey::between(double lo, double hi) {
  // Dropping 11 of the 64 bits leaves 53, as many as a double holds exactly, so the fraction runs
  // from 0 up to just under 1. With bounds of -1 and 1, a fraction of one half gives 0.
  return lo + (hi - lo) * static_cast<double>(rng_() >> 11) / static_cast<double>(1ull << 53);
}

std::string Monkey::randomPoint() {
  const ScreenFit& f = rt_.display.fit();
  // Now and then a point off the visible screen, where no finger can be but a mouse may drag.
  const double m = chance(5) ? 60 : 0;
  return num(between(f.minVisibleX - m, f.maxVisibleX + m)) + " " +
         num(between(f.minVisibleY - m, f.maxVisibleY + m));
}

std::string Monkey::randomText() {
  switch (below(5)) {
    case 0: {
      std::string s;
      // 32 plus 0 to 94 gives codes 32 to 126, the printable ASCII characters.
      for (int i = below(12) + 1; i > 0; --i) s += static_cast<char>(32 + below(95));
      return s;
    }
    case 1:
      return std::string(static_cast<size_t>(200 + below(1800)), static_cast<char>('a' + below(26)));
    case 2:
      return kForeign[below(static_cast<int>(kForeign.size()))];
    case 3:
      return kEmoji[below(static_cast<int>(kEmoji.size()))];
    default: {
      std::string s = "\t";
      for (int i = below(4) + 1; i > 0; --i) s += static_cast<char>(1 + below(31));
      // Line breaks separate the commands of a script, so one inside the string would cut the
      // command in two.
      std::erase_if(s, [](char c) { return c == '\n' || c == '\r'; });
      return s.empty() ? std::string("\t") : s;
    }
  }
}

std::string Monkey::randomMaker() {
  switch (below(4)) {
    case 0:
      return " mouse";
    case 1:
      return " finger " + std::to_string(1 + below(3));
    // Two of the four rolls land here, so half of the touches name no maker.
    default:
      return {};
  }
}

std::string Monkey::tapOnSomething() {
  std::vector<const DisplayObject*> targets;
  size_t count = 0;
  collect(rt_.display.systemLayer(), targets, count);
  collect(rt_.display.stage(), targets, count);
  // With nothing to aim at, the event is still spent on a tap, so the caller always gets a
  // command.
  if (targets.empty()) return "tap " + randomPoint();
  Bounds b = targets[static_cast<size_t>(below(static_cast<int>(targets.size())))]->contentBounds();
  return "tap " + num(b.centerX()) + " " + num(b.centerY());
}

std::string Monkey::nextCommand() {
  // The other half of the rolls fall through to ordinary commands, which tests input arriving
  // while the alert is open.
  if (rt_.alerts.isOpen() && chance(50)) {
    const auto& buttons = rt_.alerts.buttons();
    if (!buttons.empty())
      return "choose " + scriptString(buttons[static_cast<size_t>(below(static_cast<int>(buttons.size())))]);
  }
  // A suspension is ended before any weighted roll is made, so suspends never nest; only the
  // choice of an alert button above can come in between.
  if (suspended_) {
    suspended_ = false;
    return "lifecycle resume";
  }
  int roll = below(100);
  // Each call takes its weight off the roll, and the first to push it below zero wins. A roll of
  // 40 becomes 22 after the 18 and -4 after the 26, so it taps an object. The weights tried below
  // add up to 96, and the 4 left over fall to the screen change at the end; raising one weight
  // takes from that share.
  auto take = [&roll](int weight) {
    roll -= weight;
    return roll < 0;
  };
  if (take(18)) return "tap " + randomPoint() + randomMaker();
  if (take(26)) return tapOnSomething() + randomMaker();
  if (take(8)) {
    // One touch, and now and then a second one held over it by another finger.
    const std::string by = randomMaker();
    const bool second = chance(25);
    std::string s = "press " + randomPoint() + by + "\n";
    // Finger 4 is outside the 1 to 3 that randomMaker() hands out, so the second touch cannot be
    // mistaken for the first. It is released before the first one, and both are up when the
    // command ends.
    if (second) s += "press " + randomPoint() + " finger 4\n";
    for (int i = below(4) + 1; i > 0; --i)
      s += "wait " + std::to_string(16 + below(100)) + "\nmove " + randomPoint() + by + "\n";
    if (second) s += "release " + randomPoint() + " finger 4\n";
    return s + "release " + randomPoint() + by;
  }
  if (take(8))
    return "drag " + randomPoint() + " " + randomPoint() + " " + std::to_string(100 + below(900)) +
           randomMaker();
  // A flick is the same command with a last number of 17 to 66 in place of 100 to 999.
  if (take(4))
    return "drag " + randomPoint() + " " + randomPoint() + " " + std::to_string(17 + below(50)) +
           randomMaker();
  if (take(2))
    return "wheel " + randomPoint() + " " + std::to_string(below(5) - 2) + " " +
           std::to_string(below(21) - 10);
  if (take(3)) {
    static constexpr std::array<const char*, 4> kArrows{"left", "right", "up", "down"};
    const std::string key = kArrows[static_cast<size_t>(below(4))];
    return "keydown " + key + "\nwait " + std::to_string(16 + below(2000)) + "\nkeyup " + key;
  }
  if (take(7)) return "wait " + std::to_string(16 + below(1984));
  if (take(4)) return "shake";
  if (take(4)) return "tilt " + num(between(-1, 1)) + " " + num(between(-1, 1)) + " " + num(between(-1, 1));
  if (take(5)) return "type " + scriptString(randomText());
  if (take(3)) return chance(50) ? "key enter" : "key backspace";
  if (take(4)) {
    suspended_ = true;
    return "lifecycle suspend";
  }
  auto [w, h] = kScreens[static_cast<size_t>(below(static_cast<int>(kScreens.size())))];
  return "screen " + std::to_string(w) + " " + std::to_string(h);
}

// Returns the first broken rule in words, or an empty string when all hold. The application's own
// check runs last, so it is asked only when the engine's limits are kept.
std::string Monkey::health(size_t eventsBefore) {
  const auto& events = rt_.log.events();
  for (size_t i = eventsBefore; i < events.size(); ++i) {
    const std::string& e = events[i];
    // Only the second word of an event is compared, so the word turning up later in the text is no
    // failure. From "1200 error boom" the report keeps "boom".
    if (auto sp = e.find(' '); sp != std::string::npos && e.compare(sp + 1, 6, "error ") == 0)
      return "error event: " + e.substr(sp + 7);
  }
  if (runner_.slowestFrameMs() > kSlowestFrameMs)
    return "a frame took " + num(runner_.slowestFrameMs()) + " ms";
  const std::string& scene = rt_.scenes.current();
  if (scene.empty() || !rt_.scenes.has(scene))
    return "the scene shown is \"" + scene + "\", which does not exist";
  if (rt_.timers.activeCount() > kMostTimers)
    return std::to_string(rt_.timers.activeCount()) + " timers are running";
  if (rt_.tweens.activeCount() > kMostTweens)
    return std::to_string(rt_.tweens.activeCount()) + " tweens are running";
  if (rt_.frames.count() > kMostListeners || rt_.motion.listenerCount() > kMostListeners)
    return std::to_string(rt_.frames.count()) + " frame and " + std::to_string(rt_.motion.listenerCount()) +
           " motion listeners";
  size_t objects = treeSize(rt_.display.stage()) + treeSize(rt_.display.systemLayer());
  if (objects > kMostObjects) return "the display tree holds " + std::to_string(objects) + " objects";
  if (hooks_.check) return hooks_.check();
  return {};
}

MonkeyResult Monkey::play(long long events) {
  MonkeyResult result;
  // Each step's events are read for errors; a log that keeps none otherwise keeps them only until
  // they are checked.
  const bool kept = rt_.log.keeps();
  rt_.log.setKeep(true);
  for (long long n = 1; n <= events; ++n) {
    // Clearing has to come before the count is read, or eventsBefore would point past the new
    // events and errors would be missed.
    if (!kept) rt_.log.clear();
    const size_t eventsBefore = rt_.log.events().size();
    // Without the reset, one slow frame would be held against every later step too.
    runner_.resetSlowestFrame();
    ScriptResult r = runner_.run(Script::parse(nextCommand()));
    result.events = n;
    // Noted before the checks, so the scene in which a play fails is in the set as well.
    result.scenes.insert(rt_.scenes.current());
    std::string broken = r.ok ? health(eventsBefore) : r.message;
    if (!broken.empty()) {
      result.ok = false;
      result.failedEvent = n;
      result.failure = broken;
      break;
    }
    // Tested after the checks, so the step that reaches the quit time is still examined; the play
    // then ends ok with fewer events than asked.
    if (r.quit) break;
  }
  if (!kept) rt_.log.clear();
  rt_.log.setKeep(kept);
  return result;
}

}  // namespace eng
