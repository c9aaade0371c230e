#include "engine/widgets/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TestRuntime.h"
#include "engine/fake/ScriptRecorder.h"
#include "engine/fake/ScriptRunner.h"
#include "engine/widgets/PushButton.h"

namespace eng {
namespace {

// A horizontal strip: a 200 x 60 window centred on (240, 160), so it spans x 140..340 on the
// canvas; content 1000 wide, so the content position runs from -800 to 0.
std::shared_ptr<ScrollView> strip(test::TestRuntime& t) {
  auto view = ScrollView::create(t.rt, {.x = 240,
                                        .y = 160,
                                        .width = 200,
                                        .height = 60,
                                        .verticalScrollDisabled = true,
                                        .hideBackground = true});
  for (int i = 0; i < 10; ++i) view->insert(t.rt.display.newRect(50 + 100 * i, 30, 100, 60));
  return view;
}

struct ScrollViewFixture : ::testing::Test {
  test::TestRuntime t;
  std::shared_ptr<ScrollView> view;
  std::shared_ptr<PushButton> button;
  int released = 0;

  ScrollViewFixture() {
    view = strip(t);
    button = PushButton::create(
        t.rt,
        {.defaultFile = "SingleButton.png", .width = 60, .height = 40, .label = "In", .onRelease = [this] {
           ++released;
         }});
    button->x = 60, button->y = 30;  // canvas (200, 160) at rest, spanning x 170..230
    view->insert(button);
    t.stage().insert(view);
  }

