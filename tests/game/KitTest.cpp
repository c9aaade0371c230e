// The shared question widgets: bomb, pop, overlap test, drag rule, counter entry, answer button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestGame.h"
#include "game/effects/Shake.h"
#include "game/kit/AnswerButton.h"
#include "game/kit/Bomb.h"
#include "game/kit/Counter.h"
#include "game/kit/Drag.h"
#include "game/kit/HitTest.h"
#include "game/kit/OuterGlow.h"
#include "game/kit/Pop.h"
#include "game/questions/Questions.h"
#include "game/services/SoundManager.h"
#include "game/shell/Buttons.h"

namespace nog::test {
namespace {

// Bomb, pop and counter tests share this setup. Sounds are switched on and loaded before the test
// body, so an empty "sound" log means that nothing was played, not that sound was off.
struct KitFixture : ::testing::Test {
  TestGame t;
  // Bound to t, so it has to be declared after it: members are initialised in the order of their
  // declaration.
  Game& g = t.g();
  void SetUp() override {
    t.settleScene();
    g.shouldPlaySounds = true;
    g.soundmanager->loadSFX();
  }
  // Searches the whole stage, not just the current scene, because the bomb's flash hangs directly
  // on the stage. With several matches the last one visited wins; with none the result is null.
  std::shared_ptr<eng::DisplayObject> named(const std::string& name) {
    std::shared_ptr<eng::DisplayObject> found;
    // A std::function, since the lambda has to call itself by name for nested groups.
    std::function<void(eng::Group&)> walk = [&](eng::Group& grp) {
      for (const auto& c : grp.children()) {
        if (c->name == name) found = c;
        if (c->kind() == eng::DisplayObject::Kind::Group) walk(static_cast<eng::Group&>(*c));
      }
    };
    walk(g.stage());
    return found;
  }
};

// ---- bomb ----

TEST_F(KitFixture, BombCountsFiveToZeroThenExplodesOneMillisecondAfterTheOnZeroAction) {
  auto scene = g.display().newGroup();
  g.stage().insert(scene);
  double zeroAt = -1;
  std::vector<std::pair<std::string, double>> shown;
  // The action runs in the middle of the countdown's last step, so its checks see the state before
  // any flash or shake exists.
  auto bomb = makeNewBomb(g, 5, [&] {
    zeroAt = t.clock.millis();
    EXPECT_FALSE(named("bomb flash")) << "the on-zero action runs before the explosion";
    EXPECT_FALSE(g.shakenew->isRunning());
  });
  bomb->x = g.bombXPosition, bomb->y = g.bombYPosition;
  scene->insert(bomb);
  const double start = t.clock.millis();
  shown.emplace_back(bomb->number->text(), 0);
  // Ends once the on-zero action has stored its time. The 7 second limit keeps a bomb that never
  // gets there from hanging the test.
  while (zeroAt < 0 && t.clock.millis() - start < 7000) {
    t.frame();
    // Only changes are noted, so a count from 5 to 0 gives exactly six entries. Each time is read
    // after the frame that showed the number, hence the tolerance of 17 ms, about one frame at 60
    // a second.
    if (bomb->number->text() != shown.back().first)
      shown.emplace_back(bomb->number->text(), t.clock.millis() - start);
  }
  ASSERT_EQ(shown.size(), 6u);
  for (int i = 0; i <= 5; ++i) {
    EXPECT_EQ(shown[i].first, std::to_string(5 - i));
    EXPECT_NEAR(shown[i].second, 1000.0 * i, 17) << "count " << 5 - i;
  }
  EXPECT_NEAR(zeroAt - start, 5000, 17);
  EXPECT_TRUE(t.events("sound").empty()) << "the countdown is silent";
  EXPECT_FALSE(bomb->isCounting());

  t.frame();  // the explosion, 1 ms later
  auto flash = named("bomb flash");
  ASSERT_TRUE(flash);
  // The flash belongs to the stage and is its last child, so it covers the scene that holds the
  // bomb.
  EXPECT_EQ(flash->parent(), &g.stage());
  EXPECT_EQ(g.stage().children().back(), flash);
  EXPECT_DOUBLE_EQ(flash->width(), g.maxVisibleX - g.minVisibleX + 50);
  EXPECT_EQ(flash->alpha, 1);
  EXPECT_TRUE(g.shakenew->isRunning());
  EXPECT_EQ(t.events("sound"), std::vector<std::string>{"Sounds/BombExplosion.wav 1"});
  // The flash is gone after 90 + 1000 = 1090 ms, and 78 ticks at 60 a second take 1300 ms, so 1500
  // ms outlasts both.
  t.advance(1500);  // the flash fades after 90 ms over 1 s; the decaying shake lasts 78 ticks
  EXPECT_FALSE(named("bomb flash"));
  EXPECT_FALSE(g.shakenew->isRunning());
  // The shake moves the stage itself, so it has to put it back exactly at 0 or every later scene
  // would stand askew.
  EXPECT_EQ(g.stage().x, 0);
  EXPECT_EQ(bomb->count(), 0);
}

TEST_F(KitFixture, BombStoppedAtOneFreezesAndNeverExplodes) {
  int zeroCalls = 0;
  auto bomb = makeNewBomb(g, 3, [&] { ++zeroCalls; });
  g.stage().insert(bomb);
  while (bomb->number->text() != "1") t.frame();
  // Goes 300 ms into the last second, so the stop comes about 700 ms before zero, with wiggle and
  // fuse in full motion.
  t.advance(300);
  bomb->stopBomb();
  // Values right after the stop. Comparing them exactly, without tolerance, shows that not even
  // one more animation step ran.
  const double rotation = bomb->rotation, wickX = bomb->wick->x, sparkRotation = bomb->spark->rotation;
  t.advance(4000);
  EXPECT_EQ(bomb->number->text(), "1");
  EXPECT_EQ(bomb->count(), 1);
  EXPECT_EQ(zeroCalls, 0);
  EXPECT_FALSE(named("bomb flash"));
  EXPECT_FALSE(g.shakenew->isRunning());
  EXPECT_TRUE(t.events("sound").empty());
  EXPECT_EQ(bomb->rotation, rotation);  // no wiggle
  EXPECT_EQ(bomb->wick->x, wickX);      // no fuse
  EXPECT_EQ(bomb->spark->rotation, sparkRotation);
  // Stopping a stopped bomb is allowed and must change nothing.
  bomb->stopBomb();
  t.advance(1000);
  EXPECT_EQ(bomb->count(), 1);
  EXPECT_FALSE(bomb->isCounting());
  // A stopped bomb is not counting, but neither has it reached zero; the two queries tell a
  // defused bomb from an exploded one.
  EXPECT_FALSE(bomb->hasReachedZero());
}

TEST_F(KitFixture, BombGoneWithItsSceneEndsItsTimersAndNeverActs) {
  // Taken before the bomb exists, so the final comparison finds any timer the bomb leaves behind.
  const size_t timersBefore = g.timers().activeCount();
  auto scene = g.display().newGroup();
  g.stage().insert(scene);
  int zeroCalls = 0;
  scene->insert(makeNewBomb(g, 2, [&] { ++zeroCalls; }));
  t.advance(500);
  // Removed at 500 ms, with 1500 ms of the count of 2 still to run. The 3000 ms that follow go
  // well past the moment it would have exploded.
  scene->removeSelf();
  t.advance(3000);
  EXPECT_EQ(zeroCalls, 0);
  EXPECT_FALSE(named("bomb flash"));
  EXPECT_EQ(g.timers().activeCount(), timersBefore);
}

TEST_F(KitFixture, BombChildrenStandWhereTheBodyCentreSays) {
  auto bomb = makeNewBomb(g, 4, nullptr);
  ASSERT_EQ(bomb->numChildren(), 4u);
  // Children are drawn in order, so the wick lies at the back and the number on top of the body.
  EXPECT_EQ(bomb->child(0), bomb->wick.lock());
  EXPECT_EQ(bomb->child(3), bomb->number.lock());
  const eng::Bounds wick = bomb->wick->ownBox();
  // ownBox is relative to the wick's own origin. Adding the position gives the corner in the
  // bomb's coordinates, which keeps the check independent of the picture's size.
  EXPECT_EQ(bomb->wick->x + wick.xMin, 0);  // bottom-left corner at (0, -15)
  EXPECT_EQ(bomb->wick->y + wick.yMax, -15);
  EXPECT_EQ(bomb->spark->x, 33);
  EXPECT_EQ(bomb->spark->y, -46);
  EXPECT_EQ(bomb->number->fontSize(), 50);
  EXPECT_EQ(bomb->number->text(), "4");
  EXPECT_TRUE(bomb->anchorChildren);
  // Two seconds are half of a count of 4, so the spark has gone half its way: 33 - 15 / 2 = 25.5
  // across and -46 + 20 / 2 = -36 down.
  t.advance(2000);  // the fuse burns down into the body: half of 15 left and 20 down
  EXPECT_NEAR(bomb->spark->x, 33 - 7.5, 0.5);
  EXPECT_NEAR(bomb->spark->y, -46 + 10, 0.5);
  bomb->stopBomb();
}

TEST_F(KitFixture, BombNumberShrinksOnlyToStayInsideTheBody) {
  // The opaque disc of Bomb_bomb.png, its rim included, is 51.5 of the picture's 59 units across.
  constexpr double kDisc = 51.5;
  auto bomb = makeNewBomb(g, 10, nullptr);
  g.stage().insert(bomb);
  EXPECT_LE(bomb->number->width(), kDisc);
  // Two digits are too wide at size 50, so only the drawn size gives way. fontSize keeps the size
  // asked for, which lets the single digits below return to the full 50.
  EXPECT_LT(bomb->number->drawnSize(), 50);
  EXPECT_EQ(bomb->number->fontSize(), 50);
  // Each second lands on the next count, from 9 down to 0. The last step reaches zero with a null
  // action, so the bomb has to accept having none.
  for (int count = 9; count >= 0; --count) {
    t.advance(1000);
    SCOPED_TRACE(count);
    ASSERT_EQ(bomb->number->text(), std::to_string(count));
    EXPECT_EQ(bomb->number->drawnSize(), 50);
    EXPECT_LE(bomb->number->width(), kDisc);
  }
}

// ---- pop ----

TEST_F(KitFixture, PopAskedTwiceWithin100MsPopsOnceAndEndsAtTheOriginalScale) {
  auto r = g.display().newRect(100, 100, 20, 20);
  // Different scales on the two axes, neither of them 1, show that the pop returns each axis to
  // its own value instead of resetting both to 1.
  r->xScale = 1.5, r->yScale = 0.5;
  eng::Handle<eng::DisplayObject> h = g.stage().insert(r);
  int first = 0, second = 0;
  g.pop->showPop(h, [&] { ++first; });
  double peak = 0;
  // Three frames are about 50 ms at 60 a second, so the second request falls within the 100 ms
  // while the first pop is still running.
  t.frames(3);
  g.pop->showPop(h, [&] { ++second; });
  for (int i = 0; i < 30; ++i) {
    t.frame();
    peak = std::max(peak, r->xScale);
  }
  // One pop reaches at most 1.5 + 0.2; a second one stacked on it would go past that.
  EXPECT_GT(peak, 1.6);
  // The small slack only takes up floating-point rounding.
  EXPECT_LE(peak, 1.7 + 1e-9);
  EXPECT_DOUBLE_EQ(r->xScale, 1.5);
  EXPECT_DOUBLE_EQ(r->yScale, 0.5);
  EXPECT_FALSE(g.pop->isPopping(*r));
  EXPECT_EQ(first, 1);
  // The second request is dropped whole, its callback included; it is not queued to run after the
  // first pop.
  EXPECT_EQ(second, 0);
  // Once done, a new pop runs again.
  g.pop->showPop(
      h, [&] { ++second; }, 0.1);
  t.advance(200);
  EXPECT_EQ(second, 1);
}

// ---- overlap test ----

struct BoxCase {
  const char* what;
  // Positions are centres. A box at 100 with width 20 spans 90 to 110, and one at 120 spans 110 to
  // 130, so the two share the edge at 110.
  double ax, ay, aw, ah, bx, by, bw, bh;
  bool hit;
};

class HitTestObjects : public ::testing::TestWithParam<BoxCase> {};

TEST_P(HitTestObjects, TouchingEdgesOverlap) {
  const BoxCase& c = GetParam();
  TestGame t;
  auto a = t.g().display().newRect(c.ax, c.ay, c.aw, c.ah);
  auto b = t.g().display().newRect(c.bx, c.by, c.bw, c.bh);
  t.g().stage().insert(a);
  t.g().stage().insert(b);
  EXPECT_EQ(hitTestObjects(*a, *b), c.hit) << c.what;
  // The test is asked in both orders, as the answer must not depend on which object comes first.
  EXPECT_EQ(hitTestObjects(*b, *a), c.hit) << c.what;
}

// The misses are narrow: a box centred at 120.5 starts at 110.5 and leaves half a unit free, and
// one at y 121 starts at 111 and leaves one unit.
INSTANTIATE_TEST_SUITE_P(
    Boxes, HitTestObjects,
    ::testing::Values(BoxCase{"shared vertical edge", 100, 100, 20, 20, 120, 105, 20, 20, true},
                      BoxCase{"shared horizontal edge", 100, 100, 20, 20, 95, 120, 10, 20, true},
                      BoxCase{"shared corner", 100, 100, 20, 20, 120, 120, 20, 20, true},
                      BoxCase{"inside", 100, 100, 40, 40, 100, 100, 4, 4, true},
                      BoxCase{"gap in x", 100, 100, 20, 20, 120.5, 100, 20, 20, false},
                      BoxCase{"gap in y only", 100, 100, 20, 20, 100, 121, 20, 20, false}));

// ---- drag rule ----

struct DragCase {
  const char* what;
  bool clamps;
  double toX, toY;      // finger target, from a press on the object's centre
  double wantX, wantY;  // as offsets from the visible bounds: see the test
};

class DragRule : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragRule, FollowsTheFingerWithinTheClamps) {
  const DragCase& c = GetParam();
  TestGame t;
  t.settleScene();
  Game& g = t.g();
  auto r = g.display().newRect(240, 160, 40, 60);
  r->xScale = r->yScale = 2;  // the clamps use the unscaled size
  eng::Handle<eng::DisplayObject> h = g.stage().insert(r);
  int presses = 0, releases = 0;
  addDraggable(
      g, h, c.clamps, [&](const eng::TouchEvent&) { ++presses; },
      [&](const eng::TouchEvent&) { ++releases; });
  // The grab point keeps its distance from the centre for the whole drag, so the object ends 10
  // left of and 10 above the finger: a finger at (300, 100) puts it at (290, 90).
  t.press(250, 170);  // 10 right and 10 below the centre
  t.rt.touch.send(eng::Phase::Move, {c.toX, c.toY});
  EXPECT_DOUBLE_EQ(r->x, c.wantX) << c.what;
  EXPECT_DOUBLE_EQ(r->y, c.wantY) << c.what;
  t.release(c.toX, c.toY);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 1);
  // A drag holds the touch focus, and the release has to give it back or later touches would still
  // go to this object.
  EXPECT_FALSE(t.rt.touch.hasFocus());
}

