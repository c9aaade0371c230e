// The CPU renderer that headless runs draw with shows what SDL's own software renderer shows for
// the same scene, up to the edges it smooths: scenes with text, shapes, turned and faded pictures.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestGame.h"
#include "engine/sdl/PixmanRenderer.h"
#include "support/SdlSoftwareRenderer.h"

namespace nog::test {
namespace {

std::vector<uint8_t> drawn(eng::Renderer& renderer, const std::function<std::vector<uint8_t>()>& pixels,
                           const std::string& scene) {
  TestGame t;
  t.rt.display.setRenderer(&renderer);
  t.settleScene();
  if (scene.rfind("Question", 0) == 0)
    t.startRun(std::stoi(scene.substr(8)));
  else
    t.g().gotoScene(scene);
  t.settleScene();
  t.rt.display.invalidate();
  t.rt.display.render();
  std::vector<uint8_t> out = pixels();
  t.rt.display.setRenderer(nullptr);
  return out;
}

TEST(CpuRenderer, DrawsEverySceneAsSdlsSoftwareRendererDoes) {
  for (const char* scene : {"menu", "Question1", "Question4", "Question8", "Question13", "Question26"}) {
    SCOPED_TRACE(scene);
    auto cpu = eng::PixmanRenderer::offscreen(960, 640);
    auto sdl = eng::SdlSoftwareRenderer::offscreen(960, 640);
    ASSERT_TRUE(cpu && sdl);
    std::vector<uint8_t> a = drawn(
        *cpu, [&] { return cpu->pixels(); }, scene);
    std::vector<uint8_t> b = drawn(
        *sdl, [&] { return sdl->pixels(); }, scene);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    // Each pixel against the nearest match among the other's pixel and its eight neighbours: SDL
    // copies scaled pictures from source rectangles rounded to whole texels, a pixel off at most.
    auto at = [](const std::vector<uint8_t>& p, int x, int y, int c) {
      return int(p[(y * 960 + x) * 3 + c]);
    };
    long total = 0;
    int far = 0;
    for (int y = 1; y < 639; ++y)
      for (int x = 1; x < 959; ++x) {
        int best = 255;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(at(a, x, y, c) - at(b, x + dx, y + dy, c)));
            best = std::min(best, d);
          }
        total += best;
        far += best > 24;
      }
    double pixels = 958.0 * 638.0;
    EXPECT_LT(total / pixels, 1.5) << "mean difference";
    EXPECT_LT(far / pixels, 0.01) << "share of pixels more than 24 off";
  }
}

}  // namespace
}  // namespace nog::test
