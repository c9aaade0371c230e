// Per-frame cost of a busy scene: N images, each rotated, scaled, tinted and always tweening,
// updated on a virtual clock and drawn by the offscreen software renderer at 960 x 640.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/fake/VirtualClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/PixmanRenderer.h"
#include "engine/sdl/TtfFonts.h"
#include "engine/sdl/TurnedPicture.h"
#include "support/SdlSoftwareRenderer.h"

namespace {

const char* kAssets = NOG_SOURCE_DIR "/assets";

/// The image every sprite shows: one of the game's pictures when the assets are there, else a
/// generated one.
std::string spriteFile(std::string& root) {
  root = kAssets;
  if (std::filesystem::exists(std::filesystem::path(root) / "Ghost.png")) return "Ghost.png";
  root = (std::filesystem::temp_directory_path() / "nog-bench").string();
  std::filesystem::create_directories(root);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 230, 120, 30, 255));
  SDL_SaveBMP(s, (root + "/Sprite.bmp").c_str());
  SDL_FreeSurface(s);
  return "Sprite.bmp";
}

struct Scene {
  eng::VirtualClock clock;
  eng::EventLog log{clock};
  std::string root;
  std::string file = spriteFile(root);
  eng::TtfFonts fonts{log, kAssets};
  // Before the runtime: the display releases its textures on it when it goes.
  std::unique_ptr<eng::Renderer> renderer;
  eng::Runtime rt{clock, log, fonts, root};

  /// `cpu`: the CPU compositor headless runs draw with; else SDL's software renderer.
  Scene(int n, bool cpu)
      : renderer(cpu ? std::unique_ptr<eng::Renderer>(eng::PixmanRenderer::offscreen(960, 640))
                     : std::unique_ptr<eng::Renderer>(eng::SdlSoftwareRenderer::offscreen(960, 640))) {
    log.setQuiet(true);
    rt.display.setCanvas(480, 320);
    rt.display.setRenderer(renderer.get());
    auto layer = rt.display.newGroup();
    rt.display.stage().insert(layer);
    for (int i = 0; i < n; ++i) {
      auto img = rt.display.newImage(file, 40, 40);
      img->x = 20 + (i * 37) % 440;
      img->y = 20 + (i * 53) % 280;
      img->rotation = i * 7 % 360;
      img->xScale = 0.6 + (i % 5) * 0.2;
      img->yScale = -(0.6 + (i % 3) * 0.2);  // some mirrored
      img->setFillColor(1, 0.5 + (i % 2) * 0.5, 0.3 + (i % 7) * 0.1);
      img->alpha = 0.8;
      layer->insert(img);
      swing(img, i % 2 ? 1 : -1);
      rt.tweens.to(img, {.rotation = 360.0 * (i % 2 ? 1 : -1)},
                   {.timeMs = 1e9, .easing = eng::Easing::Linear, .delta = true});
    }
    rt.step();
  }
  // A back-and-forth tween that restarts itself from its completion, as question scenes do.
  void swing(const std::shared_ptr<eng::Image>& img, double dir) {
    eng::Handle<eng::Image> h = img;
    rt.tweens.to(
        img, {.x = 15 * dir, .xScale = 0.1 * dir},
        {.timeMs = 700, .easing = eng::Easing::InOutBack, .delta = true, .onComplete = [this, h, dir] {
           if (auto p = h.lock()) swing(p, -dir);
         }});
  }
  void update() {
    clock.advance(eng::Runtime::kFrameMs);
    rt.step();
  }
  /// Draws the whole frame (a frame like the last one would otherwise draw nothing).
  void draw() {
    rt.display.invalidate();
    rt.display.render();
    renderer->present();
  }
};