  double pos() const { return view->getContentPosition().x; }
  /// Press at `from`, one move a frame along the straight line for `frames` frames, then
  /// release at `to` (after `holdFrames` still frames).
  void drag(Point from, Point to, int frames, int holdFrames = 0) {
    t.rt.touch.send(Phase::Press, from);
    for (int i = 1; i <= frames; ++i) {
      t.frame();
      double f = static_cast<double>(i) / frames;
      t.rt.touch.send(Phase::Move, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    t.frames(holdFrames);
    t.rt.touch.send(Phase::Release, to);
  }
  /// Runs frames until the glide ends; checks the limits on every frame.
  void settle() {
    for (int i = 0; i < 600 && view->isGliding(); ++i) {
      t.frame();
      ASSERT_GE(pos(), -800);
      ASSERT_LE(pos(), 0);
    }
    ASSERT_FALSE(view->isGliding());
  }
};

TEST_F(ScrollViewFixture, DraggingFarBeyondEitherEndStopsAtTheEnd) {
  drag({330, 160}, {-3000, 160}, 20, 10);
  EXPECT_DOUBLE_EQ(pos(), -800);
  EXPECT_DOUBLE_EQ(view->getContentPosition().y, 0);
  drag({150, 160}, {3000, 160}, 20, 10);
  EXPECT_DOUBLE_EQ(pos(), 0);
}

TEST_F(ScrollViewFixture, TheContentFollowsTheFingerAndAStillReleaseDoesNotGlide) {
  drag({300, 160}, {200, 170}, 10, 10);  // vertical motion is ignored: vertical scrolling is off
  EXPECT_DOUBLE_EQ(pos(), -100);
  EXPECT_FALSE(view->isGliding());
}

TEST_F(ScrollViewFixture, AFlickGlidesOnAndStopsInsideTheBounds) {
  drag({300, 160}, {240, 160}, 3);
  double atRelease = pos();
  EXPECT_TRUE(view->isGliding());
  settle();
  EXPECT_LT(pos(), atRelease);

  // A hard flick towards the end glides into it and stops there, not past it.
  drag({330, 160}, {150, 160}, 2);
  settle();
  drag({330, 160}, {150, 160}, 2);
  settle();
  EXPECT_DOUBLE_EQ(pos(), -800);
}

TEST_F(ScrollViewFixture, ATapOnAButtonInsideStillPressesIt) {
  t.rt.touch.send(Phase::Press, {200, 160});
  EXPECT_TRUE(button->isPressed());
  t.frame();
  t.rt.touch.send(Phase::Move, {205, 175});  // less than the claim distance along the axis
  t.rt.touch.send(Phase::Release, {205, 175});
  EXPECT_EQ(released, 1);
  EXPECT_DOUBLE_EQ(pos(), 0);
}

TEST_F(ScrollViewFixture, ADragThatStartsOnAButtonScrollsAndTheButtonDoesNotAct) {
  t.rt.touch.send(Phase::Press, {185, 160});
  EXPECT_TRUE(button->isPressed());
  t.rt.touch.send(Phase::Move, {175, 160});  // 10 units along the axis: the view takes over
  EXPECT_FALSE(button->isPressed());
  EXPECT_TRUE(view->isDragging());
  t.rt.touch.send(Phase::Move, {165, 160});
  t.rt.touch.send(Phase::Release, {165, 160});  // over the button, but it was cancelled
  EXPECT_EQ(released, 0);
  EXPECT_DOUBLE_EQ(pos(), -20);
}

TEST_F(ScrollViewFixture, ARotatedViewScrollsAlongItsOwnAxis) {
  view->rotation = 30;
  const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
  Point mid{240, 160};
  // Along the view's length: the content moves by the distance travelled.
  drag({mid.x + 50 * c, mid.y + 50 * s}, {mid.x - 50 * c, mid.y - 50 * s}, 10, 10);
  EXPECT_NEAR(pos(), -100, 1e-9);
  // Across it (still inside the 60-unit window): nothing scrolls.
  drag({mid.x + 20 * s, mid.y - 20 * c}, {mid.x - 20 * s, mid.y + 20 * c}, 10, 10);
  EXPECT_NEAR(pos(), -100, 1e-9);
  EXPECT_FALSE(view->isGliding());
}

TEST_F(ScrollViewFixture, TheScrollEndNarrowsTheRangeButNeverPassesTheContent) {
  view->setScrollEnd({.minX = -500});
  drag({330, 160}, {-3000, 160}, 20, 10);
  EXPECT_DOUBLE_EQ(pos(), -500);
  view->setScrollEnd({.minX = -5000});
  drag({330, 160}, {-3000, 160}, 20, 10);
  EXPECT_DOUBLE_EQ(pos(), -800);
  view->setScrollWidth(1500);  // a declared content size wins over the children
  drag({330, 160}, {-3000, 160}, 20, 10);
  EXPECT_DOUBLE_EQ(pos(), -1300);
}

TEST_F(ScrollViewFixture, ScrollToPositionMovesOverTimeAndIsClamped) {
  view->scrollToPosition(-300, 50, 200);
  t.advance(100);
  EXPECT_LT(pos(), 0);
  EXPECT_GT(pos(), -300);
  t.advance(150);
  EXPECT_DOUBLE_EQ(pos(), -300);
  EXPECT_DOUBLE_EQ(view->getContentPosition().y, 0);  // vertical scrolling is off
  view->scrollToPosition(-9999, 0);
  EXPECT_DOUBLE_EQ(pos(), -800);
}

TEST_F(ScrollViewFixture, RemovingAGlidingViewEndsTheGlide) {
  size_t before = t.rt.frames.count();
  drag({300, 160}, {200, 160}, 2);
  ASSERT_TRUE(view->isGliding());
  EXPECT_EQ(t.rt.frames.count(), before + 1);
  view->removeSelf();
  view.reset(), button.reset();
  t.frames(3);
  EXPECT_EQ(t.rt.frames.count(), before);
}

TEST_F(ScrollViewFixture, AWheelOverTheViewScrollsItAndElsewhereDoesNothing) {
  // Turning down (negative notches) shows what lies further on; the vertical axis is off.
  EXPECT_TRUE(ScrollView::wheelAt(t.rt.display, {240, 160}, 0, -1));
  EXPECT_NEAR(pos(), 0, 1e-9);
  EXPECT_TRUE(ScrollView::wheelAt(t.rt.display, {240, 160}, 2, 0));
  EXPECT_NEAR(pos(), -2 * ScrollView::kWheelStep, 1e-9);
  EXPECT_TRUE(ScrollView::wheelAt(t.rt.display, {200, 160}, 100, 0));  // over the button inside
  EXPECT_NEAR(pos(), -800, 1e-9);
  EXPECT_FALSE(ScrollView::wheelAt(t.rt.display, {20, 20}, -5, 0));
  EXPECT_NEAR(pos(), -800, 1e-9);
}

TEST_F(ScrollViewFixture, AWheelThroughTheInputFeedIsRecordedAndItsReplayScrollsToTheSamePlace) {
  ScriptRecorder recorder(1700000000, 960, 640, t.clock.millis());
  t.rt.input.setObserver(&recorder);
  t.frames(3);
  t.rt.input.wheel({240, 160}, 1.5, 0);
  t.frames(2);
  t.rt.input.wheel({20, 20}, 3, 0);  // beside the view: scrolls nothing, still recorded
  t.rt.input.wheel({300, 170}, 2, -1);
  t.frame();
  t.rt.input.setObserver(nullptr);
  recorder.finish();
  EXPECT_NEAR(pos(), -3.5 * ScrollView::kWheelStep, 1e-9);
  EXPECT_NE(recorder.text().find("wheel 240 160 1.5 0"), std::string::npos) << recorder.text();

  test::TestRuntime second;
  auto replayed = strip(second);
  second.stage().insert(replayed);
  Script script = Script::parse(recorder.text());
  ASSERT_TRUE(script.ok()) << script.error << "\n" << recorder.text();
  ASSERT_TRUE(ScriptRunner(second.rt, second.clock).run(script).ok);
  EXPECT_DOUBLE_EQ(replayed->getContentPosition().x, pos());
  EXPECT_DOUBLE_EQ(second.clock.millis(), t.clock.millis());
}

TEST_F(ScrollViewFixture, TheWindowClipsTouchesAndATransparentViewTakesNone) {
  // Scrolled by 50 the button spans canvas x 120..180, and the window starts at 140.
  view->scrollToPosition(-50, 0);
  t.tap(125, 160);
  EXPECT_EQ(released, 0);
  view->scrollToPosition(0, 0);
  view->alpha = 0;
  t.tap(200, 160);
  EXPECT_EQ(released, 0);
  view->alpha = 1;
  t.tap(200, 160);
  EXPECT_EQ(released, 1);
}

}  // namespace
}  // namespace eng
