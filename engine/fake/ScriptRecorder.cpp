/*
 * Turns observed input into the lines of a driver script. Each input handler formats one line and
 * passes it to input, which first writes a wait if the clock has moved since the last one. Lines
 * then go through write, to the string in memory or, when log_ is set, to the file. Waits are
 * worked out from now_, so onFrame must report a frame's time before that frame's input arrives.
 */
#include "engine/fake/ScriptRecorder.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/EventLog.h"
#include "engine/core/NumberText.h"
#include "engine/runtime/Runtime.h"

namespace eng {

namespace {

/// Shortest text that reads back as the same double, so replayed touches land exactly.
std::string exact(double v) {
  return shortestNumber(v);
}

// Drops trailing zeros and then a bare point: 50.000 becomes 50, and 16.670 becomes 16.67. The
// point stops the loop, so zeros before it stay.
std::string millis(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// Escapes the same two characters that the script parser unescapes.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

ScriptRecorder::ScriptRecorder(int64_t wallStart, int screenW, int screenH, double startMs,
                               const std::string& replayOptions)
    : startMs_(startMs), now_(startMs), lastInputMs_(startMs) {
  header(wallStart, screenW, screenH, replayOptions);
}

ScriptRecorder::ScriptRecorder(FileWriter file, EventLog& log, int64_t wallStart, int screenW, int screenH,
                               double startMs, const std::string& replayOptions)
    : file_(std::move(file)),
      log_(&log),
      ok_(file_.isOpen()),
      startMs_(startMs),
      now_(startMs),
      lastInputMs_(startMs) {
  header(wallStart, screenW, screenH, replayOptions);
}

void ScriptRecorder::header(int64_t wallStart, int screenW, int screenH, const std::string& replayOptions) {
  std::time_t t = static_cast<std::time_t>(wallStart);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", &tm);
  write(std::string("# recorded session, started ") + date);
  write("# replay with: --headless --wall-clock " + std::to_string(wallStart) + " --screen " +
        std::to_string(screenW) + "x" + std::to_string(screenH) +
        (replayOptions.empty() ? "" : " " + replayOptions) + " --script FILE");
}

ScriptRecorder::~ScriptRecorder() {
  finish();
}

void ScriptRecorder::write(const std::string& line) {
  if (!log_) {
    text_ += line;
    text_ += '\n';
    return;
  }
  if (!ok_) return;
  // Each line lands in the file at once: the session that crashes is the one worth replaying.
  if (file_.write(line + '\n')) return;
  // Later lines are then dropped without a further message, so the file has no gap in the middle.
  ok_ = false;
  log_->log("cannot write the recording " + file_.path() + " any more (" + file_.error() + "); it ends " +
            (file_.endsWhole() ? "before" : "inside") + " the line \"" + line.substr(0, 40) + "\"");
}

void ScriptRecorder::finish() {
  waitUpToNow();
}

void ScriptRecorder::input(const std::string& line) {
  waitUpToNow();
  write(line);
}

void ScriptRecorder::waitUpToNow() {
  // Inputs at the same clock value share one wait, and a second finish() without a new frame adds
  // nothing.
  if (now_ != lastInputMs_) {
    // Counted from the start, not from the last input, so rounding does not add up: inputs 10.4
    // and 20.8 frames in land on 10 and 21, giving waits of 10 and 11 frames.
    long long frame = std::llround((now_ - startMs_) / Runtime::kFrameMs);
    // Inputs 10.1 and 10.3 frames in both round to 10; the second moves to 11, so the wait is at
    // least one frame.
    if (frame <= lastFrame_) frame = lastFrame_ + 1;
    write("wait " + millis(static_cast<double>(frame - lastFrame_) * Runtime::kFrameMs));
    lastFrame_ = frame;
    lastInputMs_ = now_;
  }
}

void ScriptRecorder::onTouch(Phase phase, Point p, int clicks, TouchFrom from) {
  const char* verb = phase == Phase::Press ? "press" : phase == Phase::Move ? "move" : "release";
  // A cancelled touch ends like a release as far as a script can tell.
  std::string line = std::string(verb) + " " + exact(p.x) + " " + exact(p.y);
  // The count goes before the touch source, the order the parser requires. One click and finger 0
  // are its defaults and are left out.
  if (phase == Phase::Press && clicks > 1) line += " clicks " + std::to_string(clicks);
  if (from.source == TouchSource::Mouse)
    line += " mouse";
  else if (from.id != 0)
    line += " finger " + std::to_string(from.id);
  input(line);
}

void ScriptRecorder::onShake() {
  input("shake");
}

void ScriptRecorder::onTilt(double gx, double gy, double gz) {
  input("tilt " + exact(gx) + " " + exact(gy) + " " + exact(gz));
}

void ScriptRecorder::onWheel(Point p, double notchesX, double notchesY) {
  input("wheel " + exact(p.x) + " " + exact(p.y) + " " + exact(notchesX) + " " + exact(notchesY));
}

void ScriptRecorder::onText(const std::string& utf8) {
  input("type " + quoted(utf8));
}

void ScriptRecorder::onKey(Key key) {
  input(std::string("key ") + keyName(key));
}

void ScriptRecorder::onScreen(int w, int h) {
  input("screen " + std::to_string(w) + " " + std::to_string(h));
}

void ScriptRecorder::onLifecycle(const std::string& what) {
  input("lifecycle " + what);
}

}  // namespace eng
