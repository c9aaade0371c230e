#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/FrameListeners.h"
#include "engine/anim/Timers.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Clock.h"
#include "engine/core/EventLog.h"
#include "engine/display/Display.h"
#include "engine/input/InputFeed.h"
#include "engine/input/KeyTilt.h"
#include "engine/input/Motion.h"
#include "engine/input/TextInput.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scenes.h"
#include "engine/widgets/Alerts.h"

namespace eng {

/// The 2D runtime: display tree, time, input, scenes and alerts, advanced one frame at a time by
/// whoever runs the loop (the window or the headless driver). Everything runs on one thread.
class Runtime {
 public:
  static constexpr double kFrameMs = 1000.0 / 60.0;

  Runtime(const Clock& clock, EventLog& log, Fonts& fonts, std::string assetRoot);
  ~Runtime();

  const Clock& clock;
  EventLog& log;
  Display display;
  Timers timers;
  Tweens tweens;
  FrameListeners frames;
  Touch touch;
  Motion motion;
  TextInput textInput;
  /// Where the window and the headless driver send their input (and a recorder watches it).
  InputFeed input;
  /// Arrow keys held on a keyboard, as the device's tilt (fed through `input` each frame).
  KeyTilt keyTilt;
  Scenes scenes;
  Alerts alerts;

  /// Called once a frame after the tweens (network queues and the like).
  void addPoller(std::function<void()> fn) { pollers_.push_back(std::move(fn)); }
  /// Called after every frame's update; the headless driver and statistics hook in here.
  void step();
  long long frameCount() const { return frames_; }

  /// Draws a frame and saves it as a JPEG. Writes a `capture` event. False when nothing can draw
  /// or the file cannot be written (a console line names the reason).
  bool captureScreen(const std::string& path, int quality = 90);
  /// Draws a frame and saves it as a PNG. False, the reason logged and in `error` when given,
  /// when nothing can draw or the file cannot be written; what stood at `path` is then as it was.
  bool screenshot(const std::string& path, std::string* error = nullptr);

 private:
  std::vector<std::function<void()>> pollers_;
  long long frames_ = 0;
};

}  // namespace eng
