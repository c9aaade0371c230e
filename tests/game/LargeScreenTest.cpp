// Every scene drawn by the software renderer on screens from small to very large: geometry that
// reaches far beyond the screen (turned tapes, a spinning starburst) must never reach SDL uncut.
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

INSTANTIATE_TEST_SUITE_P(Sizes, LargeScreens,
                         ::testing::Values(ScreenSize{4096, 3072}, ScreenSize{2048, 1536},
                                           ScreenSize{1136, 640}, ScreenSize{800, 600}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace nog::test