// At the top and the sides the clamp keeps half the unscaled size inside: 30 from the top, 20 from
// the left, and 480 - 20 = 460 on the right. The bottom keeps 80, more than half the height.
// Limits from the doubled size would give 440 on the right.
INSTANTIATE_TEST_SUITE_P(Moves, DragRule,
                         ::testing::Values(DragCase{"free", false, 300, 100, 290, 90},
                                           DragCase{"free past the bottom", false, 250, 400, 240, 390},
                                           DragCase{"bottom clamp: maxVisibleY - 80 for height 60", true, 250,
                                                    400, 240, 320 - 80},
                                           DragCase{"top clamp", true, 250, -50, 240, 30},
                                           DragCase{"right clamp", true, 900, 170, 460, 160},
                                           DragCase{"left clamp", true, -100, 170, 20, 160},
                                           DragCase{"inside", true, 200, 150, 190, 140}));

TEST(DragRuleLife, IgnoresMovesBeforeAPressAndCanBeRemovedFromItsOwnRelease) {
  TestGame t;
  t.settleScene();
  Game& g = t.g();
  auto r = g.display().newRect(100, 100, 40, 40);
  eng::Handle<eng::DisplayObject> h = g.stage().insert(r);
  // The press callback may be null. The release callback takes the listener off while that same
  // listener is still running, which the drag code has to survive.
  addDraggable(g, h, false, nullptr, [&](const eng::TouchEvent&) { removeDraggable(h); });
  // A move without a press has no grab point to follow, so the object must stay put.
  t.rt.touch.send(eng::Phase::Move, {110, 110});
  EXPECT_EQ(r->x, 100);
  t.press(100, 100);
  t.rt.touch.send(eng::Phase::Move, {130, 100});
  t.release(130, 100);
  // Grabbed at its very centre, the object ends exactly under the finger.
  EXPECT_EQ(r->x, 130);
  EXPECT_FALSE(r->hasTouchListener());
}

