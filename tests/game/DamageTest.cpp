// Redrawing only what changed must give the pixels of a full redraw: every scene played for a
// while on a renderer that redraws by parts, each frame drawn over the last one and then afresh.
// The window's OpenGL renderer needs an X display (tests/e2e/damage.sh runs it under Xvfb); the
// CPU renderer draws anywhere.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestGame.h"
#include "engine/sdl/PixmanRenderer.h"
#include "engine/sdl/SdlRenderer.h"
#include "tests/engine/GlWindow.h"

namespace nog::test {
namespace {

void expectRedrawsByPartsAsAfresh(eng::Renderer& renderer,
                                  const std::function<std::vector<uint8_t>()>& pixels) {
  ASSERT_TRUE(renderer.keepsOutput());
  ASSERT_TRUE(renderer.clipsExactly());
  TestGame t;
  t.rt.display.setRenderer(&renderer);
  t.settleScene();
  // Something that moves in every scene, so that what it leaves behind must be drawn again.
  auto mover = t.rt.display.newImage("Ghost.png", 40, 40);
  t.rt.display.systemLayer().insert(mover);
  int partial = 0;
  for (const std::string& name : t.rt.scenes.names()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(t.g().gotoScene(name));
    t.rt.display.render();
    // The change itself, then the scene's own animations: half a second of play, every other
    // frame compared.
    for (int f = 0; f < 30; ++f) {
      t.frame();
      mover->x = 30 + 14 * f, mover->y = 40 + 8 * f, mover->rotation = 10 * f;
      if (!t.rt.display.render() || !t.rt.display.lastDamage() || f % 2) continue;
      std::vector<uint8_t> over = pixels();
      t.rt.display.invalidate();
      t.rt.display.render();
      std::vector<uint8_t> fresh = pixels();
      ASSERT_EQ(over.size(), fresh.size());
      ASSERT_FALSE(over.empty());
      ASSERT_TRUE(over == fresh) << "frame " << f;
      partial++;
    }
  }
  EXPECT_GT(partial, 30);
  mover->removeSelf();
  t.rt.display.setRenderer(nullptr);
}

TEST(Damage, AFrameDrawnOverTheLastIsTheFrameDrawnAfreshOnTheCpu) {
  auto renderer = eng::PixmanRenderer::offscreen(960, 640);
  ASSERT_TRUE(renderer);
  expectRedrawsByPartsAsAfresh(*renderer, [&] { return renderer->pixels(); });
}

TEST(Damage, AFrameDrawnOverTheLastIsTheFrameDrawnAfreshInOpenGl) {
  eng::test::GlWindow gl(960, 640);
  if (!gl.renderer) GTEST_SKIP() << gl.missing;
  auto renderer = std::make_unique<eng::SdlRenderer>(gl.renderer);
  ASSERT_TRUE(renderer->keepOutput());
  expectRedrawsByPartsAsAfresh(*renderer, [&] { return renderer->pixels(); });
}

}  // namespace
}  // namespace nog::test
