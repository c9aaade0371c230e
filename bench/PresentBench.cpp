// What showing a frame costs in the window the CPU compositor draws into: the window's own pixels
// (SDL's window surface, which the X11 driver backs with a MIT-SHM shared-memory image when the
// server offers one) shown whole, and a clock's hand of 45 x 45 pixels shown alone. Needs an X
// display: PresentBench [W H], e.g. under Xvfb.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

int gW = 1920, gH = 1080;

struct Shown {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  Shown() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("present", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, gW, gH, 0);
    if (window) surface = SDL_GetWindowSurface(window);
    if (surface) SDL_FillRect(surface, nullptr, 0x336699);
  }
  ~Shown() {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

void present(benchmark::State& state, int w, int h) {
  Shown s;
  if (!s.surface) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Rect r{0, 0, w ? w : gW, h ? h : gH};
  Uint32 colour = 0;
  for (auto _ : state) {
    // A pixel changed, as a frame would change it, so that nothing can be skipped.
    static_cast<Uint32*>(s.surface->pixels)[0] = ++colour;
    SDL_UpdateWindowSurfaceRects(s.window, &r, 1);
  }
  state.SetLabel(std::to_string(r.w) + " x " + std::to_string(r.h) + " of " + std::to_string(gW) + " x " +
                 std::to_string(gH));
}

void BM_PresentWhole(benchmark::State& state) {
  present(state, 0, 0);
}
void BM_PresentClockHand(benchmark::State& state) {
  present(state, 45, 45);
}
BENCHMARK(BM_PresentWhole)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PresentClockHand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc >= 3) gW = std::atoi(argv[1]), gH = std::atoi(argv[2]);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