// ---- counter entry ----

struct CounterCase {
  const char* what;
  // Points to one of the game's own settings, so the test checks the values that the questions
  // use.
  const CounterSettings* settings;
  std::vector<bool> presses;  // true = plus
  int want;
};

class CounterEntry : public ::testing::TestWithParam<CounterCase> {};

TEST_P(CounterEntry, StepsAndNeverGoesBelowZero) {
  const CounterCase& c = GetParam();
  TestGame t;
  t.settleScene();
  Game& g = t.g();
  g.shouldPlaySounds = true;
  g.soundmanager->loadSFX();
  auto counter = makeNewCounter(g, *c.settings);
  g.stage().insert(counter);
  // The minus button is the reference for the rest: the number's home is measured from it and the
  // plus button takes its height, while the horizontal place of the plus is measured from the
  // canvas centre.
  const double minusX = g.WIDTH / 2 + c.settings->minusDx, y = g.HEIGHT / 2 + c.settings->minusDy;
  EXPECT_EQ(counter->minus->x, minusX);
  EXPECT_EQ(counter->plus->x, g.WIDTH / 2 + c.settings->plusDx);
  EXPECT_EQ(counter->plus->y, y);
  EXPECT_EQ(counter->homeX(), minusX + c.settings->numberDx);
  EXPECT_EQ(counter->minus->rotation, -90);
  EXPECT_EQ(counter->plus->rotation, 90);
  EXPECT_EQ(counter->minus->xScale, c.settings->buttonScale);
  EXPECT_EQ(counter->number->fontSize(), c.settings->numberSize);
  for (bool plus : c.presses) {
    const auto& b = plus ? counter->plus : counter->minus;
    t.tap(b->x, b->y);
    // Lets the number's drop finish before the next tap, so the checks after the loop find it at
    // home and fully opaque.
    t.advance(300);
  }
  EXPECT_EQ(counter->value(), c.want);
  EXPECT_EQ(counter->number->text(), std::to_string(c.want));
  EXPECT_EQ(counter->number->y, counter->homeY());
  EXPECT_EQ(counter->number->alpha, 1);
  // One sound for each press, also for a minus at zero that leaves the value alone.
  EXPECT_EQ(t.events("sound").size(), c.presses.size());
}