void BM_Update(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), true);
  for (auto _ : state) scene.update();
  state.counters["objects"] = static_cast<double>(state.range(0));
  state.counters["ns/object"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Render(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
  state.SetLabel(state.range(1) ? "cpu" : "sdl");
  scene.draw();  // the texture loads on the first frame; measure the frames after it
  for (auto _ : state) scene.draw();
  state.counters["objects"] = static_cast<double>(state.range(0));
  state.counters["ns/object"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["draws"] = scene.renderer->drawCalls();
}

void BM_Frame(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
  state.SetLabel(state.range(1) ? "cpu" : "sdl");
  scene.draw();
  for (auto _ : state) {
    scene.update();
    scene.draw();
  }
  state.counters["objects"] = static_cast<double>(state.range(0));
}

/// One of the game's pictures with clear margins (0: the ghost, 1: the lantern), turned a little
/// further each time (so never drawn where it was a moment ago) at 1.5 pixels a texel, on a 1920 x
/// 1080 screen; drawn within its outline or (`outline` 0) over its whole rectangle.
void BM_TurnedPicture(benchmark::State& state) {
  auto renderer = eng::PixmanRenderer::offscreen(1920, 1080);
  renderer->outlineTurnedPictures(state.range(1) != 0);
  std::string why;
  const char* file = state.range(0) ? "Lanturn@2x.png" : "Ghost@2x.png";
  const int texture = renderer->imageTexture(std::string(kAssets) + "/" + file, why);
  if (!texture) {
    state.SkipWithError(why.c_str());
    return;
  }
  const double w = state.range(0) ? 242 : 306, h = state.range(0) ? 400 : 342, scale = 1.5;
  double degrees = 0;
  for (auto _ : state) {
    degrees += 0.37;
    const double c = std::cos(degrees * M_PI / 180) * scale, s = std::sin(degrees * M_PI / 180) * scale;
    std::vector<eng::Vertex> vs;
    for (const auto& [u, v] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
      const double x = (u - 0.5) * w, y = (v - 0.5) * h;
      vs.push_back({float(960 + c * x - s * y), float(540 + s * x + c * y), 1, 1, 1, 1, float(u), float(v)});
    }
    renderer->drawTriangles(texture, vs, {0, 1, 2, 0, 2, 3});
    renderer->finish();
  }
  state.SetLabel(std::string(file) + (state.range(1) ? ", outline" : ", rectangle"));
}

/// The span filler alone, on one thread: a 306 x 342 picture of random translucent texels, turned
/// a little further each time at 1.5 pixels a texel, every row of it drawn within its outline onto
/// a 640 x 640 screen; with each instruction set (0 plain, 1 SSE2, 2 AVX2, as far as the machine
/// goes), drawn at once or (`kept` 1) sampled and the samples blended.
void BM_TurnedSpan(benchmark::State& state) {
  const auto wanted = static_cast<eng::TurnedSpanInstructions>(state.range(0));
  if (eng::limitTurnedSpanInstructions(wanted) != wanted) {
    state.SkipWithError("not on this machine");
    return;
  }
  const int tw = 306, th = 342, size = 640;
  std::mt19937 rng(3);
  std::vector<uint32_t> texels(size_t(tw) * th);
  for (uint32_t& t : texels) {
    const uint32_t a = rng() % 256;
    t = a << 24 | (rng() % (a + 1)) << 16 | (rng() % (a + 1)) << 8 | rng() % (a + 1);
  }
  const eng::PictureOutline outline = eng::outlineOf(texels.data(), tw, th);
  std::vector<uint32_t> screen(size_t(size) * size, 0xff203040u), samples(size);
  double degrees = 0;
  int64_t pixels = 0;
  for (auto _ : state) {
    degrees += 0.37;
    // Texel coordinates of a screen point: the inverse of turning by `degrees` and scaling by 1.5.
    const double c = std::cos(degrees * M_PI / 180) / 1.5, s = std::sin(degrees * M_PI / 180) / 1.5;
    eng::TurnedPicture p;
    p.texels = texels.data(), p.w = tw, p.h = th, p.modA = p.modR = p.modG = p.modB = 256;
    p.ux = c, p.uy = s, p.vx = -s, p.vy = c;
    p.u0 = tw / 2.0 - c * size / 2 - s * size / 2, p.v0 = th / 2.0 + s * size / 2 - c * size / 2;
    for (int y = 0; y < size; ++y) {
      int x0 = 0, x1 = size;
      eng::narrowToOutline(p, outline, y, x0, x1);
      if (x1 <= x0) continue;
      uint32_t* row = screen.data() + size_t(y) * size;
      if (state.range(1)) {
        eng::sampleTurnedSpan(p, samples.data(), y, x0, x1);
        eng::blendTurnedSpan(p, samples.data(), row, x0, x1, false);
      } else {
        eng::drawTurnedSpan(p, row, y, x0, x1, false);
      }
      pixels += x1 - x0;
    }
    benchmark::DoNotOptimize(screen.data());
  }
  eng::limitTurnedSpanInstructions(eng::TurnedSpanInstructions::avx2);
  state.counters["ns/pixel"] =
      benchmark::Counter(double(pixels), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(std::string(state.range(1) ? "kept, " : "") + (state.range(0) == 2 ? "avx2"
                                                                : state.range(0)    ? "sse2"
                                                                                    : "plain"));
}

BENCHMARK(BM_Update)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Render)->ArgsProduct({{100, 1000, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->ArgsProduct({{100, 1000, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnedPicture)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnedSpan)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}
