// Every scene drawn by the CPU renderer on screens of many sizes and shapes: geometry that
// reaches far beyond the screen (turned tapes, a spinning starburst) must never reach SDL uncut,
// and the room beyond the canvas on a wide or tall screen shows the game, not black bands.
#include <algorithm>
#include <memory>
#include <string>

#include "TestGame.h"
#include "engine/sdl/PixmanRenderer.h"
#include "game/run/Run.h"
#include "tests/engine/Picture.h"

namespace nog::test {
namespace {

struct ScreenSize {
  int w, h;
};

class LargeScreens : public ::testing::TestWithParam<ScreenSize> {};

/// A game drawn by the CPU renderer on a screen of the given size.
struct DrawnGame {
  TestGame t;
  std::unique_ptr<eng::PixmanRenderer> renderer;
  explicit DrawnGame(ScreenSize s)
      : t({.screenW = s.w, .screenH = s.h}), renderer(eng::PixmanRenderer::offscreen(s.w, s.h)) {
    if (renderer) t.rt.display.setRenderer(renderer.get());
  }
  ~DrawnGame() { t.rt.display.setRenderer(nullptr); }
  /// What the screen shows now.
  eng::test::Picture shot() {
    std::string png = (t.dir.path / "shot.png").string();
    t.rt.screenshot(png);
    return eng::test::Picture(png);
  }
};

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
  t.g().run->loseLife(t.g().run->getLives());
  t.rt.display.render();
  EXPECT_TRUE(t.findText("Want a second chance?"));
  t.rt.display.setRenderer(nullptr);
}

TEST(ScreenShapes, EveryEdgeOfAWideSquareOrTallScreenShowsTheGame) {
  for (ScreenSize s : {ScreenSize{1280, 640}, ScreenSize{800, 800}, ScreenSize{640, 960}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    DrawnGame drawn(s);
    ASSERT_TRUE(drawn.renderer);
    TestGame& t = drawn.t;
    t.startRun(1);
    for (const char* scene : {"Question1", "menu", "gameover"}) {
      SCOPED_TRACE(scene);
      if (t.rt.scenes.current() != scene) {
        ASSERT_TRUE(t.g().gotoScene(scene));
        t.settleScene();
      }
      eng::test::Picture shot = drawn.shot();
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
  }
}

// Beyond the background picture the screen shows the picture's own edge drawn out: one colour
// along every row beside it and every column above and below it, so that nothing of the picture
// repeats there (a second small tombstone left of Question 7's, a second moon). Question 7 is shown
// with its background alone (its title reaches above the picture on a tall screen).
TEST(ScreenShapes, BeyondTheBackgroundOnlyItsEdgeRunsOn) {
  const ScreenSize sizes[] = {{960, 640},   {1136, 640},  {1280, 640}, {2340, 1080},
                              {2520, 1080}, {1024, 1024}, {768, 1024}};
  for (ScreenSize s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    DrawnGame drawn(s);
    ASSERT_TRUE(drawn.renderer);
    TestGame& t = drawn.t;
    t.startRun(7);
    Game& g = t.g();
    auto scene = t.rt.scenes.currentGroup().lock();
    ASSERT_TRUE(scene);
    for (size_t i = 1; i < scene->numChildren(); ++i) scene->child(i)->isVisible = false;
    eng::test::Picture shot = drawn.shot();
    ASSERT_TRUE(shot.ok());
    const eng::ScreenFit& f = t.rt.display.fit();
    // The picture in pixels, and a pixel of slack at its edges.
    const int x0 = static_cast<int>(f.offsetX + (g.WIDTH - g.BG_WIDTH) / 2 * f.scale) - 2;
    const int x1 = static_cast<int>(f.offsetX + (g.WIDTH + g.BG_WIDTH) / 2 * f.scale) + 2;
    const int y0 = static_cast<int>(f.offsetY + (g.HEIGHT - g.BG_HEIGHT) / 2 * f.scale) - 2;
    const int y1 = static_cast<int>(f.offsetY + (g.HEIGHT + g.BG_HEIGHT) / 2 * f.scale) + 2;
    int bad = 0;
    std::string first;
    auto same = [&](int x, int y, int rx, int ry) {
      if (eng::test::near(shot.at(x, y), shot.at(rx, ry), 6)) return;
      if (!bad++) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    };
    for (int y = std::max(0, y0 + 4); y < std::min(s.h, y1 - 4); y += 2) {
      for (int x = 1; x < x0; ++x) same(x, y, 0, y);
      for (int x = std::max(0, x1); x < s.w - 1; ++x) same(x, y, s.w - 1, y);
    }
    for (int x = std::max(0, x0 + 4); x < std::min(s.w, x1 - 4); x += 2) {
      for (int y = 1; y < y0; ++y) same(x, y, x, 0);
      for (int y = std::max(0, y1); y < s.h - 1; ++y) same(x, y, x, s.h - 1);
    }
    EXPECT_EQ(bad, 0) << "beyond the picture the colour changes, first at " << first;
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