// In Question 10 plus adds 10 and minus takes 1, so plus then minus gives 10 - 1 = 9. In Question
// 25 three presses of plus give 3, a step of 1. A minus at zero stays at zero in both.
INSTANTIATE_TEST_SUITE_P(
    Settings, CounterEntry,
    ::testing::Values(CounterCase{"q10 plus twice", &kCounterQuestion10, {true, true}, 20},
                      CounterCase{"q10 plus minus", &kCounterQuestion10, {true, false}, 9},
                      CounterCase{"q25 plus", &kCounterQuestion25, {true, true, true}, 3},
                      CounterCase{"q25 minus at 0", &kCounterQuestion25, {false}, 0},
                      CounterCase{"q10 minus at 0", &kCounterQuestion10, {false, false}, 0}));

TEST_F(KitFixture, CounterAtZeroOnMinusStillDropsACopyOfZero) {
  auto counter = makeNewCounter(g, kCounterQuestion25);
  g.stage().insert(counter);
  t.tap(counter->minus->x, counter->minus->y);
  // The cast relies on the falling copy being a text object, like the number it copies.
  auto copy = std::static_pointer_cast<eng::Text>(named("counter falling copy"));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->text(), "0");
  EXPECT_EQ(copy->fontSize(), 70);
  // y grows downwards: the copy is already below the number's home and fading, while the number
  // itself is still on its way down from above.
  EXPECT_GT(copy->y, counter->homeY());
  EXPECT_LT(copy->alpha, 1);
  EXPECT_EQ(counter->number->text(), "0");
  EXPECT_LT(counter->number->y, counter->homeY());  // dropping in from above
  // The copy has to remove itself; otherwise one more would stay in the scene after every press.
  t.advance(250);
  EXPECT_FALSE(named("counter falling copy"));
  EXPECT_EQ(counter->value(), 0);
}

