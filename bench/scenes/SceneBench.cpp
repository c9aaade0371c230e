// A question on the CPU renderer headless runs draw with, at 960 x 640: a screenshot of the whole
// frame (drawn afresh and written as a PNG), and its two halves apart.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestGame.h"
#include "engine/sdl/PixmanRenderer.h"

namespace {

struct Question {
  std::unique_ptr<eng::PixmanRenderer> renderer = eng::PixmanRenderer::offscreen(960, 640);
  nog::test::TestGame t;
  std::string png = (t.dir.path / "shot.png").string();

  explicit Question(int n) {
    t.rt.display.setRenderer(renderer.get());
    t.settleScene();
    t.startRun(n);
    t.settleScene();
    t.rt.display.render();  // pictures load on their first draw
  }
  ~Question() { t.rt.display.setRenderer(nullptr); }
  void drawAfresh() {
    t.rt.display.invalidate();
    t.rt.display.render();
  }
};

void BM_Screenshot(benchmark::State& state) {
  Question q(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    q.t.rt.display.invalidate();
    q.t.rt.screenshot(q.png);
  }
  state.SetLabel("Question " + std::to_string(state.range(0)));
}

void BM_DrawAfresh(benchmark::State& state) {
  Question q(static_cast<int>(state.range(0)));
  for (auto _ : state) q.drawAfresh();
  state.SetLabel("Question " + std::to_string(state.range(0)));
}

void BM_WritePng(benchmark::State& state) {
  Question q(static_cast<int>(state.range(0)));
  for (auto _ : state) q.renderer->savePng(q.png);
  state.SetLabel("Question " + std::to_string(state.range(0)));
}

BENCHMARK(BM_Screenshot)->Arg(2)->Arg(4)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawAfresh)->Arg(2)->Arg(4)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WritePng)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}
