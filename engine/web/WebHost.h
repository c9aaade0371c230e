#pragma once
#include <memory>
#include <string>

#include "engine/core/RealClock.h"
#include "engine/input/FingerIds.h"
#include "engine/runtime/Host.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

class DesktopLifecycle;
class PixmanRenderer;
class Renderer;
class SdlRenderer;
struct Point;

/// How the browser draws.
enum class WebDrawing {
  Cpu,  ///< the CPU compositor into the canvas's 2D pixels
  Gpu,  ///< SDL's renderer on WebGL
};

/// The browser's host: the page's canvas, which fills the page and follows its size, orientation
/// and devicePixelRatio (the display letterboxes and fills as in the desktop window, and picks the
/// picture variant for the canvas's real pixels). The browser calls frame() once an animation
/// frame: it never blocks and never paces. Every finger on a touch screen is its own touch; the
/// mouse and the keys (Space or S shake, the arrows tilt, Enter and Backspace edit) act as in the
/// desktop window; all of it goes through the runtime's InputFeed.
class WebHost final : public Host {
 public:
  explicit WebHost(WebDrawing drawing = WebDrawing::Cpu);
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  bool ok() const override { return renderer_ != nullptr; }
  const Clock& clock() const override { return clock_; }
  Renderer* renderer() const { return renderer_; }
  /// Told Suspend / Resume as the page is hidden and shown again (not owned; null: nobody).
  void setLifecycle(DesktopLifecycle* lifecycle) { lifecycle_ = lifecycle; }
  /// Driven by a test's commands (WebDrive): frames follow the page and draw, but neither step
  /// the runtime nor take the page's input.
  void setDriven(bool driven) { driven_ = driven; }

  void start(Runtime& rt) override;
  bool frame() override;

 private:
  /// Resizes the canvas's pixels to its place on the page times devicePixelRatio when either
  /// changed, and tells the display.
  void followPage();
  void handleEvent(const SDL_Event& e);
  Point pixelToCanvas(double px, double py) const;

  RealClock clock_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<PixmanRenderer> cpu_;
  std::unique_ptr<SdlRenderer> gpu_;
  Renderer* renderer_ = nullptr;
  Runtime* rt_ = nullptr;
  DesktopLifecycle* lifecycle_ = nullptr;
  int pixelW_ = 0, pixelH_ = 0;
  bool mouseDown_ = false, hidden_ = false, driven_ = false;
  FingerIds fingers_;  ///< the fingers held down, as touch ids
};

}  // namespace eng
