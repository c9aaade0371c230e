/*
 * Runs scene changes frame by frame on a test runtime and checks what is shown, how long the old
 * scene stays and what happens to touches meanwhile. The fixture registers two scenes whose
 * constructors count their runs and make a button in the middle of the canvas, so the same tap
 * works in both. A frame is a sixtieth of a second: three frames make the 50 ms of a plain change
 * and eighteen the 300 ms of a slide. Tests hold the old scene's group in a shared pointer, so
 * they can still ask whether it was removed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TestRuntime.h"

namespace eng {
namespace {

struct ScenesFixture : ::testing::Test {
  test::TestRuntime t;
  Scenes& scenes = t.rt.scenes;
  std::map<std::string, int> built;
  int taps = 0;

  ScenesFixture() {
    // Both scenes are built the same way and differ by name alone. The lambda copies the pointer
    // to the name, which stays valid because it points to a string literal.
    for (const char* name : {"menu", "Question1"})
      scenes.add(name, [this, name] {
        ++built[name];
        auto g = t.rt.display.newGroup();
        auto button = t.rt.display.newRect(240, 160, 100, 100);
        // Adds 1 for a press and 0 for other phases, so one tap counts once.
        button->setTouchListener([this](const TouchEvent& e) { taps += e.phase == Phase::Press; });
        g->insert(button);
        return g;
      });
  }
  Group& view() { return *scenes.view(); }
  // The scenes hand out a weak handle, so this is null when no scene group is alive.
  GroupPtr shown() { return scenes.currentGroup().lock(); }
};

TEST_F(ScenesFixture, ChangeWithoutEffectBuildsAtOnceAndRemovesTheOldSceneAfter50Ms) {
  ASSERT_TRUE(scenes.gotoScene("menu"));
  // Four frames are about 67 ms, past the 50 ms of the first change, so the next call is not
  // ignored as coming during a change.
  t.frames(4);
  GroupPtr menu = shown();
  t.log.clear();

  ASSERT_TRUE(scenes.gotoScene("Question1"));
  EXPECT_EQ(built["Question1"], 1);  // the constructor ran inside the call
  EXPECT_EQ(scenes.current(), "Question1");
  EXPECT_EQ(t.log.eventsOf("scene"), std::vector<std::string>{"Question1"});
  EXPECT_EQ(view().numChildren(), 2u);  // the old scene is still shown
  EXPECT_TRUE(scenes.isChanging());
  // Two frames are about 33 ms, too early for the removal.
  t.frames(2);
  EXPECT_FALSE(menu->isRemoved());
  t.frames(1);  // 50 ms
  EXPECT_TRUE(menu->isRemoved());
  EXPECT_FALSE(scenes.isChanging());
  ASSERT_EQ(view().numChildren(), 1u);
  EXPECT_EQ(view().child(0), shown());
  EXPECT_DOUBLE_EQ(shown()->x, 0);
}

TEST_F(ScenesFixture, SlidesTake300MsWithOutCircularEasingInEveryDirection) {
  struct Case {
    SceneEffect effect;
    double dx, dy;  // the new scene's start offset, in visible widths and heights
  } cases[] = {
      {SceneEffect::SlideFromRight, 1, 0},
      {SceneEffect::SlideFromLeft, -1, 0},
      {SceneEffect::SlideFromTop, 0, -1},
      {SceneEffect::SlideFromBottom, 0, 1},
  };
  t.rt.display.setScreen(1136, 640);  // a wider screen: the slide covers the visible width, 568
  const double w = 568, h = 320;
  scenes.gotoScene("menu");
  t.frames(4);
  // The first round starts from "menu"; later rounds go from Question1 to a new build of itself,
  // so every round has two separate groups.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.effect));
    GroupPtr old = shown();
    ASSERT_TRUE(scenes.gotoScene("Question1", c.effect));
    GroupPtr next = shown();
    EXPECT_DOUBLE_EQ(next->x, c.dx * w);
    EXPECT_DOUBLE_EQ(next->y, c.dy * h);
    t.frames(9);  // 150 ms
    // The share of the way still to go at half time. The easing gives sqrt(1 - 0.25) = 0.866, so k
    // is about 0.134: coming from the right, the new scene is at 568 * 0.134, about 76, and the
    // old one at about -492.
    double k = 1 - ease(Easing::OutCirc, 0.5);
    EXPECT_NEAR(next->x, c.dx * w * k, 1e-6);
    EXPECT_NEAR(next->y, c.dy * h * k, 1e-6);
    EXPECT_NEAR(old->x, -c.dx * w * (1 - k), 1e-6);  // the old one slides out as the new one comes
    EXPECT_NEAR(old->y, -c.dy * h * (1 - k), 1e-6);
    // Seventeen frames so far, about 283 ms: the slide must still be running.
    t.frames(8);
    EXPECT_FALSE(old->isRemoved());
    EXPECT_TRUE(scenes.isChanging());
    t.frames(1);  // 300 ms
    EXPECT_TRUE(old->isRemoved());
    EXPECT_FALSE(scenes.isChanging());
    EXPECT_DOUBLE_EQ(next->x, 0);
    EXPECT_DOUBLE_EQ(next->y, 0);
  }
}

TEST_F(ScenesFixture, WhileChangingTouchesAreSwallowedAndFurtherChangesIgnored) {
  scenes.gotoScene("menu");
  // The very first scene has nothing to replace, but its 50 ms count as a change too and swallow
  // the tap.
  t.tap(240, 160);
  EXPECT_EQ(taps, 0);
  t.frames(3);
  t.tap(240, 160);
  EXPECT_EQ(taps, 1);

  scenes.gotoScene("Question1", SceneEffect::SlideFromRight);
  // The refused call returns false and must not run the constructor, so "menu" stays at one build.
  EXPECT_FALSE(scenes.gotoScene("menu"));
  EXPECT_EQ(built["menu"], 1);
  EXPECT_EQ(scenes.current(), "Question1");
  // About 167 ms, in the middle of the slide.
  t.frames(10);
  t.tap(240, 160);  // the old scene's button is still under the finger
  EXPECT_EQ(taps, 1);
  // Twenty frames in all, about 333 ms, so the slide is over.
  t.frames(10);
  t.tap(240, 160);
  EXPECT_EQ(taps, 2);
}

// What counts is when the touch began: its later phases stay swallowed even when they come after
// the change has ended.
TEST_F(ScenesFixture, ATouchPressedDuringAChangeStaysSwallowedAfterIt) {
  int phases = 0;
  scenes.add("drag", [&] {
    auto g = t.rt.display.newGroup();
    auto pad = t.rt.display.newRect(240, 160, 400, 300);
    pad->setTouchListener([&](const TouchEvent&) { ++phases; });
    g->insert(pad);
    return g;
  });
  scenes.gotoScene("drag");
  t.rt.touch.send(Phase::Press, {240, 160});
  t.frames(5);  // the change ends while the finger is down
  ASSERT_FALSE(scenes.isChanging());
  t.rt.touch.send(Phase::Move, {250, 160});
  t.rt.touch.send(Phase::Release, {250, 160});
  EXPECT_EQ(phases, 0);
  t.tap(240, 160);  // the next touch is a new one
  // A tap is a press and a release, and this listener counts every phase.
  EXPECT_EQ(phases, 2);
}

TEST_F(ScenesFixture, ChangingToTheShownSceneBuildsItAnew) {
  scenes.gotoScene("Question1");
  t.frames(3);
  GroupPtr first = shown();
  ASSERT_TRUE(scenes.gotoScene("Question1"));
  EXPECT_EQ(built["Question1"], 2);
  // The old group is still held by first, so the new one cannot have been given the same address.
  EXPECT_NE(shown(), first);
  t.frames(3);
  EXPECT_TRUE(first->isRemoved());
  EXPECT_FALSE(shown()->isRemoved());
  EXPECT_EQ(view().numChildren(), 1u);
}

TEST_F(ScenesFixture, UnknownNameOrFailingConstructorLeavesTheCurrentSceneRunning) {
  // The exception must be caught inside gotoScene(), and its message must reach the log.
  scenes.add("broken", []() -> GroupPtr { throw std::runtime_error("no picture"); });
  scenes.gotoScene("menu");
  t.frames(3);
  GroupPtr menu = shown();
  t.log.clear();
  EXPECT_FALSE(scenes.gotoScene("Question99"));
  EXPECT_TRUE(t.log.logged("Question99"));
  EXPECT_FALSE(scenes.gotoScene("broken"));
  EXPECT_TRUE(t.log.logged("no picture"));
  EXPECT_EQ(scenes.current(), "menu");
  EXPECT_FALSE(scenes.isChanging());
  // Longer than a plain change takes, so a removal of the old scene that was scheduled by mistake
  // would show.
  t.frames(10);
  EXPECT_FALSE(menu->isRemoved());
  t.tap(240, 160);
  EXPECT_EQ(taps, 1);
  // A failed change must not leave the scenes blocked for the next one.
  EXPECT_TRUE(scenes.gotoScene("Question1"));
}

TEST_F(ScenesFixture, ALongLivedGroupMovedIntoTheNewSceneOutlivesTheOldOne) {
  // The test holds this group itself, and the scene constructor inserts the same one each time it
  // runs.
  auto hud = t.rt.display.newGroup();
  auto clockFace = t.rt.display.newRect(10, 10, 5, 5);
  hud->insert(clockFace);
  scenes.add("withHud", [&] {
    auto g = t.rt.display.newGroup();
    g->insert(hud);  // moves it out of the previous scene
    return g;
  });
  scenes.gotoScene("withHud");
  t.frames(3);
  GroupPtr first = shown();
  int done = 0;
  t.rt.tweens.to(clockFace, {.x = 100.0}, {.timeMs = 200, .onComplete = [&] { ++done; }});
  // While this call builds the new scene, the group leaves the old one. When the old scene is
  // removed 50 ms later, its children must no longer include it.
  scenes.gotoScene("withHud");
  t.frames(3);
  EXPECT_TRUE(first->isRemoved());
  EXPECT_FALSE(hud->isRemoved());
  EXPECT_FALSE(clockFace->isRemoved());
  EXPECT_EQ(hud->parent(), shown().get());
  // Thirteen frames since the tween began, about 217 ms, so its 200 ms are over.
  t.frames(10);
  EXPECT_EQ(done, 1);  // its tween went on through the change
}

}  // namespace
}  // namespace eng
