#include "engine/sdl/Window.h"

#include <SDL.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/input/DeviceMotion.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/DesktopLifecycle.h"
#include "engine/sdl/FingerInput.h"
#include "engine/sdl/KeyInput.h"
#include "engine/sdl/PictureFile.h"

namespace eng {

namespace {

/// True when the current OpenGL context draws on the CPU.
bool softwareGl() {
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  if (!name) return false;
  std::string n(reinterpret_cast<const char*>(name));
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (n.find(soft) != std::string::npos) return true;
  return false;
}

/// True when the machine shows a GPU render node this process may open: without one, OpenGL can
/// only be a software rasteriser.
bool hasRenderNode() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0 && access(e.path().c_str(), R_OK | W_OK) == 0)
      return true;
  return false;
}

/// The interval within which SDL counts mouse clicks as one multi-click: its hint when set, else
/// its own 500 ms (on X11 and Wayland SDL does not ask the desktop).
double doubleClickMs() {
  const char* hint = SDL_GetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME);
  return hint && *hint ? std::atof(hint) : 500;
}

}  // namespace

Window::Window(const std::string& title, int w, int h, WindowDrawing drawing) {
  // The window's own pixels are the CPU's; SDL need not make them an OpenGL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0 &&
      SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SDL_Log("video failed to start: %s", SDL_GetError());
    return;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    SDL_Log("window failed to open: %s", SDL_GetError());
    return;
  }
  // Without a GPU, OpenGL is a software rasteriser that costs a tenth of a second to start and
  // copies every frame whole; the CPU compositor draws into the window's pixels and shows only
  // what changed.
  bool gpuFirst = drawing == WindowDrawing::Gpu || (drawing == WindowDrawing::Auto && hasRenderNode());
  if (drawing != WindowDrawing::Cpu && gpuFirst && openGpuRenderer(drawing == WindowDrawing::Gpu)) return;
  if (drawing != WindowDrawing::Gpu) {
    cpu_ = PixmanRenderer::onWindow(window_);
    if (cpu_) {
      renderer_ = cpu_.get();
      return;
    }
  }
  if (openGpuRenderer(true)) return;
  SDL_Log("renderer failed to start: %s", SDL_GetError());
  SDL_DestroyWindow(window_);
  window_ = nullptr;
}

bool Window::openGpuRenderer(bool keepSoftware) {
  sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!sdlRenderer_ && keepSoftware) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer_) return false;
  SDL_RendererInfo info;
  bool software = SDL_GetRendererInfo(sdlRenderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE);
  bool gl = !software && std::string(info.name).rfind("opengl", 0) == 0;
  if (gl && softwareGl()) software = true;
  if (software && !keepSoftware) {
    SDL_DestroyRenderer(sdlRenderer_);
    sdlRenderer_ = nullptr;
    return false;
  }
  gpu_ = std::make_unique<SdlRenderer>(sdlRenderer_);
  gpu_->keepOutput();
  renderer_ = gpu_.get();
  // Waiting for the refresh paces a display that has one. A software rasteriser behind OpenGL
  // (Mesa's llvmpipe, as under a virtual X server) has none to wait for: asking for it there
  // only makes some frames wait a whole refresh for nothing, so frames are paced by the loop.
  if (software) return true;
  vsync_ = SDL_RenderSetVSync(sdlRenderer_, 1) == 0;
  if (vsync_ && gl) glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  return true;
}

Window::~Window() {
  renderer_ = nullptr;
  gpu_.reset();
  cpu_.reset();
  if (controller_) SDL_GameControllerClose(controller_);
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void Window::setIcon(const std::string& path) {
  if (!window_) return;
  std::string why;
  auto icon = readPictureFile(path, {}, why);
  SDL_Surface* s = icon ? surfaceOver(*icon) : nullptr;
  if (!s) {
    SDL_Log("the window's icon %s is not used: %s", path.c_str(), icon ? SDL_GetError() : why.c_str());
    return;
  }
  SDL_SetWindowIcon(window_, s);
  SDL_FreeSurface(s);
}

Point Window::windowToCanvas(Runtime& rt, double wx, double wy) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  double px = wx * static_cast<double>(renderer_->pixelWidth()) / ww;
  double py = wy * static_cast<double>(renderer_->pixelHeight()) / wh;
  return rt.display.fit().pixelToCanvas(px, py);
}

