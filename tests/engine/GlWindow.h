#pragma once
// A hidden window with an accelerated SDL renderer on the X display, for tests of the OpenGL
// path. Without a display (or video, or an accelerated renderer) it holds none and says why.
#include <SDL.h>

#include <cstdlib>
#include <string>

namespace eng::test {

struct GlWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::string missing;  ///< why there is no renderer

  GlWindow(int w, int h) {
    const char* x = std::getenv("DISPLAY");
    if (!x || !*x) {
      missing = "no X display";
      return;
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      missing = std::string("no video: ") + SDL_GetError();
      return;
    }
    window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) missing = "no accelerated renderer";
  }
  ~GlWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;
};

}  // namespace eng::test
