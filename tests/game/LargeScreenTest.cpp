// Every scene drawn by the software renderer on screens of many sizes and shapes: geometry that
// reaches far beyond the screen (turned tapes, a spinning starburst) must never reach SDL uncut,
// and the room beyond the canvas on a wide or tall screen shows the game, not black bands.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>
#include <string>

#include "TestGame.h"
#include "engine/sdl/SdlRenderer.h"

namespace nog::test {
namespace {

struct ScreenSize {
  int w, h;
};

class LargeScreens : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(LargeScreens, EverySceneAndTheSecondChanceDraw) {
  const ScreenSize s = GetParam();
  TestGame t({.screenW = s.w, .screenH = s.h});
  auto renderer = eng::SdlRenderer::offscreen(s.w, s.h);
  ASSERT_TRUE(renderer);
  t.rt.display.setRenderer(renderer.get());
  t.settleScene();
  for (const std::string& name : t.rt.scenes.names()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(t.g().gotoScene(name));
    t.settleScene();
    t.rt.display.render();
    EXPECT_EQ(t.rt.scenes.current(), name);
  }
  t.g().loseLife(t.g().getLives());
  t.rt.display.render();
  EXPECT_TRUE(t.findText("Want a second chance?"));
  t.rt.display.setRenderer(nullptr);
}

TEST(ScreenShapes, EveryEdgeOfAWideSquareOrTallScreenShowsTheGame) {
  struct Size {
    int w, h;
  } sizes[] = {{1280, 640}, {800, 800}, {640, 960}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    TestGame t({.screenW = s.w, .screenH = s.h});
    auto renderer = eng::SdlRenderer::offscreen(s.w, s.h);
    ASSERT_TRUE(renderer);
    t.rt.display.setRenderer(renderer.get());
    t.startRun(1);
    for (const char* scene : {"Question1", "menu", "gameover"}) {
      SCOPED_TRACE(scene);
      if (t.rt.scenes.current() != scene) {
        ASSERT_TRUE(t.g().gotoScene(scene));
        t.settleScene();
      }
      std::string png = (t.dir.path / "shot.png").string();
      ASSERT_TRUE(t.rt.screenshot(png));
      SDL_Surface* loaded = IMG_Load(png.c_str());
      ASSERT_TRUE(loaded);
      SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
      SDL_FreeSurface(loaded);
      // Black beyond the canvas would fill whole edges; the game's own dark outlines touch
      // them at a few points at most.
      int dark = 0, all = 0;
      auto look = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 3;
        dark += std::max({p[0], p[1], p[2]}) < 40;
        all++;
      };
      for (int x = 0; x < shot->w; ++x) look(x, 0), look(x, shot->h - 1);
      for (int y = 0; y < shot->h; ++y) look(0, y), look(shot->w - 1, y);
      EXPECT_LT(dark, all / 50) << dark << " of " << all << " edge pixels are dark";
      SDL_FreeSurface(shot);
    }
    t.rt.display.setRenderer(nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeScreens,
                         ::testing::Values(ScreenSize{4096, 3072}, ScreenSize{2048, 1536},
                                           ScreenSize{1136, 640}, ScreenSize{800, 600}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace nog::test
