// Every scene drawn by the CPU renderer on screens of many sizes and shapes: geometry that
// reaches far beyond the screen (turned tapes, a spinning starburst) must never reach SDL uncut,
// and the room beyond the canvas on a wide or tall screen shows the game, not black bands.
#include <algorithm>
#include <memory>
#include <string>

#include "TestGame.h"
#include "engine/sdl/PixmanRenderer.h"
#include "tests/engine/Picture.h"

namespace nog::test {
namespace {

struct ScreenSize {
  int w, h;
};

class LargeScreens : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(LargeScreens, EverySceneAndTheSecondChanceDraw) {
  const ScreenSize s = GetParam();
  TestGame t({.screenW = s.w, .screenH = s.h});
  auto renderer = eng::PixmanRenderer::offscreen(s.w, s.h);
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
    auto renderer = eng::PixmanRenderer::offscreen(s.w, s.h);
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
      eng::test::Picture shot(png);
      ASSERT_TRUE(shot.ok());
      // Black beyond the canvas would fill whole edges; the game's own dark outlines touch
      // them at a few points at most.
      int dark = 0, all = 0;
      auto look = [&](int x, int y) {
        eng::test::Rgb p = shot.at(x, y);
        dark += std::max({p.r, p.g, p.b}) < 40;
        all++;
      };
      for (int x = 0; x < shot.width(); ++x) look(x, 0), look(x, shot.height() - 1);
      for (int y = 0; y < shot.height(); ++y) look(0, y), look(shot.width() - 1, y);
      EXPECT_LT(dark, all / 50) << dark << " of " << all << " edge pixels are dark";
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
