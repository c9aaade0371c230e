#include "engine/runtime/Runtime.h"

#include "engine/core/Guard.h"
#include "engine/widgets/ScrollView.h"

namespace eng {

Runtime::Runtime(const Clock& c, EventLog& l, Fonts& fonts, std::string assetRoot)
    : clock(c),
      log(l),
      display(fonts, l, std::move(assetRoot)),
      timers(c, l),
      tweens(c, l),
      frames(l),
      touch(display, l, c),
      motion(l),
      textInput(l),
      input(c, touch, motion, textInput),
      keyTilt(c, input),
      scenes(display, timers, tweens, l),
      alerts(display, l) {
  touch.setBlocker([this] { return scenes.isChanging(); });
  touch.setInterceptor([this](Phase ph, Point p, int id) { return alerts.onTouch(ph, p, id); });
  // What takes the screen away from a finger ends its touch: no later phase of it lands on what
  // comes next.
  scenes.setOnChangeStart([this](double ms) {
    touch.cancelHeld();
    touch.screenChanged(ms);
  });
  alerts.setOnOpen([this] { touch.cancelHeld(); });
  alerts.setOnClose([this] { touch.screenChanged(); });
  input.setWheelTarget([this](Point p, double x, double y) { ScrollView::wheelAt(display, p, x, y); });
}

Runtime::~Runtime() {
  // Widgets give back keyboard focus and timers when they are removed; that must happen while
  // the text input and the timers still exist, before the display (built first) goes.
  display.stage().removeAll();
  display.systemLayer().removeAll();
  timers.cancelAll();
  tweens.cancelAll();
}

void Runtime::step() {
  frames.update();
  motion.update();
  timers.update();
  tweens.update();
  for (auto& p : pollers_) guarded(log, "poll", [&] { p(); });
  display.flushRetired();
  frames_++;
  // Held keys tilt the device between frames, as any input arrives: a recording of the tilt they
  // gave replays to the same motion events.
  keyTilt.update();
  input.frameEnded();
}

bool Runtime::captureScreen(const std::string& path, int quality) {
  Renderer* r = display.renderer();
  if (!r) return false;
  PixelReader* reader = r->pixelReader();
  std::string why;
  bool ok = false;
  if (!reader) why = "the renderer cannot read its pixels back";
  if (reader) {
    if (!r->keepsOutput()) display.invalidate();
    display.render(0, 0, 0, true);
    ok = reader->saveJpg(path, quality, &why);
  }
  if (ok)
    log.event("capture", path);
  else
    log.log("screen capture failed: " + path + ": " + why);
  return ok;
}

bool Runtime::screenshot(const std::string& path, std::string* error) {
  Renderer* r = display.renderer();
  std::string why = "nothing can draw (no renderer)";
  bool ok = false;
  PixelReader* reader = r ? r->pixelReader() : nullptr;
  if (r && !reader) why = "the renderer cannot read its pixels back";
  if (reader) {
    if (!r->keepsOutput()) display.invalidate();
    display.render(0, 0, 0, true);
    ok = reader->savePng(path, &why);
  }
  if (!ok) log.log("screenshot failed: " + path + ": " + why);
  if (!ok && error) *error = why;
  return ok;
}

}  // namespace eng
