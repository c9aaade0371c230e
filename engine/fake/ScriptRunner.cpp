/*
 * Plays script commands against a runtime in virtual time: frame() moves the clock by one period,
 * steps the runtime and then calls the after-frame hook. run() hands parsed commands one by one to
 * execute(), which turns a target into a screen point through locate(), feeds the input and lets
 * frames pass where a command takes time. runInteractive() parses its input line by line and
 * passes each line to the same run(), so failures are handled alike in both modes. Lookups by text
 * or image file share one top-down tree search, filtered by visibleToScript().
 */
#include "engine/fake/ScriptRunner.h"

#include <istream>
#include <ostream>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <istream>
#include <ostream>
#include <thread>

#include "engine/fake/Monkey.h"
#include "engine/fake/TreeDump.h"
#include "engine/fake/VirtualClock.h"
#include "engine/runtime/Runtime.h"

namespace eng {

namespace {

// Frame times are multiples of 1000/60 ms that never land exactly on a whole-millisecond wait;
// this much slack keeps `wait 50` at three frames instead of four.
constexpr double kSlackMs = 1e-3;

// Matches whole path components from the end: wanted "a.png" fits "img/a.png" but not
// "img/ba.png", as the character before the match must be a slash. The strict size test keeps that
// index from wrapping below zero.
bool sameFile(const std::string& file, const std::string& wanted) {
  if (file == wanted) return true;
  return file.size() > wanted.size() &&
         file.compare(file.size() - wanted.size(), wanted.size(), wanted) == 0 &&
         file[file.size() - wanted.size() - 1] == '/';
}

template <class Pred>
ObjectPtr topMost(const Group& g, const Pred& pred, bool needVisible) {
  // A hidden or fully transparent group hides its whole branch, so the branch is skipped. With
  // needVisible false the walk goes on into it, which is how locate() learns that a hidden match
  // exists.
  if (needVisible && (!g.isVisible || g.alpha <= 0)) return nullptr;
  const auto& kids = g.children();
  // Later children lie on top, so the walk runs from last to first. Testing before decrementing
  // keeps the unsigned index from wrapping: three children give 2, 1, 0.
  for (size_t i = kids.size(); i-- > 0;) {
    const ObjectPtr& c = kids[i];
    if (c->kind() == DisplayObject::Kind::Group) {
      // Groups are searched but never offered to pred, so a predicate sees leaf objects only.
      if (auto r = topMost(static_cast<const Group&>(*c), pred, needVisible)) return r;
    } else if (pred(*c) && (!needVisible || visibleToScript(*c))) {
      return c;
    }
  }
  return nullptr;
}

/// Searches the system layer (drawn on top) before the Stage.
template <class Pred>
ObjectPtr search(Display& d, const Pred& pred, bool needVisible = true) {
  if (auto r = topMost(d.systemLayer(), pred, needVisible)) return r;
  return topMost(d.stage(), pred, needVisible);
}

// The predicate holds a reference to s, not a copy, so it must not outlive the caller's string.
// The kind is tested first because the cast to Text is valid only for that kind.
auto textIs(const std::string& s) {
  return [&s](const DisplayObject& o) {
    return o.kind() == DisplayObject::Kind::Text && static_cast<const Text&>(o).text() == s;
  };
}

// Holds file by reference, under the same lifetime rule as textIs().
auto imageIs(const std::string& file) {
  return [&file](const DisplayObject& o) {
    return o.kind() == DisplayObject::Kind::Image && sameFile(static_cast<const Image&>(o).file(), file);
  };
}

Point centreOf(const DisplayObject& o) {
  Bounds b = o.contentBounds();
  return {b.centerX(), b.centerY()};
}

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// TooLong leaves the rest of the line in the stream, so a caller cannot simply read the next line
// after it.
enum class Read { Line, End, TooLong };

// One line of `in` without its line break, read no further than `most` bytes into it.
Read readLine(std::istream& in, std::string& line, size_t most) {
  line.clear();
  // Reading the buffer directly leaves the stream's own state flags untouched; the end shows only
  // in the returned value.
  std::streambuf* buf = in.rdbuf();
  if (!buf) return Read::End;
  for (;;) {
    const int c = buf->sbumpc();
    // A last line without a line break still counts as a line; the call after it finds nothing and
    // reports End.
    if (c == std::char_traits<char>::eof()) return line.empty() ? Read::End : Read::Line;
    if (c == '\n') return Read::Line;
    // Tested before appending, so a line of exactly `most` bytes passes: with most at 3, "abc" and
    // a break is a line, while "abcd" is refused at the d.
    if (line.size() == most) return Read::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace

bool visibleToScript(const DisplayObject& obj) {
  if (obj.isRemoved()) return false;
  const DisplayObject* root = &obj;
  while (root->parent()) root = root->parent();
  Display& d = obj.display();
  // The climb ends at the outermost ancestor, so the Stage's tree is recognised by its mount. An
  // object in a detached group ends at some other root and does not count as visible.
  if (root != &d.stageMount() && root != &d.systemLayer()) return false;
  if (obj.effectiveAlpha() <= 0) return false;
  Point c = centreOf(obj);
  const ScreenFit& f = d.fit();
  // The edges are inclusive and widened by the slack, here in screen units, so rounding does not
  // drop an object whose centre lies right on the border.
  if (c.x < f.minVisibleX - kSlackMs || c.x > f.maxVisibleX + kSlackMs || c.y < f.minVisibleY - kSlackMs ||
      c.y > f.maxVisibleY + kSlackMs)
    return false;
  // Clip rectangles nest, so each clipping ancestor is tested, not just the nearest. The centre is
  // first brought into that group's own coordinates, in which its rectangle is compared.
  for (const Group* p = obj.parent(); p; p = p->parent()) {
    if (!p->clip) continue;
    Point l = p->contentToLocal(c);
    const Bounds& r = *p->clip;
    if (l.x < r.xMin || l.x > r.xMax || l.y < r.yMin || l.y > r.yMax) return false;
  }
  return true;
}

ScriptRunner::ScriptRunner(Runtime& rt, VirtualClock& clock, Hooks hooks)
    : rt_(rt), clock_(clock), hooks_(std::move(hooks)) {}

ScriptRunner::~ScriptRunner() = default;

// The slack matters because the clock is a sum of fractional frame times and can end a hair below
// the limit; without it the run would go on for one more frame.
bool ScriptRunner::quitDue() const {
  return quitAfterMs_ > 0 && clock_.millis() >= quitAfterMs_ - kSlackMs;
}

void ScriptRunner::frame() {
  double t0 = hooks_.realClock ? hooks_.realClock->millis() : 0;
  clock_.advance(Runtime::kFrameMs);
  rt_.step();
  // Drawing comes after the step, so the picture shows the state this frame produced, and before
  // the time is taken, so its cost is counted.
  if (drawEachFrame_ && rt_.display.renderer()) {
    rt_.display.render();
    rt_.display.renderer()->present();
  }
  // Measured before afterFrame is called, which keeps the hook's own work out of the frame times.
  if (hooks_.realClock) {
    const double ms = hooks_.realClock->millis() - t0;
    slowestFrameMs_ = std::max(slowestFrameMs_, ms);
    if (keepFrameTimes_) frameTimes_.push_back(ms);
  }
  if (hooks_.afterFrame) hooks_.afterFrame();
}

// Stops at the first frame that reaches ms, so the clock may overshoot by part of a frame: from 0,
// a target of 20 runs two frames and ends near 33.3. A time already past runs none.
void ScriptRunner::runUntil(double ms) {
  while (clock_.millis() < ms - kSlackMs && !quitDue()) frame();
}

void ScriptRunner::touch(Phase phase, Point p, int clicks, TouchFrom from) {
  rt_.input.touch(phase, p, clicks, from);
}

std::shared_ptr<DisplayObject> ScriptRunner::findText(const std::string& s) const {
  return search(rt_.display, textIs(s));
}

std::shared_ptr<DisplayObject> ScriptRunner::findImage(const std::string& file) const {
  return search(rt_.display, imageIs(file));
}

std::optional<Point> ScriptRunner::locate(const ScriptTarget& t, std::string* why) const {
  // A plain point is taken as it stands, with no test that it is on the screen or that anything
  // lies there, so it cannot fail.
  if (t.kind == ScriptTarget::Kind::Point) return t.point;
  bool isText = t.kind == ScriptTarget::Kind::Text;
  ObjectPtr o = isText ? findText(t.name) : findImage(t.name);
  if (o) return centreOf(*o);
  // The second search, blind to visibility, is made only after a failure and only for a caller
  // that wants the reason. It changes the wording, not the result.
  if (why) {
    std::string what = isText ? "text \"" + t.name + "\"" : "image " + t.name;
    bool exists = isText ? search(rt_.display, textIs(t.name), false) != nullptr
                         : search(rt_.display, imageIs(t.name), false) != nullptr;
    *why = "no visible " + what +
           (exists ? " (one is in the display tree but transparent, hidden, off the screen or clipped)" : "");
  }
  return std::nullopt;
}

void ScriptRunner::settle(const ScriptCommand& c) {
  if (!hooks_.outstanding) return;
  const Clock* real = hooks_.realClock;
  if (real) {
    // Answers arrive in real time; frames follow it at their own rate meanwhile, so timers in the
    // scene see about as much time pass as the player would.
    double start = real->millis(), next = start;
    // Here c.ms limits real time, because virtual time says nothing about how long an answer takes
    // to arrive.
    while (hooks_.outstanding() > 0 && !quitDue()) {
      if (real->millis() - start >= c.ms) break;
      frame();
      // The due time grows from the start by whole periods, not from the last wake-up, so late
      // wake-ups do not add up. After a slow frame the wait is negative and frames run without
      // sleeping until they have caught up.
      next += Runtime::kFrameMs;
      double wait = next - real->millis();
      if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
    }
  } else {
    // Without a real clock the limit is virtual time, so the loop runs at full speed.
    double end = clock_.millis() + c.ms;
    while (hooks_.outstanding() > 0 && clock_.millis() < end - kSlackMs && !quitDue()) frame();
  }
  // Requests still waiting are logged but do not fail the command: execute() returns true after
  // settle().
  if (int left = hooks_.outstanding(); left > 0)
    rt_.log.log("script line " + std::to_string(c.line) + ": settle stopped after " + fmt(c.ms) +
                " ms with " + std::to_string(left) + " request(s) still waiting");
}

// On failure, error holds the reason without the line number, which run() adds. isExpectation must
// be set before a check can fail, since it decides whether run() goes on to the next command.
bool ScriptRunner::execute(const ScriptCommand& c, std::string& error, bool& isExpectation) {
  using Op = ScriptCommand::Op;
  // Passing error to locate() means a case that gets no point can return false at once, with the
  // reason already filled in.
  auto target = [&](const ScriptTarget& t) {
    auto p = locate(t, &error);
    return p;
  };
  switch (c.op) {
    case Op::Wait:
      runUntil(clock_.millis() + c.ms);
      return true;
    case Op::Tap: {
      auto p = target(c.target);
      if (!p) return false;
      touch(Phase::Press, *p, c.clicks, c.from);
      // One frame runs between press and release, so the runtime steps once with the touch down.
      // The release uses the point found before the press, even if the target has moved since.
      frame();
      touch(Phase::Release, *p, 1, c.from);
      return true;
    }
    case Op::Press:
    case Op::Move:
    case Op::Release: {
      auto p = target(c.target);
      if (!p) return false;
      touch(c.op == Op::Press  ? Phase::Press
            : c.op == Op::Move ? Phase::Move
                               : Phase::Release,
            *p, c.clicks, c.from);
      return true;
    }
    case Op::Drag: {
      auto from = target(c.target);
      if (!from) return false;
      // Both ends are located before the press, so a missing destination cannot leave a touch held
      // down. They stay fixed during the drag.
      auto to = target(c.to);
      if (!to) return false;
      double t0 = clock_.millis();
      touch(Phase::Press, *from, 1, c.from);
      double f = 0;
      while (f < 1) {
        frame();
        double elapsed = clock_.millis() - t0;
        // The position follows elapsed time: 25 ms into a 100 ms drag, f is 0.25. The last step is
        // exactly 1, so the final move lands on the destination, and a duration of 0 takes this
        // branch after one frame without dividing by zero.
        f = elapsed >= c.ms - kSlackMs ? 1 : elapsed / c.ms;
        touch(Phase::Move, {from->x + (to->x - from->x) * f, from->y + (to->y - from->y) * f}, 1, c.from);
      }
      touch(Phase::Release, *to, 1, c.from);
      return true;
    }
    case Op::Shake:
      rt_.input.shake();
      return true;
    case Op::Tilt:
      rt_.input.tilt(c.gx, c.gy, c.gz);
      return true;
    case Op::Wheel: {
      auto p = target(c.target);
      if (!p) return false;
      rt_.input.wheel(*p, c.gx, c.gy);
      return true;
    }
    case Op::Type:
      rt_.input.text(c.text);
      return true;
    case Op::Key:
      rt_.input.key(c.key);
      return true;
    case Op::KeyDown:
    case Op::KeyUp:
      rt_.keyTilt.set(c.arrow, c.op == Op::KeyDown);
      return true;
    case Op::Choose: {
      if (!rt_.alerts.isOpen()) {
        error = "no alert is open";
        return false;
      }
      // A recording shows the choice as the touch that makes it: press and release on the label.
      ObjectPtr label = search(
          rt_.display, [&](const DisplayObject& o) { return o.name == "alert button" && textIs(c.text)(o); });
      // The label is looked up before this call because choosing may take the alert's buttons off
      // the display.
      if (!rt_.alerts.choose(c.text)) {
        error = "the open alert \"" + rt_.alerts.title() + "\" has no button \"" + c.text + "\" (it has";
        for (const auto& b : rt_.alerts.buttons()) error += " \"" + b + "\"";
        error += ")";
        return false;
      }
      // The choice has been made by now, so the touch goes to recordTouch() instead of touch().
      // Without a visible label the command still succeeds and nothing is recorded.
      if (label) {
        Point p = centreOf(*label);
        rt_.input.recordTouch(Phase::Press, p);
        rt_.input.recordTouch(Phase::Release, p);
      }
      return true;
    }
    case Op::Screenshot:
      if (rt_.screenshot(c.text, &error)) return true;
      error = "could not save " + c.text + ": " + error;
      return false;
    case Op::Dump:
      return writeTreeDump(rt_, c.text, hooks_.dumpFields ? hooks_.dumpFields() : DumpFields{}, &error);
    case Op::Settle:
      settle(c);
      return true;
    case Op::Screen:
      rt_.input.recordScreen(static_cast<int>(c.gx), static_cast<int>(c.gy));
      // Offscreen, the picture takes the new size too, as a resized window's does.
      if (Renderer* r = rt_.display.renderer())
        r->setPixelSize(static_cast<int>(c.gx), static_cast<int>(c.gy));
      rt_.display.setScreen(static_cast<int>(c.gx), static_cast<int>(c.gy));
      return true;
    case Op::Lifecycle:
      rt_.input.recordLifecycle(c.text);
      // Any text other than "suspend" is delivered as a resume.
      if (hooks_.lifecycle) hooks_.lifecycle(c.text == "suspend");
      return true;
    case Op::Monkey: {
      // The runner passes itself along, so the monkey plays on this same runtime and runner.
      Monkey monkey(rt_, *this, static_cast<uint64_t>(c.number), {.check = hooks_.monkeyCheck});
      MonkeyResult m = monkey.play(static_cast<long long>(c.ms));
      // The report is stored and logged on success and failure alike. A failure is not an
      // expectation, so it also ends the script.
      monkeyReport_ = "monkey " + std::to_string(c.number) + ": " + std::to_string(m.events) + " events, " +
                      std::to_string(m.scenes.size()) + " scenes reached";
      if (!m.ok) monkeyReport_ += ", failed at event " + std::to_string(m.failedEvent) + ": " + m.failure;
      rt_.log.log(monkeyReport_);
      if (m.ok) return true;
      error = "event " + std::to_string(m.failedEvent) + ": " + m.failure;
      return false;
    }
    case Op::ExpectScene:
      isExpectation = true;
      if (rt_.scenes.current() == c.text) return true;
      error =
          "the shown scene is " + (rt_.scenes.current().empty() ? std::string("none") : rt_.scenes.current());
      return false;
    case Op::ExpectText:
    case Op::ExpectImage:
      isExpectation = true;
      return locate(
                 {c.op == Op::ExpectText ? ScriptTarget::Kind::Text : ScriptTarget::Kind::Image, {}, c.text},
                 &error)
          .has_value();
    case Op::ExpectNoText:
      isExpectation = true;
      // Only a text that a script could see fails this; one that is hidden, clipped or off the
      // screen passes.
      if (auto o = findText(c.text)) {
        Point p = centreOf(*o);
        error = "text \"" + c.text + "\" is visible at " + fmt(p.x) + " " + fmt(p.y);
        return false;
      }
      return true;
    case Op::ExpectLives:
    case Op::ExpectTime: {
      isExpectation = true;
      bool lives = c.op == Op::ExpectLives;
      const auto& hook = lives ? hooks_.lives : hooks_.time;
      // A hook left empty and a hook that returns nullopt are treated alike, as having no run
      // state.
      std::optional<int> v = hook ? hook() : std::nullopt;
      if (!v) {
        error = "the game has no run state yet";
        return false;
      }
      if (*v == c.number) return true;
      error = lives ? "lives are " + std::to_string(*v) : "time is " + std::to_string(*v) + " s";
      return false;
    }
  }
  error = "unknown command";
  return false;
}

ScriptRunner::Result ScriptRunner::run(const Script& script) {
  Result res;
  auto fail = [&](int line, const std::string& msg) {
    rt_.log.log(msg);
    if (res.ok) res.ok = false, res.line = line, res.message = msg;
    res.failures++;
  };
  // A script with a parse error runs none of its commands, not even those before the bad line.
  if (!script.ok()) {
    fail(script.errorLine, "script " + script.error);
    return res;
  }
  for (const ScriptCommand& c : script.commands) {
    if (quitDue()) {
      res.quit = true;
      break;
    }
    std::string error;
    bool isExpectation = false;
    if (execute(c, error, isExpectation)) continue;
    fail(c.line, "script line " + std::to_string(c.line) + ": " + c.source + ": " + error);
    if (!isExpectation) break;
  }
  // The last command may itself have reached the quit time, with no further pass of the loop to
  // notice it.
  if (quitDue()) res.quit = true;
  return res;
}

ScriptRunner::Result ScriptRunner::runInteractive(std::istream& in, std::ostream& out) {
  Result total;
  std::string text;
  for (int line = 1; !quitDue(); ++line) {
    const Read read = readLine(in, text, Script::kLongestLine);
    if (read == Read::End) break;
    // The rest of the long line is still unread, and going on would take its tail for a new
    // command.
    if (read == Read::TooLong) {
      total.ok = false, total.refused = true, total.line = line;
      total.message = "script line " + std::to_string(line) + " is " + Script::longLine();
      total.failures++;
      rt_.log.log(total.message);
      out << "fail " << total.message << "\n";
      out.flush();
      break;
    }
    if (text == "quit") break;
    Script one = Script::parse(text);
    for (ScriptCommand& c : one.commands) c.line = line;
    // The parser saw one line; name it by its place in the whole input.
    if (!one.ok() && one.error.starts_with("line 1: "))
      one.error = "line " + std::to_string(line) + ": " + one.error.substr(8);
    // A failing command ends only its own one-line script, so the session goes on to the next
    // line.
    Result r = run(one);
    if (!r.ok && total.ok) total.ok = false, total.line = line, total.message = r.message;
    total.failures += r.failures;
    if (r.ok)
      out << "ok\n";
    else
      out << "fail " << r.message << "\n";
    // A controller may wait for this answer before it sends the next line; left in a buffer, the
    // answer would stall both sides.
    out.flush();
  }
  if (quitDue()) total.quit = true;
  return total;
}

}  // namespace eng