// ---- answer button ----

class AnswerLabel : public ::testing::TestWithParam<const char*> {};

TEST_P(AnswerLabel, GrowsFromThirteenWhileOneBlockFitsHalfTheButton) {
  TestGame t;
  Game& g = t.g();
  auto b = makeNewSingleButton(g, GetParam(), nog::Side::Left, nullptr);
  auto label = b->label.lock();
  ASSERT_TRUE(label);
  // Half the button's height of 57, less 10: one block of text may be at most 18.5 high.
  const double limit = 57 / 2.0 - 10;
  const double size = label->fontSize();
  // The growth stops at the first size that no longer fits, so the final label is just over the
  // limit, not just under it.
  EXPECT_GT(label->height(), limit);
  if (size > 13) {
    EXPECT_EQ(label->layout().lines.size(), 1u);
    // One size smaller still fits. Together with the check above this pins the result to a single
    // size, whatever the font's measures are.
    auto smaller = g.display().newText(GetParam(), g.TEXT, size - 1, 150);
    EXPECT_LE(smaller->height(), limit);
  } else {
    auto atStart = g.display().newText(GetParam(), g.TEXT, 13, 150);
    EXPECT_GT(atStart->layout().lines.size(), 1u) << "only a label that wraps at 13 stays at 13";
  }
}