void Window::handleKey(Runtime& rt, int sym, bool down, bool repeat) {
  if (sym == SDLK_F11) {
    if (down && !repeat) {
      fullscreen_ = !fullscreen_;
      SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    return;
  }
  keyInput(rt, sym, down, repeat);
}

void Window::start(Runtime& rt) {
  rt_ = &rt;
  if (!window_) return;
  rt.display.setRenderer(renderer_);
  rt.touch.setMultiClickMs(doubleClickMs());
  rt.textInput.setOnActiveChanged([](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });
  SDL_StopTextInput();
  running_ = true;
  nextFrameMs_ = clock_.millis();
}

void Window::stop() {
  if (rt_) rt_->textInput.setOnActiveChanged({});
}

bool Window::frame() {
  if (!window_ || !rt_ || !running_) return false;
  if (!pumpEvents()) return false;
  feedController();
  if (drawFrame()) return false;
  pace();
  return true;
}

bool Window::pumpEvents() {
  SDL_Event e;
  while (running_ && SDL_PollEvent(&e)) handleEvent(e);
  return running_;
}

void Window::handleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      running_ = false;
      if (lifecycle_) lifecycle_->post(Lifecycle::Exit);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      rt_->display.invalidate();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) rt_->display.invalidate();
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        if (cpu_) cpu_->followWindow();
        rt_->display.setScreen(renderer_->pixelWidth(), renderer_->pixelHeight());
      }
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        minimised_ = true;
        if (lifecycle_) lifecycle_->post(Lifecycle::Suspend);
      }
      if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) &&
          minimised_) {
        minimised_ = false;
        if (lifecycle_) lifecycle_->post(Lifecycle::Resume);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      if (e.type == SDL_MOUSEMOTION && !mouseDown_) break;
      if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
      // SDL's mouse made from a touch screen's finger: the finger itself comes below.
      if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) break;
      Point p = windowToCanvas(*rt_, e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x,
                               e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y);
      Phase ph = e.type == SDL_MOUSEBUTTONDOWN ? Phase::Press
                 : e.type == SDL_MOUSEBUTTONUP ? Phase::Release
                                               : Phase::Move;
      mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN || (mouseDown_ && e.type == SDL_MOUSEMOTION);
      // SDL counts the clicks of a double-click; the runtime drops a second click that comes
      // just after the screen changed under it.
      rt_->input.touch(ph, p, e.type == SDL_MOUSEBUTTONDOWN ? e.button.clicks : 1, {TouchSource::Mouse, 0});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Every finger of a touch screen is a touch of its own, as on a phone.
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window_, &ww, &wh);
      fingerInput(*rt_, fingers_, e,
                  [&](double fx, double fy) { return windowToCanvas(*rt_, fx * ww, fy * wh); });
      break;
    }
    case SDL_MOUSEWHEEL: {
      int wx = 0, wy = 0;
      SDL_GetMouseState(&wx, &wy);
      double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
      rt_->input.wheel(windowToCanvas(*rt_, wx, wy), flip * e.wheel.preciseX, flip * e.wheel.preciseY);
      break;
    }
    case SDL_TEXTINPUT:
      rt_->input.text(e.text.text);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handleKey(*rt_, e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (!controller_) {
        controller_ = SDL_GameControllerOpen(e.cdevice.which);
        if (controller_ && SDL_GameControllerHasSensor(controller_, SDL_SENSOR_ACCEL))
          SDL_GameControllerSetSensorEnabled(controller_, SDL_SENSOR_ACCEL, SDL_TRUE);
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controller_ &&
          SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
      }
      break;
    case SDL_CONTROLLERSENSORUPDATE:
      if (e.csensor.sensor == SDL_SENSOR_ACCEL) {
        // m/s^2 along the controller's axes -> g along the device's.
        double gx = e.csensor.data[0] / SDL_STANDARD_GRAVITY, gy = -e.csensor.data[2] / SDL_STANDARD_GRAVITY;
        double gz = -e.csensor.data[1] / SDL_STANDARD_GRAVITY;
        double mag = std::sqrt(gx * gx + gy * gy + gz * gz);
        controllerGravity_ = MotionEvent{gx, gy, gz, false};
        if (mag > kShakeG) controllerShake_ = true;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) controllerShake_ = true;
      break;
    default:
      break;
  }
}

void Window::feedController() {
  // The controller reports many readings a frame: its shakes and the gravity that motion events
  // carry this frame are recorded once a frame, as a script replays them.
  if (controllerShake_) {
    controllerShake_ = false;
    rt_->input.shake();
  }
  if (controllerGravity_) {
    const MotionEvent &g = *controllerGravity_, &now = rt_->motion.gravity();
    if (g.xGravity != now.xGravity || g.yGravity != now.yGravity || g.zGravity != now.zGravity)
      rt_->input.tilt(g.xGravity, g.yGravity, g.zGravity);
    controllerGravity_.reset();
  }
}

bool Window::drawFrame() {
  Runtime& rt = *rt_;
  double t0 = clock_.millis();
  rt.step();
  bool drawn = rt.display.render();
  double work = -1;
  if (keepStats_ && vsync_ && drawn) {
    // The wait for the refresh happens inside present: the drawing is finished first, so that
    // the work is timed apart from it (a driver that draws asynchronously is waited for here).
    SDL_RenderFlush(sdlRenderer_);
    if (glFinish_) glFinish_();
    work = clock_.millis() - t0;
  }
  // A frame like the last one leaves the window showing what it shows: nothing is presented.
  if (drawn) renderer_->present();
  double t1 = clock_.millis();
  if (keepStats_) stats_.add(t1 - t0, work >= 0 ? work : t1 - t0);
  return quitAfterMs_ > 0 && t1 >= quitAfterMs_;
}

void Window::pace() {
  nextFrameMs_ += Runtime::kFrameMs;
  double wait = nextFrameMs_ - clock_.millis();
  if (wait > 0)
    SDL_Delay(static_cast<Uint32>(wait));
  else if (wait < -100)
    nextFrameMs_ = clock_.millis();
}

}  // namespace eng
