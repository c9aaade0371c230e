/*
 * Checks how tweens move an object's fields, or a value handed to a callback, while a test runtime
 * is stepped frame by frame. A test starts tweens with to() or value(), advances time with
 * frames(), then compares fields, completion counts and handles. A frame lasts 1000/60 ms, so 3
 * frames make 50 ms and 6 make 100 ms; the frame counts follow from the durations that way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "TestRuntime.h"

namespace eng {
namespace {

struct TweensFixture : ::testing::Test {
  test::TestRuntime t;
  // Members are initialised in declaration order, so t must stay above tweens and box, which are
  // both taken from it.
  Tweens& tweens = t.rt.tweens;
  std::shared_ptr<Rect> box = t.rt.display.newRect(0, 0, 10, 10);
  TweensFixture() { t.stage().insert(box); }
};

TEST_F(TweensFixture, MovesAlongTheEasingAndEndsExactlyOnTimeWithItsCompletion) {
  int done = 0;
  TweenHandle h = tweens.to(box, {.x = 300.0, .alpha = 0.0},
                            {.timeMs = 300, .easing = Easing::OutBack, .onComplete = [&] { ++done; }});
  t.frames(9);  // 150 ms
  EXPECT_NEAR(box->x, 300 * ease(Easing::OutBack, 0.5), 1e-6);
  EXPECT_GT(box->x, 300);           // out-back overshoots on the way
  EXPECT_DOUBLE_EQ(box->alpha, 0);  // where the curve passes the end, alpha stays at its bound
  EXPECT_EQ(done, 0);
  t.frames(9);  // 300 ms
  EXPECT_EQ(done, 1);
  EXPECT_DOUBLE_EQ(box->x, 300);
  EXPECT_DOUBLE_EQ(box->alpha, 0);
  EXPECT_FALSE(tweens.isActive(h));
  t.frames(5);
  EXPECT_EQ(done, 1);
}

TEST_F(TweensFixture, AlphaStaysWithinTransparentAndOpaqueOnCurvesThatOvershoot) {
  for (Easing e : {Easing::InBack, Easing::OutBack, Easing::InOutBack, Easing::InOutElastic}) {
    for (double from : {0.0, 1.0}) {
      SCOPED_TRACE(testing::Message() << "easing " << static_cast<int>(e) << " from " << from);
      box->alpha = from;
      tweens.to(box, {.alpha = 1 - from}, {.timeMs = 500, .easing = e});
      double lowest = from, highest = from;
      // 31 frames are about 517 ms, just past the 500 ms duration, so the tween has ended before
      // the next round sets alpha again.
      for (int i = 0; i < 31; ++i) {
        t.frame();
        lowest = std::min(lowest, box->alpha), highest = std::max(highest, box->alpha);
      }
      // The start value seeds one bound and the tween's end reaches the other, so a single frame
      // below 0 or above 1 fails these exact comparisons.
      EXPECT_EQ(lowest, 0);
      EXPECT_EQ(highest, 1);
      EXPECT_EQ(box->alpha, 1 - from);
    }
  }
}

TEST_F(TweensFixture, DelayWaitsAndStartValuesAreReadWhenTheTweenBegins) {
  box->x = 10;
  tweens.to(box, {.x = 110.0}, {.timeMs = 100, .delayMs = 100});
  t.frames(3);
  EXPECT_DOUBLE_EQ(box->x, 10);
  box->x = 60;  // moved during the delay: the tween starts from here
  t.frames(3);  // 100 ms: the tween begins
  EXPECT_DOUBLE_EQ(box->x, 60);
  t.frames(3);
  // Halfway, 3 frames of 6, from the new start: 60 + (110 - 60) * 0.5 = 85. A start read when to()
  // was called would give 10 + 100 * 0.5 = 60.
  EXPECT_NEAR(box->x, 85, 1e-6);
  t.frames(3);
  EXPECT_DOUBLE_EQ(box->x, 110);
}

TEST_F(TweensFixture, DeltaTargetsAreOffsetsFromTheStart) {
  box->x = 40, box->rotation = 10;
  tweens.to(box, {.x = 20.0, .rotation = -90.0}, {.timeMs = 50, .delta = true});
  t.frames(4);
  EXPECT_DOUBLE_EQ(box->x, 60);
  EXPECT_DOUBLE_EQ(box->rotation, -80);
}

TEST_F(TweensFixture, RemovingTheObjectOrItsGroupEndsItsTweensWithoutCompletion) {
  auto g = t.rt.display.newGroup();
  auto inner = t.rt.display.newRect(0, 0, 5, 5);
  g->insert(inner);
  t.stage().insert(g);
  int done = 0;
  TweenHandle a = tweens.to(box, {.x = 100.0}, {.timeMs = 100, .onComplete = [&] { ++done; }});
  TweenHandle b = tweens.to(inner, {.y = 100.0}, {.timeMs = 100, .onComplete = [&] { ++done; }});
  // The delay runs out at about the moment box is removed, so a tween that has hardly begun, if at
  // all, must end with its object too.
  TweenHandle c = tweens.to(box, {.y = 50.0}, {.timeMs = 100, .delayMs = 50, .onComplete = [&] { ++done; }});
  t.frames(3);
  double xAtRemoval = box->x, yAtRemoval = inner->y;
  box->removeSelf();
  // Only the group is removed here, so b has to end because the parent of its object went, not the
  // object itself.
  g->removeSelf();
  t.frames(10);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(tweens.isActive(a));
  EXPECT_FALSE(tweens.isActive(b));
  EXPECT_FALSE(tweens.isActive(c));
  EXPECT_DOUBLE_EQ(box->x, xAtRemoval);
  EXPECT_DOUBLE_EQ(inner->y, yAtRemoval);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweensFixture, CancelStopsWhereItIsAndStaleHandlesAreHarmless) {
  int done = 0;
  TweenHandle a = tweens.to(box, {.x = 100.0}, {.timeMs = 100, .onComplete = [&] { ++done; }});
  t.frames(3);
  tweens.cancel(a);
  double x = box->x;
  TweenHandle b = tweens.to(box, {.y = 100.0}, {.timeMs = 100, .onComplete = [&] { ++done; }});
  tweens.cancel(a);  // a's slot may now hold b
  t.frames(6);
  EXPECT_DOUBLE_EQ(box->x, x);
  EXPECT_DOUBLE_EQ(box->y, 100);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(tweens.isActive(b));
}

TEST_F(TweensFixture, PlainNumberFieldsTweenWhileTheirOwnerLives) {
  auto owner = std::make_shared<double>(0);
  double seen = -1;
  // Owner is captured weakly, as a strong copy would keep it alive past the reset() below. The
  // result of w.lock() is dereferenced directly, which relies on no call being made once the owner
  // is gone.
  tweens.value(owner, 0, 10, [&, w = std::weak_ptr<double>(owner)](double v) { *w.lock() = seen = v; },
               {.timeMs = 100});
  t.frames(3);
  EXPECT_NEAR(*owner, 5, 1e-6);
  owner.reset();
  t.frames(6);
  EXPECT_NEAR(seen, 5, 1e-6);  // not called once the owner is gone

  double free = 0;
  tweens.value({}, 2, 4, [&](double v) { free = v; }, {.timeMs = 50, .easing = Easing::InQuad});
  t.frames(3);
  EXPECT_DOUBLE_EQ(free, 4);
}

TEST_F(TweensFixture, CompletionMayChainTheNextTweenOnTheSameObject) {
  std::function<void()> back = [&] { tweens.to(box, {.x = 0.0}, {.timeMs = 50}); };
  tweens.to(box, {.x = 100.0}, {.timeMs = 50, .onComplete = back});
  t.frames(3);
  EXPECT_DOUBLE_EQ(box->x, 100);
  t.frames(4);
  EXPECT_DOUBLE_EQ(box->x, 0);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweensFixture, ATweenAddedByACompletionBeginsNextFrameWhateverSlotItGets) {
  int second = 0;
  TweenHandle spare[3];
  tweens.to(box, {.x = 1.0}, {.timeMs = 10, .onComplete = [&] {
                                tweens.to(box, {.rotation = 1.0}, {.timeMs = 1000});  // takes the freed slot
                                tweens.to(box, {.y = 1.0}, {.timeMs = 0, .onComplete = [&] { ++second; }});
                              }});
  for (auto& h : spare) h = tweens.to(box, {.alpha = 0.5}, {.timeMs = 1000});
  for (auto& h : spare) tweens.cancel(h);  // free slots after the first tween's
  // The 10 ms tween ends within this frame of about 16.7 ms, and its completion adds the
  // zero-length one. Were that one begun in the same pass, second would already be 1 here.
  t.frame();
  EXPECT_EQ(second, 0);
  t.frame();
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace eng