INSTANTIATE_TEST_SUITE_P(Labels, AnswerLabel,
                         ::testing::Values("Yes", "Pumpkin", "Thirteen ghosts",
                                           "Absolutely not the answer you think it is"));

TEST(AnswerButton, ShortLabelGrowsLongLabelStaysAtThirteen) {
  TestGame t;
  Game& g = t.g();
  // The button is a temporary that lives until the end of this statement, long enough for its
  // label to be read.
  EXPECT_GT(makeNewSingleButton(g, "No", nog::Side::Left, nullptr)->label->fontSize(), 13);
  EXPECT_EQ(makeNewSingleButton(g, "The candle that never ever burns out at all", nog::Side::Left, nullptr)
                ->label->fontSize(),
            13);
}

TEST(AnswerButton, SidesLabelColourAndTouchesThroughTheLabel) {
  TestGame t;
  t.settleScene();
  Game& g = t.g();
  int released = 0;
  auto left = makeNewSingleButton(g, "Left", nog::Side::Left, [&] { ++released; });
  auto right = makeNewSingleButton(g, "Right", nog::Side::Right, nullptr);
  // Half of the 164 wide button is 82, so a centre 95 from the visible edge leaves a margin of 13.
  // The right button mirrors this.
  EXPECT_EQ(left->x, g.minVisibleX + 95);
  EXPECT_EQ(right->x, g.maxVisibleX - 95);
  EXPECT_EQ(left->btn->width(), 164);
  EXPECT_EQ(left->btn->height(), 57);
  EXPECT_EQ(left->label->fill().color, eng::Color::grey(1));
  // The label takes no touches of its own, so a press on the text reaches the button beneath it.
  EXPECT_FALSE(left->label->hasTouchListener());
  left->y = 200;
  g.stage().insert(left);
  // Measured after the button has its height and is on the stage, since the touches are sent in
  // those coordinates.
  const eng::Bounds lb = left->label->contentBounds();
  t.press(lb.centerX(), lb.centerY());
  t.frame();
  EXPECT_TRUE(left->btn->isPressed());
  EXPECT_EQ(left->label->fill().color, eng::Color::grey(1));  // stays white while pressed
  EXPECT_EQ(released, 0);
  t.release(lb.centerX(), lb.centerY());
  EXPECT_EQ(released, 1);
  // A finger that slides off before lifting runs nothing.
  t.press(lb.centerX(), lb.centerY());
  // Height 20 is far above a button that is 57 high and stands at y 200, so the finger is clearly
  // off it when it lifts.
  t.rt.touch.send(eng::Phase::Move, {lb.centerX(), 20});
  t.release(lb.centerX(), 20);
  EXPECT_EQ(released, 1);
}

