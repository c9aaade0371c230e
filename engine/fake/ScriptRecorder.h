#pragma once
#include <cstdint>
#include <string>

#include "engine/core/FileWriter.h"
#include "engine/input/InputObserver.h"

namespace eng {

class EventLog;

/// Writes the input of a session (window or headless) as a driver script, so that `--script`
/// replays it on the virtual clock to the same events: a header comment with the wall-clock start
/// and screen size (the options to replay with), then, for every frame that carried input, a
/// `wait` up to that frame followed by that frame's press / move / release / wheel / shake / tilt /
/// type / key lines (touches with the `mouse` or `finger N` that made them; held arrow keys as the
/// tilts they gave). Waits are whole frames of the replay (Runtime::kFrameMs), placed at the frame
/// nearest to the clock's value, and frames that carried input stay distinct frames.
class ScriptRecorder final : public InputObserver {
 public:
  /// Keeps the script in memory (text()). `wallStartSeconds` is the wall clock at clock value 0;
  /// `startMs` the clock's value now; `replayOptions` further options the replay needs (e.g.
  /// "--platform android"), named in the header.
  ScriptRecorder(int64_t wallStartSeconds, int screenW, int screenH, double startMs = 0,
                 const std::string& replayOptions = "");
  /// Writes the script to `file` as it goes, line by line (open it FileWriter::Mode::AsItGoes, so
  /// that the session that crashes is there to replay), and keeps none of it in memory. When a
  /// write fails, one line on `log` says so and the file ends with the lines before it.
  ScriptRecorder(FileWriter file, EventLog& log, int64_t wallStartSeconds, int screenW, int screenH,
                 double startMs = 0, const std::string& replayOptions = "");
  ~ScriptRecorder() override;
  ScriptRecorder(const ScriptRecorder&) = delete;
  ScriptRecorder& operator=(const ScriptRecorder&) = delete;

  /// False once a write to the file failed.
  bool ok() const { return ok_; }
  /// Writes a closing `wait` up to the last frame seen, so that a replay also runs the frames
  /// after the last input (where the trouble may be). The destructor calls it; later input goes on
  /// from there.
  void finish();
  /// Everything written so far, when kept in memory.
  const std::string& text() const { return text_; }

  void onFrame(double ms) override { now_ = ms; }
  void onTouch(Phase phase, Point canvas, int clicks, TouchFrom from) override;
  void onShake() override;
  void onTilt(double gx, double gy, double gz) override;
  void onWheel(Point canvas, double notchesX, double notchesY) override;
  void onText(const std::string& utf8) override;
  void onKey(Key key) override;
  void onScreen(int w, int h) override;
  void onLifecycle(const std::string& what) override;

 private:
  void input(const std::string& line);
  void waitUpToNow();
  void write(const std::string& line);

  void header(int64_t wallStartSeconds, int screenW, int screenH, const std::string& replayOptions);

  FileWriter file_;
  EventLog* log_ = nullptr;  ///< set when writing to a file
  bool ok_ = true;
  std::string text_;
  double startMs_, now_, lastInputMs_;
  long long lastFrame_ = 0;
};

}  // namespace eng
