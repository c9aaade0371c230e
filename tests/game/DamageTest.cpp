// Redrawing only what changed must give the pixels of a full redraw: every scene played for a
// while on a renderer that redraws by parts, each frame drawn over the last one and then afresh;
// and the scenes where most of the screen changes at once, played frame by frame at two sizes.
// The window's OpenGL renderer needs an X display (tests/e2e/damage.sh runs it under Xvfb); the
// CPU renderer draws anywhere.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestGame.h"
#include "engine/sdl/PixmanRenderer.h"
#include "engine/sdl/SdlRenderer.h"
#include "game/effects/RainbowScreen.h"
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

/// What the player does on one frame of a play (nothing, on most).
using Input = std::function<void(TestGame&, int frame)>;

/// A scene where most of the screen changes, from the moment before the change.
struct Play {
  const char* what;
  std::function<void(TestGame&)> start;
  Input input;
  int frames;
  bool overLayer;  ///< some frames are drawn over the kept layer
};

const Play kPlays[] = {
    {"a web dragged round Question 8", [](TestGame& t) { t.startRun(8), t.press(300, 180); },
     [](TestGame& t, int f) {
       t.rt.touch.send(eng::Phase::Move, {200 + 100 * std::cos(f / 6.0), 180 + 60 * std::sin(f / 8.0)});
     },
     30, false},
    {"Question 11's candies appearing and swept",
     [](TestGame& t) {
       t.startRun(11);
       t.advance(1000);
     },
     [](TestGame& t, int f) {
       if (f == 8) t.press(10, 30);
       if (f > 8) t.rt.touch.send(eng::Phase::Move, {10.0 + 25 * (f - 8), 30});
     },
     30, false},
    {"the lantern room's flicker", [](TestGame& t) { t.startRun(17); }, [](TestGame&, int) {}, 30, true},
    {"a slide from one question to the next", [](TestGame& t) { t.startRun(3); },
     [](TestGame& t, int f) {
       if (f == 0) t.g().gotoScene("Question4", eng::SceneEffect::SlideFromRight);
     },
     22, false},
    {"the rainbow over a question", [](TestGame& t) { t.startRun(16); },
     [](TestGame& t, int f) {
       if (f == 0) t.g().rainbowscreen->create({.colorChangeTime = 100});
     },
     40, true},
    {"the second chance opening over a question", [](TestGame& t) { t.startRun(1); },
     [](TestGame& t, int f) {
       // Five wrong presses on the background, the last of which opens it.
       if (f % 4 == 0 && f < 20) t.press(60, 200);
       if (f % 4 == 1 && f < 20) t.release(60, 200);
     },
     30, true},
};

/// Plays every scene of kPlays on `renderer` (of the game's screen size), each frame drawn by
/// parts over the last compared with the same frame drawn afresh.
void expectPlaysDrawnByPartsAsAfresh(eng::Renderer& renderer,
                                     const std::function<std::vector<uint8_t>()>& pixels) {
  for (const Play& play : kPlays) {
    SCOPED_TRACE(play.what);
    TestGame t({.screenW = renderer.pixelWidth(), .screenH = renderer.pixelHeight()});
    t.rt.display.setRenderer(&renderer);
    play.start(t);
    t.rt.display.invalidate();
    t.rt.display.render();
    int partial = 0, overLayer = 0;
    for (int f = 0; f < play.frames; ++f) {
      play.input(t, f);
      t.frame();
      if (!t.rt.display.render() || !t.rt.display.lastDamage()) continue;
      overLayer += t.rt.display.lastDrawnOverLayer();
      std::vector<uint8_t> over = pixels();
      t.rt.display.invalidate();
      t.rt.display.render();
      ASSERT_TRUE(over == pixels()) << "frame " << f;
      partial++;
    }
    // A slide is drawn whole while it runs; every play has frames drawn by parts.
    EXPECT_GT(partial, 0);
    if (play.overLayer && renderer.keepsLayer()) {
      EXPECT_GT(overLayer, 0);
    }
    t.rt.display.setRenderer(nullptr);
  }
}

TEST(Damage, ScenesThatChangeMostOfTheScreenDrawnByPartsAreDrawnAsAfreshOnTheCpu) {
  for (auto [w, h] : {std::pair{960, 640}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    auto renderer = eng::PixmanRenderer::offscreen(w, h);
    ASSERT_TRUE(renderer);
    expectPlaysDrawnByPartsAsAfresh(*renderer, [&] { return renderer->pixels(); });
  }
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
  expectPlaysDrawnByPartsAsAfresh(*renderer, [&] { return renderer->pixels(); });
}

}  // namespace
}  // namespace nog::test
