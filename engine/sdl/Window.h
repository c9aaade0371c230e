#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Options.h"
#include "engine/sdl/PixmanRenderer.h"
#include "engine/sdl/SdlRenderer.h"

struct SDL_Window;
struct _SDL_GameController;

namespace eng {

struct Point;

class Runtime;
class DesktopLifecycle;

/// Frame statistics of a run in the window.
struct FrameStats {
  std::vector<double> frameMs;  ///< update + draw + present of each frame
  std::vector<double> workMs;   ///< the same without the wait for the display's refresh
};

/// The desktop window: a resizable window showing the canvas letterboxed and centred, the mouse as
/// the finger, keys and a game controller as the motion sensor, F11 for full screen.
///
/// Keys: Space or S shakes; Left / Right tilt the device to the left / right while held (Up / Down
/// tilt it forwards and backwards); Enter and Backspace go to a focused text field.
class Window {
 public:
  /// Opens the window and what draws it (see WindowDrawing; Auto takes the CPU where OpenGL would
  /// itself draw on the CPU).
  Window(const std::string& title, int w, int h, WindowDrawing drawing = WindowDrawing::Auto);
  ~Window();
  bool ok() const { return window_ != nullptr; }
  Renderer* renderer() const { return renderer_; }
  void setIcon(const std::string& pngPath);

  /// Runs frames until the window closes or `quitAfterMs` (clock time; <= 0 for never) passes.
  /// `lifecycle` (may be null) is told Suspend / Resume as the window is minimised and restored,
  /// and Exit when it is closed.
  void run(Runtime& rt, double quitAfterMs, FrameStats* stats, DesktopLifecycle* lifecycle);

 private:
  void handleKey(Runtime& rt, int sym, bool down, bool repeat);
  /// A point in window coordinates as a canvas point (renderer pixels differ from window
  /// coordinates on high-density screens).
  Point windowToCanvas(Runtime& rt, int wx, int wy) const;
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
  double tiltX_ = 0, tiltY_ = 0;
  bool controllerShake_ = false;  ///< the controller asked for a shake since the last frame
  bool vsync_ = false;            ///< presenting waits for the display's refresh
  void (*glFinish_)() = nullptr;  ///< the renderer's GL context, to time drawing apart from the wait
};

}  // namespace eng
