#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/Matrix.h"

namespace eng {

class Display;
class EventLog;

/// System alerts drawn by the runtime above everything and never mirrored. While one is open it
/// takes every touch; the frame loop, clocks and timers keep running.
class Alerts {
 public:
  /// Receives the 1-based index of the chosen button.
  using Choice = std::function<void(int index)>;
  Alerts(Display& display, EventLog& log) : display_(display), log_(log) {}

  /// Opens an alert with one to three buttons (more are dropped). Writes an `alert` event.
  void show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
            Choice choice);
  bool isOpen() const { return open_; }
  /// Called whenever an alert opens, before it takes any touch.
  void setOnOpen(std::function<void()> f) { onOpen_ = std::move(f); }
  /// Called whenever an alert closes, before its choice runs.
  void setOnClose(std::function<void()> f) { onClose_ = std::move(f); }
  const std::string& title() const { return title_; }
  const std::vector<std::string>& buttons() const { return buttons_; }
  /// Presses the button bearing `label`; false when no alert is open or no button bears it.
  bool choose(const std::string& label);
  /// Closes the alert as if button `index` (1-based) was pressed.
  void chooseIndex(int index);
  /// Touch handling while open; returns true when the touch was taken (always, while open). A
  /// button is chosen when the touch `id` that pressed it lifts on it, whatever other fingers do.
  bool onTouch(Phase phase, Point p, int id);
  /// The font of alert texts; empty (the default) means the display's default font.
  void setFont(std::string f) { font_ = std::move(f); }

 private:
  Display& display_;
  EventLog& log_;
  std::string font_;
  bool open_ = false;
  std::string title_;
  std::vector<std::string> buttons_;
  std::vector<Bounds> buttonBoxes_;
  Choice choice_;
  GroupPtr panel_;
  std::map<int, int> pressed_;  ///< touch id: the button (1-based) it pressed, 0 none
  std::function<void()> onOpen_, onClose_;
};

}  // namespace eng