// ---- edge glow and single-button style ----

TEST(EdgeGlowAndStyle, GlowLinesTheVisibleEdgesAndTintsAlike) {
  TestGame t;
  Game& g = t.g();
  auto glow = makeOuterGlow(g);
  ASSERT_EQ(glow->numChildren(), 4u);
  // The four strips run clockwise: top, right, bottom, left. The same picture is turned a quarter
  // further for each edge, the left one written as -90.
  const double rotations[] = {0, 90, 180, -90};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(glow->child(i)->rotation, rotations[i]);
  EXPECT_EQ(glow->child(0)->y, g.minVisibleY + 33);
  EXPECT_EQ(glow->child(1)->x, g.maxVisibleX - 33);
  EXPECT_EQ(glow->child(3)->x, g.minVisibleX + 33);
  EXPECT_EQ(glow->alpha, 1);
  glow->tint(1, 0.5, 0);
  // A tint set on the glow has to reach every strip, or the edges would show different colours.
  for (const auto& c : glow->children()) EXPECT_EQ(c->fill().color, (eng::Color{1, 0.5, 0, 1}));

  int released = 0;
  auto b = newStandardButton(
      g, "Go", [&] { ++released; }, kQuestionButtonLook);
  EXPECT_EQ(b->width(), 144);
  EXPECT_EQ(b->height(), 57);
  ASSERT_TRUE(b->labelText());
  EXPECT_EQ(b->labelText()->fontSize(), 22);
  EXPECT_EQ(b->getLabel(), "Go");
}

}  // namespace
}  // namespace nog::test
