#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Options.h"
#include "engine/core/RealClock.h"
#include "engine/input/FingerIds.h"
#include "engine/input/Motion.h"
#include "engine/runtime/Host.h"
#include "engine/sdl/PixmanRenderer.h"
#include "engine/sdl/SdlRenderer.h"

struct SDL_Window;
union SDL_Event;
struct _SDL_GameController;

namespace eng {

struct Point;

class Runtime;
class DesktopLifecycle;

/// The desktop window: a resizable window showing the canvas letterboxed and centred, the mouse as
/// one pointer and a touch screen's fingers as touches of their own, keys and a game controller as
/// the motion sensor, F11 for full screen.
///
/// Keys: Space or S shakes; Left / Right tilt the device to the left / right while held, further
/// the longer they are held (Up / Down tilt it forwards and backwards; see KeyTilt); Enter and
/// Backspace go to a focused text field. All of it reaches the runtime through its InputFeed. The
/// window's host runs on the real clock and paces frames to 60 a second.
class Window final : public Host {
 public:
  /// Opens the window and what draws it (see WindowDrawing; Auto takes the CPU where OpenGL would
  /// itself draw on the CPU).
  Window(const std::string& title, int w, int h, WindowDrawing drawing = WindowDrawing::Auto);
  ~Window() override;
  bool ok() const override { return window_ != nullptr; }
  const Clock& clock() const override { return clock_; }
  Renderer* renderer() const { return renderer_; }
  void setIcon(const std::string& pngPath);
  /// The run ends once the clock passes `ms` (<= 0, the default: when the window closes).
  void setQuitAfter(double ms) { quitAfterMs_ = ms; }
  /// Told Suspend / Resume as the window is minimised and restored, and Exit when it is closed
  /// (not owned; null: nobody).
  void setLifecycle(DesktopLifecycle* lifecycle) { lifecycle_ = lifecycle; }

  void start(Runtime& rt) override;
  bool frame() override;
  void stop() override;

 private:
  /// Hands the window's pending events to the runtime; false once the window is closed.
  bool pumpEvents();
  void handleEvent(const SDL_Event& e);
  /// The controller's readings of the frame, once a frame.
  void feedController();
  /// The runtime's step, drawing and presenting; true when the quit time has passed.
  bool drawFrame();
  /// Waits for the next frame's time.
  void pace();
  void handleKey(Runtime& rt, int sym, bool down, bool repeat);
  /// A point in window coordinates as a canvas point (renderer pixels differ from window
  /// coordinates on high-density screens).
  Point windowToCanvas(Runtime& rt, double wx, double wy) const;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  /// Draws with OpenGL (or SDL's fallback); false when there is none or it draws on the CPU and
  /// `keepSoftware` is false.
  bool openGpuRenderer(bool keepSoftware);
  std::unique_ptr<SdlRenderer> gpu_;
  std::unique_ptr<PixmanRenderer> cpu_;
  Renderer* renderer_ = nullptr;
  _SDL_GameController* controller_ = nullptr;
  bool fullscreen_ = false;
  FingerIds fingers_;             ///< a touch screen's fingers held down, as touch ids
  bool controllerShake_ = false;  ///< the controller asked for a shake since the last frame
  bool vsync_ = false;            ///< presenting waits for the display's refresh
  void (*glFinish_)() = nullptr;  ///< the renderer's GL context, to time drawing apart from the wait

  RealClock clock_;
  Runtime* rt_ = nullptr;
  DesktopLifecycle* lifecycle_ = nullptr;
  double quitAfterMs_ = 0;
  bool running_ = false, minimised_ = false, mouseDown_ = false;
  double nextFrameMs_ = 0;
  /// The controller's last reading of the frame, handed on once a frame (it reports many).
  std::optional<MotionEvent> controllerGravity_;
};

}  // namespace eng
