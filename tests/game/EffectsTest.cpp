// Screen effects: the shake's offsets and rest position, the rainbow overlay's life and colours,
// the progress bar's fill.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestGame.h"
#include "game/effects/ProgressBar.h"
#include "game/effects/RainbowScreen.h"
#include "game/effects/Shake.h"
#include "game/shell/Hud.h"

namespace nog::test {
namespace {

// One way to run a shake. shakeStage chooses between the Stage's mount and a single rectangle as
// the thing that moves, and offsets is the exact number of displacements expected before the shake
// ends by itself.
struct ShakeCase {
  const char* name;
  ShakeParams params;
  bool shakeStage;
  bool mirror;
  int offsets;
};

class ShakeTest : public ::testing::TestWithParam<ShakeCase> {};

// Runs a shake to its end, frame by frame, checking each offset's size against the amplitude
// the shake applied it with.
TEST_P(ShakeTest, AppliesItsOffsetsAndEndsExactlyAtRest) {
  const ShakeCase& c = GetParam();
  TestGame t;
  t.settleScene();
  Game& g = t.g();
  eng::Group& stage = g.stage();
  // The Stage is flipped before any position is saved, so that the rest values below are those of
  // the mode the shake runs in.
  if (c.mirror) {
    g.wantsMirrorMode = true;
    g.doMirrorMode();
    g.hud->restartHelpWiggle();
  }
  auto img = g.display().newRect(100, 120, 40, 40);
  eng::Handle<eng::DisplayObject> target = g.stage().insert(img);
  // The whole Stage shakes by its mount; the Stage's own position stays the mirror flip's.
  if (c.shakeStage) target = g.display().stageMountPtr();
  const double stageX = stage.x;
  ShakeParams p = c.params;
  // Leaving the group unset makes create() shake the whole Stage, which is seen at the mount; only
  // the rectangle cases name a target.
  if (!c.shakeStage) p.group = target;
  const double restX = target->x, restY = target->y;

  Shake& shake = *g.shakenew;
  shake.create(p);
  ASSERT_TRUE(shake.isRunning());
  int displacedFrames = 0;
  double amplitude = p.amount;
  // The limit of 400 frames turns a shake that never ends into a failed check instead of a hang.
  // The longest case needs about 120.
  for (int i = 0; i < 400 && shake.isRunning(); ++i) {
    t.frame();
    ASSERT_EQ(stage.x, stageX) << "frame " << i;
    double d = std::hypot(target->x - restX, target->y - restY);
    // Tells a displaced frame from one at rest. The direction of an offset is left open; its
    // length has to equal the current amplitude.
    if (d > 1e-9) {
      ++displacedFrames;
      EXPECT_NEAR(d, amplitude, 1e-9) << "frame " << i;
      // Follows the decay step by step. With amount 7 and factor 0.96 the expected lengths are 7,
      // then 6.72, then 6.4512.
      if (p.autoSlowDown) amplitude *= p.slowSpeed;
    }
  }
  EXPECT_FALSE(shake.isRunning());
  EXPECT_EQ(shake.offsetsApplied(), c.offsets);
  // The last decaying offset is undone in the tick that applies it, so it is never drawn.
  EXPECT_EQ(displacedFrames, p.autoSlowDown ? c.offsets - 1 : c.offsets);
  // Compared exactly, not nearly: the target has to get its saved position back. Adding and
  // subtracting offsets could leave a rounding error that grows from shake to shake.
  EXPECT_EQ(target->x, restX);
  EXPECT_EQ(target->y, restY);
  if (c.shakeStage) {
    EXPECT_EQ(stage.xScale, c.mirror ? -1 : 1);
  }
  // The recenter timer fires later and changes nothing.
  t.advance(p.duration > 5 ? 100 : 1500);
  EXPECT_EQ(target->x, restX);
  EXPECT_EQ(target->y, restY);
}

// At 60 frames a second this shake is expected to apply 58 offsets and the two-second one 118, in
// each case two fewer than the frames in that time.
const ShakeParams kOneSecond{.duration = 1, .amount = 3};
const ShakeParams kTwoSeconds{.duration = 2, .amount = 2};
// The decay ends this shake, not its duration: the 78th offset is 7 * 0.96^77, about 0.3, and
// comes after some 1.3 seconds of the 999.
const ShakeParams kBombShake{.duration = 999, .amount = 7, .autoSlowDown = true, .slowSpeed = 0.96};

INSTANTIATE_TEST_SUITE_P(Modes, ShakeTest,
                         ::testing::Values(ShakeCase{"one_second_group", kOneSecond, false, false, 58},
                                           ShakeCase{"two_seconds_group", kTwoSeconds, false, false, 118},
                                           ShakeCase{"bomb_stage_normal", kBombShake, true, false, 78},
                                           ShakeCase{"bomb_stage_mirror", kBombShake, true, true, 78}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shake, StageRestIsWhereEachShakeBeganWhateverModeEarlierShakesRanIn) {
  TestGame t;
  t.settleScene();
  Game& g = t.g();
  eng::Group& stage = g.stage();
  // The modes alternate, so each shake after the first starts from a different rest position than
  // the one before. A position remembered from an earlier shake would leave the Stage off by its
  // whole width.
  for (bool mirror : {false, true, false, true}) {
    stage.x = mirror ? g.WIDTH : 0;
    stage.xScale = mirror ? -1 : 1;
    g.shakenew->create(kBombShake);
    // 100 frames are enough for the 78 offsets of the bomb shake.
    t.frames(100);
    EXPECT_FALSE(g.shakenew->isRunning());
    EXPECT_EQ(stage.x, mirror ? g.WIDTH : 0) << "mirror " << mirror;
    EXPECT_EQ(stage.y, 0);
  }
}

TEST(Shake, DurationZeroDoesNothingAndCancelRestores) {
  TestGame t;
  t.settleScene();
  Game& g = t.g();
  auto r = g.display().newRect(50, 60, 10, 10);
  eng::Handle<eng::DisplayObject> h = g.stage().insert(r);
  Shake& shake = *g.shakenew;
  shake.create({.duration = 0, .amount = 5, .group = h});
  EXPECT_FALSE(shake.isRunning());
  shake.cancel();  // idle: nothing
  shake.create({.duration = 1, .amount = 5, .group = h});
  t.frames(5);
  EXPECT_NE(std::hypot(r->x - 50, r->y - 60), 0);
  // cancel() restores the position at once; no frame runs between it and the checks.
  shake.cancel();
  EXPECT_FALSE(shake.isRunning());
  EXPECT_EQ(r->x, 50);
  EXPECT_EQ(r->y, 60);
  // A shaken object removed with its scene ends the shake quietly.
  shake.create({.duration = 1, .amount = 5, .group = h});
  r->removeSelf();
  t.frames(3);
  EXPECT_FALSE(shake.isRunning());
}

// ---- rainbow overlay ----

struct RainbowFixture : ::testing::Test {
  TestGame t;
  Game& g = t.g();
  RainbowScreen& rainbow = *g.rainbowscreen;
  void SetUp() override { t.settleScene(); }
};

TEST_F(RainbowFixture, LiesAboveTheScenesAndFadesOutOnThe299thFrame) {
  rainbow.create();
  auto cover = rainbow.cover().lock();
  auto frame = rainbow.borderFrame().lock();
  ASSERT_TRUE(cover && frame);
  eng::Group& stage = g.stage();
  // The place among the Stage's children, where a later child is drawn above an earlier one. An
  // object that is not on the Stage gives -1 and so fails the comparison with the scene view too.
  auto indexOf = [&](const eng::DisplayObject* o) {
    for (size_t i = 0; i < stage.numChildren(); ++i)
      if (stage.child(i).get() == o) return static_cast<int>(i);
    return -1;
  };
  EXPECT_GT(indexOf(cover.get()), indexOf(g.rt.scenes.view().get()));
  EXPECT_GT(indexOf(frame.get()), indexOf(g.rt.scenes.view().get()));
  // The cover is 20 larger than the visible area in each direction.
  EXPECT_DOUBLE_EQ(cover->width(), g.maxVisibleX - g.minVisibleX + 20);
  EXPECT_DOUBLE_EQ(cover->height(), g.maxVisibleY - g.minVisibleY + 20);
  ASSERT_EQ(frame->numChildren(), 4u);
  auto bottomLeft = frame->child(0);
  // Each corner piece is placed from the visible edges, not from the design size, so it follows
  // the screen's shape. The opposite corner is made by flipping on both axes.
  EXPECT_EQ(bottomLeft->x, g.minVisibleX + 123);
  EXPECT_EQ(bottomLeft->y, g.maxVisibleY - 91);
  auto topRight = frame->child(2);
  EXPECT_EQ(topRight->xScale, -1);
  EXPECT_EQ(topRight->yScale, -1);

  // 298 frames leave the overlay running at its full strength of 0.25 and 0.8, and the next one
  // ends it. The 1100 ms that follow let the fade-out finish.
  t.frames(298);
  EXPECT_TRUE(rainbow.isRunning());
  EXPECT_DOUBLE_EQ(cover->alpha, 0.25);
  EXPECT_DOUBLE_EQ(frame->alpha, 0.8);
  t.frame();
  EXPECT_FALSE(rainbow.isRunning());
  t.advance(1100);
  EXPECT_EQ(cover->alpha, 0);
  EXPECT_EQ(frame->alpha, 0);
  EXPECT_FALSE(rainbow.cover().weak().expired());
}

TEST_F(RainbowFixture, StartingAgainWhileRunningOnlyRestartsTheCount) {
  rainbow.create();
  t.frames(100);
  // The number of active timers is compared across the second create(), since a timer added on
  // each restart would change colours too often and pile up.
  const size_t timers = g.timers().activeCount();
  const int pickedBefore = rainbow.lastColorIndex();
  rainbow.create({.screenCoverAlpha = 0.5});  // a fresh fade would head for 0.5
  EXPECT_EQ(rainbow.frameCounter(), 1);
  EXPECT_EQ(g.timers().activeCount(), timers);
  t.frames(100);
  EXPECT_DOUBLE_EQ(rainbow.cover()->alpha, 0.25);
  EXPECT_NE(pickedBefore, 0);
  // Counted from the restart, 100 + 198 frames are still running and one more makes 299. The 100
  // frames before it no longer count.
  t.frames(198);
  EXPECT_TRUE(rainbow.isRunning());
  t.frame();
  EXPECT_FALSE(rainbow.isRunning());

  // After it ended, a new start reuses the same two objects and fades in again.
  auto cover = rainbow.cover().lock();
  t.advance(1100);
  rainbow.create();
  EXPECT_EQ(rainbow.cover().lock(), cover);
  t.advance(1100);
  EXPECT_DOUBLE_EQ(cover->alpha, 0.25);
}

TEST_F(RainbowFixture, NeverPicksTheSameColourTwiceInARow) {
  // A colour period shorter than a frame makes the timer fire on every frame.
  rainbow.create({.duration = 100000, .colorChangeTime = 5});
  std::vector<int> picks;
  for (int i = 0; i < 600; ++i) {
    t.frame();
    picks.push_back(rainbow.lastColorIndex());
  }
  // Colours are numbered from 1 to 9, so the vector has ten slots and slot 0 stays unused; 0 means
  // that no colour has been picked yet.
  std::vector<int> seen(10, 0);
  for (size_t i = 0; i < picks.size(); ++i) {
    ASSERT_GE(picks[i], 1);
    ASSERT_LE(picks[i], 9);
    seen[picks[i]] = 1;
    if (i > 0) {
      ASSERT_NE(picks[i], picks[i - 1]) << "frame " << i;
    }
  }
  for (int k = 1; k <= 9; ++k) EXPECT_TRUE(seen[k]) << "colour " << k;
}

TEST_F(RainbowFixture, PauseHoldsTheColourTimerAndTheTintUntilResume) {
  rainbow.create({.duration = 100000, .colorChangeTime = 150});
  // Six frames are 100 ms, so the 150 ms colour timer has not fired when create() is called again.
  t.frames(6);
  // The colour timer keeps its 150 ms period; the next colour tweens take 50 ms.
  rainbow.create({.duration = 100000, .colorChangeTime = 50});
  EXPECT_EQ(rainbow.lastColorIndex(), 0);
  // Eleven frames in all: the change at frame 9 is two frames old, about 33 ms into a 50 ms tween,
  // so the colour on show is neither white nor the target.
  t.frames(5);  // the first change fired on frame 9; its tween from white is under way
  const int first = rainbow.lastColorIndex();
  ASSERT_NE(first, 0);
  rainbow.pause();
  const auto cover = rainbow.cover().lock();
  const eng::Color shown = cover->fill().color;
  // The index counts from 1 and the palette from 0, hence the subtraction.
  const auto& c = RainbowScreen::palette[first - 1];
  const eng::Color target = eng::Color::of255(c[0], c[1], c[2]);
  EXPECT_NE(shown, target);
  t.advance(1000);
  EXPECT_EQ(rainbow.lastColorIndex(), first);          // the colour timer waits
  EXPECT_EQ(cover->fill().color, shown);               // nothing applied while paused
  EXPECT_NEAR(rainbow.coverTint().r, target.r, 1e-9);  // but the tween itself finished
  EXPECT_NEAR(rainbow.frameTint().b, target.b, 1e-9);
  rainbow.resume();
  t.frame();
  EXPECT_NEAR(cover->fill().color.g, target.g, 1e-9);
  auto frame = rainbow.borderFrame().lock();
  EXPECT_NEAR(frame->child(3)->fill().color.r, target.r, 1e-9);
  // 200 ms is more than one 150 ms period, so another change must have come, and a colour never
  // follows itself.
  t.advance(200);
  EXPECT_NE(rainbow.lastColorIndex(), first);
}

TEST_F(RainbowFixture, StopPauseAndResumeWhenNotRunningDoNothing) {
  rainbow.stop();
  rainbow.pause();
  rainbow.resume();
  EXPECT_FALSE(rainbow.isRunning());
  rainbow.create();
  // Stopping takes effect at once, and a later resume() must neither start the overlay again nor
  // leave it marked as paused.
  rainbow.stop();
  EXPECT_FALSE(rainbow.isRunning());
  rainbow.resume();
  EXPECT_FALSE(rainbow.isPaused());
}

// ---- progress bar ----

struct BarCase {
  double progress;
  double frontWidth;
  double frontAlpha;
};

class ProgressBarTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(ProgressBarTest, FrontGrowsFromTheLeftEndAndHidesAtZero) {
  const BarCase& c = GetParam();
  TestGame t;
  Game& g = t.g();
  // Created at 10, a value none of the cases uses, so that the widths checked can only come from
  // setProgress().
  auto bar =
      ProgressBar::create(g, {.barW = 350, .barH = 30, .barCurrentProgress = 10, .barTotalProgress = 100});
  bar->x = 240, bar->y = 200;
  g.stage().insert(bar);
  bar->setProgress(c.progress);
  EXPECT_EQ(bar->getProgress(), c.progress);
  EXPECT_DOUBLE_EQ(bar->front().width(), c.frontWidth);
  EXPECT_EQ(bar->front().alpha, c.frontAlpha);
  EXPECT_EQ(bar->back().alpha, 1);
  const eng::Bounds back = bar->back().contentBounds();
  EXPECT_NEAR(back.xMin, 240 - 175, 1e-9);  // x names the centre
  EXPECT_NEAR(back.centerY(), 200, 1e-9);
  // At zero the front has no width and is hidden, so its bounds are compared only for a visible
  // fill. Equal left edges show that it grows to the right.
  if (c.progress > 0) {
    const eng::Bounds front = bar->front().contentBounds();
    EXPECT_NEAR(front.xMin, back.xMin, 1e-9);
    EXPECT_NEAR(front.width(), c.frontWidth, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Fills, ProgressBarTest,
                         ::testing::Values(BarCase{0, 0, 0}, BarCase{50, 175, 1}, BarCase{100, 350, 1},
                                           BarCase{12.5, 43.75, 1}));

TEST(ProgressBar, StartsHiddenAtZeroAndTakesBothKindsOfFill) {
  TestGame t;
  Game& g = t.g();
  // Only the progress is given, so the size and both fills checked here are the defaults.
  auto zero = ProgressBar::create(g, {.barCurrentProgress = 0});
  EXPECT_EQ(zero->front().alpha, 0);
  EXPECT_EQ(zero->back().width(), 100);
  EXPECT_EQ(zero->back().height(), 40);
  const eng::Fill& back = zero->back().fill();
  EXPECT_TRUE(back.gradient);
  EXPECT_EQ(back.color, eng::Color::grey(200.0 / 255));   // "up": colour 2 on top
  EXPECT_EQ(back.color2, eng::Color::grey(165.0 / 255));  // colour 1 at the bottom
  EXPECT_FALSE(zero->front().fill().gradient);
  EXPECT_EQ(zero->front().fill().color, eng::Color::of255(238, 64, 54));
  zero->setNewBarColour(0, 1, 0);
  EXPECT_EQ(zero->front().fill().color, (eng::Color{0, 1, 0, 1}));
  // With Down the first colour is on top, the reverse of the back's default.
  zero->setNewBarColourGradient(
      {eng::Color{1, 0, 0, 1}, eng::Color{0, 0, 1, 1}, BarGradient::Direction::Down});
  EXPECT_EQ(zero->front().fill().color, (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(zero->front().fill().color2, (eng::Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace nog::test
