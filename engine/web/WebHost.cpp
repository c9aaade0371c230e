/*
 * Puts the runtime's picture on the page's canvas and turns SDL's events into the runtime's input.
 * The constructor picks one renderer, and start() must hand over the runtime before frame() does
 * anything. Each frame first matches the canvas to the page, then takes the waiting events, steps
 * the runtime and presents if something was drawn. Pointer positions pass through pixelToCanvas(),
 * which relies on the sizes followPage() keeps.
 */
#include "engine/web/WebHost.h"

#include <SDL.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/runtime/Runtime.h"
#include "engine/sdl/DesktopLifecycle.h"
#include "engine/sdl/FingerInput.h"
#include "engine/sdl/KeyInput.h"
#include "engine/sdl/PixmanRenderer.h"
#include "engine/sdl/SdlRenderer.h"

namespace eng {

namespace {

constexpr const char* kCanvas = "#canvas";

/// The canvas's place on the page in CSS pixels, times the device's pixel ratio: the pixels a
/// sharp picture needs.
void pagePixels(int& w, int& h) {
  double cw = 0, ch = 0;
  emscripten_get_element_css_size(kCanvas, &cw, &ch);
  const double ratio = emscripten_get_device_pixel_ratio();
  // Rounds to the nearest pixel: 411.4 CSS pixels at a ratio of 2.625 are 1079.9, so 1080. A
  // canvas with no size on the page still gets one pixel, so later sizes and divisions never meet
  // a zero.
  w = std::max(1, static_cast<int>(std::lround(cw * ratio)));
  h = std::max(1, static_cast<int>(std::lround(ch * ratio)));
}

}  // namespace

WebHost::WebHost(WebDrawing drawing) {
  // A touch is a finger and nothing else: SDL must not make mouse clicks of it as well.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SDL_Log("video failed to start: %s", SDL_GetError());
    return;
  }
  pagePixels(pixelW_, pixelH_);
  // Not resizable and not high-density in SDL's sense: the host sizes the canvas's pixels itself,
  // and the page's style sizes its place, so that SDL scales neither.
  window_ = SDL_CreateWindow("", 0, 0, pixelW_, pixelH_, 0);
  if (!window_) {
    SDL_Log("the canvas cannot be drawn into: %s", SDL_GetError());
    return;
  }
  // Without a WebGL renderer this falls through to the CPU one below, so asking for Gpu is a
  // preference and not a condition.
  if (drawing == WebDrawing::Gpu) {
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (sdlRenderer_) {
      gpu_ = std::make_unique<SdlRenderer>(sdlRenderer_);
      gpu_->keepOutput();
      renderer_ = gpu_.get();
      return;
    }
    SDL_Log("WebGL is not available (%s); drawing on the CPU", SDL_GetError());
  }
  cpu_ = PixmanRenderer::onWindow(window_);
  renderer_ = cpu_.get();
}

WebHost::~WebHost() {
  // renderer_ only borrows from gpu_ or cpu_. Both go before the SDL renderer and the window they
  // were made on.
  renderer_ = nullptr;
  gpu_.reset();
  cpu_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void WebHost::start(Runtime& rt) {
  rt_ = &rt;
  if (!renderer_) return;
  rt.display.setRenderer(renderer_);
  rt.display.setScreen(renderer_->pixelWidth(), renderer_->pixelHeight());
  rt.textInput.setOnActiveChanged([](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });
}

void WebHost::followPage() {
  int w = 0, h = 0;
  pagePixels(w, h);
  // Runs every frame, so an unchanged size must cost nothing more. On a change the order matters:
  // the window is resized first, the CPU renderer follows it, and only then is its new size read
  // for the display.
  if (w == pixelW_ && h == pixelH_) return;
  pixelW_ = w, pixelH_ = h;
  SDL_SetWindowSize(window_, w, h);
  if (cpu_) cpu_->followWindow();
  rt_->display.setScreen(renderer_->pixelWidth(), renderer_->pixelHeight());
}

bool WebHost::frame() {
  if (!rt_ || !renderer_) return false;
  followPage();
  SDL_Event e;
  // The queue is emptied even when driven, so that page input is dropped instead of piling up
  // until driving ends.
  while (SDL_PollEvent(&e))
    if (!driven_) handleEvent(e);
  const double t0 = clock_.millis();
  if (!driven_) rt_->step();
  if (rt_->display.render()) renderer_->present();
  if (keepStats_) {
    const double ms = clock_.millis() - t0;
    stats_.add(ms, ms);
  }
  return true;
}

Point WebHost::pixelToCanvas(double px, double py) const {
  // Goes from window pixels to the renderer's own pixels before the display's fit is undone. With
  // a window 1080 wide and a renderer 540 wide, px 400 becomes 200; when both sizes agree the step
  // changes nothing.
  return rt_->display.fit().pixelToCanvas(px * renderer_->pixelWidth() / std::max(1, pixelW_),
                                          py * renderer_->pixelHeight() / std::max(1, pixelH_));
}

void WebHost::handleEvent(const SDL_Event& e) {
  Runtime& rt = *rt_;
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window, so 0.5 of a 1080 pixel width is 540
      // before the conversion.
      fingerInput(rt, fingers_, e,
                  [&](double fx, double fy) { return pixelToCanvas(fx * pixelW_, fy * pixelH_); });
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      // Mouse events that SDL made from a touch are skipped here too, since the finger case has
      // already reported that touch.
      if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) break;
      if (e.type == SDL_MOUSEMOTION && !mouseDown_) break;
      if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
      Point p = e.type == SDL_MOUSEMOTION ? pixelToCanvas(e.motion.x, e.motion.y)
                                          : pixelToCanvas(e.button.x, e.button.y);
      Phase ph = e.type == SDL_MOUSEBUTTONDOWN ? Phase::Press
                 : e.type == SDL_MOUSEBUTTONUP ? Phase::Release
                                               : Phase::Move;
      // A press sets it, a move keeps it and a release clears it. Moves with no button held were
      // dropped above, so the runtime sees only drags.
      mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN || (mouseDown_ && e.type == SDL_MOUSEMOTION);
      rt.input.touch(ph, p, e.type == SDL_MOUSEBUTTONDOWN ? e.button.clicks : 1, {TouchSource::Mouse, 0});
      break;
    }
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      rt.input.wheel(pixelToCanvas(x, y), e.wheel.preciseX, e.wheel.preciseY);
      break;
    }
    case SDL_TEXTINPUT:
      rt.input.text(e.text.text);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      keyInput(rt, e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
      break;
    case SDL_WINDOWEVENT:
      // hidden_ lets a repeated event through only once, so Suspend and Resume strictly alternate,
      // beginning with Suspend.
      if (e.window.event == SDL_WINDOWEVENT_HIDDEN && !hidden_) {
        hidden_ = true;
        if (lifecycle_) lifecycle_->post(Lifecycle::Suspend);
      } else if (e.window.event == SDL_WINDOWEVENT_SHOWN && hidden_) {
        hidden_ = false;
        if (lifecycle_) lifecycle_->post(Lifecycle::Resume);
      }
      break;
    default:
      break;
  }
}

}  // namespace eng
