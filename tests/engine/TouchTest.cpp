#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/input/FingerIds.h"

namespace eng {
namespace {

struct TouchFixture : ::testing::Test {
  test::TestRuntime t;
  std::vector<std::string> got;  // "<name> <phase>" for every delivered touch

  std::shared_ptr<Rect> rect(const std::string& name, double x, double y, double w, double h, bool listen) {
    auto r = t.rt.display.newRect(x, y, w, h);
    r->name = name;
    if (listen) r->setTouchListener(recorder(name));
    t.stage().insert(r);
    return r;
  }
  TouchListener recorder(const std::string& name) {
    return [this, name](const TouchEvent& e) {
      static const char* phases[] = {"press", "move", "release", "cancel"};
      got.push_back(name + " " + phases[static_cast<int>(e.phase)]);
    };
  }
  void press(double x, double y, int id = 0) { t.rt.touch.send(Phase::Press, {x, y}, id); }
  void move(double x, double y, int id = 0) { t.rt.touch.send(Phase::Move, {x, y}, id); }
  void release(double x, double y, int id = 0) { t.rt.touch.send(Phase::Release, {x, y}, id); }
};

TEST_F(TouchFixture, TopMostListenerClaimsTheTouchAndObjectsWithoutOneLetItThrough) {
  rect("bottom", 100, 100, 80, 80, true);
  rect("middle", 100, 100, 60, 60, true);
  rect("cover", 100, 100, 200, 200, false);  // on top, but without a listener
  press(100, 100);
  release(100, 100);
  // The cover lets the touch through; "middle" claims it, so "bottom" hears nothing.
  EXPECT_EQ(got, (std::vector<std::string>{"middle press", "middle release"}));

  got.clear();
  press(135, 135);  // outside "middle" (60 wide), inside "bottom"
  EXPECT_EQ(got, std::vector<std::string>{"bottom press"});

  got.clear();
  press(300, 300);  // only the cover is there
  EXPECT_TRUE(got.empty());
}

TEST_F(TouchFixture, TransparentObjectsTakeTouchesOnlyWhenHitTestable) {
  rect("below", 100, 100, 80, 80, true);
  auto ghost = rect("ghost", 100, 100, 80, 80, true);
  ghost->alpha = 0;
  press(100, 100);
  EXPECT_EQ(got, std::vector<std::string>{"below press"});

  got.clear();
  ghost->isHitTestable = true;
  press(100, 100);
  EXPECT_EQ(got, std::vector<std::string>{"ghost press"});

  // A transparent group hides its children from touches too.
  got.clear();
  ghost->removeSelf();
  auto g = t.rt.display.newGroup();
  auto child = t.rt.display.newRect(100, 100, 20, 20);
  child->setTouchListener(recorder("child"));
  g->insert(child);
  t.stage().insert(g);
  g->alpha = 0;
  press(100, 100);
  EXPECT_EQ(got, std::vector<std::string>{"below press"});

  // ... unless the group itself is hit-testable: then its listener takes touches on its children.
  got.clear();
  g->setTouchListener(recorder("group"));
  press(100, 100);
  EXPECT_EQ(got, std::vector<std::string>{"below press"});
  got.clear();
  g->isHitTestable = true;
  press(100, 100);
  press(130, 100);  // beside the child: not on the group
  EXPECT_EQ(got, (std::vector<std::string>{"group press", "below press"}));
  g->isHitTestable = false;

  got.clear();
  g->alpha = 1;
  g->isVisible = false;
  press(100, 100);
  EXPECT_EQ(got, std::vector<std::string>{"below press"});
}

TEST_F(TouchFixture, GroupListenerHearsTouchesOnItsChildren) {
  auto g = t.rt.display.newGroup();
  g->name = "group";
  g->setTouchListener(recorder("group"));
  g->insert(t.rt.display.newRect(50, 50, 20, 20));
  g->insert(t.rt.display.newRect(150, 50, 20, 20));
  t.stage().insert(g);
  press(150, 50);
  press(100, 50);  // between the children: not on the group
  EXPECT_EQ(got, std::vector<std::string>{"group press"});
}

// A sweep: without focus, every phase goes to whatever listens under the finger now, so a finger
// pressed beside (or on) one object collects moves on each object it slides onto.
TEST_F(TouchFixture, WithoutFocusAMoveReachesTheListenerUnderTheFingerNotThePressedOne) {
  rect("a", 100, 100, 40, 40, true);
  rect("b", 160, 100, 40, 40, true);
  press(40, 100);  // on nothing
  for (double x = 50; x <= 200; x += 10) move(x, 100);
  release(200, 100);
  EXPECT_EQ(got, (std::vector<std::string>{"a move", "a move", "a move", "a move", "a move", "b move",
                                           "b move", "b move", "b move", "b move"}));
  got.clear();
  press(100, 100);
  move(160, 100);
  release(160, 100);
  EXPECT_EQ(got, (std::vector<std::string>{"a press", "b move", "b release"}));
}

TEST_F(TouchFixture, FocusSendsEveryLaterPhaseOfThatTouchToTheHolder) {
  auto knob = rect("knob", 100, 100, 40, 40, false);
  knob->setTouchListener([this, k = knob->handle()](const TouchEvent& e) {
    recorder("knob")(e);
    if (e.phase == Phase::Press) t.rt.touch.setFocus(k, e.id);
  });
  rect("other", 300, 100, 40, 40, true);

  press(100, 100);
  move(300, 100);     // over "other", yet the knob holds the focus
  release(300, 100);  // focus ends with the touch
  press(300, 100);
  EXPECT_EQ(got, (std::vector<std::string>{"knob press", "knob move", "knob release", "other press"}));
  EXPECT_FALSE(t.rt.touch.hasFocus());
}

TEST_F(TouchFixture, FocusIsPerTouchAndDropsWhenTheHolderIsRemoved) {
  auto knob = rect("knob", 100, 100, 40, 40, false);
  knob->setTouchListener([this, k = knob->handle()](const TouchEvent& e) {
    recorder("knob")(e);
    if (e.phase == Phase::Press) t.rt.touch.setFocus(k, e.id);
  });
  rect("other", 300, 100, 40, 40, true);

  press(100, 100, 1);
  press(300, 100, 2);  // a second finger is not captured by the first one's focus
  move(300, 100, 1);
  EXPECT_EQ(got, (std::vector<std::string>{"knob press", "other press", "knob move"}));

  got.clear();
  knob->removeSelf();
  move(300, 100, 1);  // the holder is gone: the touch goes by the hit test again
  EXPECT_EQ(got, std::vector<std::string>{"other move"});
}

// Every event of a touch, its Cancel included, says what its press came from, whatever later
// phases claim; fingers held at once are touches of their own.
TEST_F(TouchFixture, EveryEventOfATouchCarriesWhatMadeItsPress) {
  std::vector<std::string> seen;
  auto pad = rect("pad", 240, 160, 480, 320, false);
  pad->setTouchListener([&](const TouchEvent& e) {
    static const char* phases[] = {"press", "move", "release", "cancel"};
    seen.push_back(std::string(phases[static_cast<int>(e.phase)]) + " " + std::to_string(e.id) +
                   (e.source == TouchSource::Mouse ? " mouse" : " finger"));
  });
  t.rt.input.touch(Phase::Press, {10, 10}, 1, {TouchSource::Mouse, 0});
  t.rt.input.touch(Phase::Move, {20, 10}, 1, {TouchSource::Finger, 0});
  t.rt.input.touch(Phase::Release, {20, 10}, 1, {TouchSource::Finger, 0});
  t.rt.input.touch(Phase::Press, {10, 10}, 1, {TouchSource::Finger, 1});
  t.rt.input.touch(Phase::Press, {50, 10}, 1, {TouchSource::Finger, 2});
  t.rt.touch.cancelHeld();
  EXPECT_EQ(seen,
            (std::vector<std::string>{"press 0 mouse", "move 0 mouse", "release 0 mouse", "press 1 finger",
                                      "press 2 finger", "cancel 1 finger", "cancel 2 finger"}));
}

TEST(FingerIds, EachFingerHeldTakesTheLowestFreeIdFromOne) {
  FingerIds ids;
  EXPECT_EQ(ids.down(7, 100), 1);
  EXPECT_EQ(ids.down(7, 200), 2);
  EXPECT_EQ(ids.down(8, 100), 3) << "the same finger number on another device is another finger";
  EXPECT_EQ(ids.down(7, 200), 2) << "a finger already down keeps its id";
  EXPECT_EQ(ids.held(7, 200), 2);
  EXPECT_EQ(ids.up(7, 100), 1);
  EXPECT_EQ(ids.held(7, 100), -1);
  EXPECT_EQ(ids.down(7, 300), 1) << "a lifted finger's id is free again";
  EXPECT_EQ(ids.up(9, 1), -1);
  EXPECT_EQ(ids.held(9, 1), -1);
}

TEST_F(TouchFixture, HitTestFollowsRotationScaleAndShape) {
  auto diamond = rect("diamond", 200, 160, 100, 100, true);
  diamond->rotation = 45;
  press(245, 205);  // a corner of the unrotated box, outside the diamond
  press(200, 225);  // inside the diamond's lower point (reaches 200 + 70.7)
  EXPECT_EQ(got, std::vector<std::string>{"diamond press"});

  got.clear();
  auto ball = t.rt.display.newCircle(100, 100, 20);
  ball->setTouchListener(recorder("ball"));
  t.stage().insert(ball);
  press(117, 117);  // inside the box, outside the circle
  press(112, 100);
  EXPECT_EQ(got, std::vector<std::string>{"ball press"});

  got.clear();
  ball->xScale = 0;  // a degenerate transform takes no touches
  press(100, 100);
  EXPECT_TRUE(got.empty());
}

TEST_F(TouchFixture, ClippedGroupTakesNoTouchesOutsideItsWindow) {
  auto window = t.rt.display.newGroup();
  window->clip = Bounds{0, 0, 100, 100};
  auto inner = t.rt.display.newRect(100, 50, 80, 40);  // half of it sticks out on the right
  inner->setTouchListener(recorder("inner"));
  window->insert(inner);
  t.stage().insert(window);
  press(130, 50);
  press(80, 50);
  EXPECT_EQ(got, std::vector<std::string>{"inner press"});
}

TEST_F(TouchFixture, EventCarriesStageAndScreenCoordinatesAndTheStartPoint) {
  std::vector<TouchEvent> events;
  auto r = rect("r", 380, 100, 100, 100, false);
  r->setTouchListener([&](const TouchEvent& e) { events.push_back(e); });
  t.stage().xScale = -1;
  t.stage().x = 480;
  press(100, 100);
  move(110, 120);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_DOUBLE_EQ(events[1].x, 370);  // stage coordinates: the flip undone
  EXPECT_DOUBLE_EQ(events[1].y, 120);
  EXPECT_DOUBLE_EQ(events[1].xStart, 380);
  EXPECT_DOUBLE_EQ(events[1].yStart, 100);
  EXPECT_DOUBLE_EQ(events[1].contentX, 110);
  EXPECT_EQ(events[1].phase, Phase::Move);
}

TEST_F(TouchFixture, HeldTouchesAreCancelledWhenAChangeStartsOrAnAlertOpens) {
  // Each way of taking the screen away from a finger held on "held".
  struct Case {
    const char* what;
    std::function<void()> takeScreen;
  } cases[] = {
      {"scene change", [this] { t.rt.scenes.gotoScene("next"); }},
      {"alert", [this] { t.rt.alerts.show("Title", "Message", {"OK"}, nullptr); }},
      {"overlay", [this] { t.rt.touch.cancelHeld(); }},
  };
  t.rt.scenes.add("next", [this] { return t.rt.display.newGroup(); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    got.clear();
    t.stage().removeAll();
    t.advance(400);
    if (t.rt.alerts.isOpen()) t.rt.alerts.chooseIndex(0);
    auto held = rect("held", 100, 100, 80, 80, true);
    t.rt.touch.setFocus(held, 0);
    rect("other", 300, 100, 80, 80, true);
    press(100, 100);
    c.takeScreen();
    EXPECT_EQ(got, (std::vector<std::string>{"held press", "held cancel"}));
    // Nothing of that touch arrives any more, even once the change or the alert is over.
    t.advance(400);
    if (t.rt.alerts.isOpen()) t.rt.alerts.chooseIndex(0);
    move(300, 100);
    release(300, 100);
    EXPECT_EQ(got.size(), 2u);
    // The next touch is an ordinary one.
    press(300, 100);
    EXPECT_EQ(got.back(), "other press");
    release(300, 100);
  }
}

TEST_F(TouchFixture, APressThatChangesTheSceneIsCancelledWhenItsListenerReturns) {
  t.rt.scenes.add("next", [this] { return t.rt.display.newGroup(); });
  auto tile = rect("tile", 100, 100, 80, 80, false);
  tile->setTouchListener([this](const TouchEvent& e) {
    recorder("tile")(e);
    if (e.phase == Phase::Press) t.rt.scenes.gotoScene("next");
  });
  rect("below", 100, 100, 200, 200, true);
  t.stage().moveToFront(tile.get());
  press(100, 100);
  t.advance(400);
  tile->removeSelf();
  release(100, 100);  // lands where "below" is, after the change
  EXPECT_EQ(got, (std::vector<std::string>{"tile press", "tile cancel"}));
}

TEST_F(TouchFixture, ALaterClickWithinTheDoubleClickIntervalOfAChangeIsDroppedAndASingleClickNever) {
  // Presses `clicks` at `afterMs` after a change of the given effect starts, once the platform's
  // double-click interval is `intervalMs` (0: not told yet; the cases run in order); heard or not.
  struct Case {
    SceneEffect effect;
    double intervalMs;
    double afterMs;
    int clicks;
    bool heard;
  } cases[] = {
      {SceneEffect::None, 0, 100, 2, false},  // a quick double-click on the old screen
      {SceneEffect::None, 0, 100, 1, true},   // a single click is never held back
      {SceneEffect::None, 0, 367, 2, false},  // a slow double-click, 400 ms apart
      {SceneEffect::None, 0, 470, 3, false},
      {SceneEffect::None, 0, 520, 2, true},  // the interval is over
      {SceneEffect::SlideFromRight, 0, 480, 2, false},
      {SceneEffect::SlideFromRight, 0, 520, 2, true},
      {SceneEffect::None, 300, 450, 2, false},  // a shorter desktop interval counts as 500 ms
      {SceneEffect::None, 800, 750, 2, false},  // a longer one holds longer
      {SceneEffect::None, 800, 820, 2, true},
  };
  t.rt.scenes.add("next", [this] { return t.rt.display.newGroup(); });
  rect("target", 100, 100, 80, 80, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.afterMs) + " ms, " + std::to_string(c.clicks) + " clicks, interval " +
                 std::to_string(c.intervalMs));
    if (c.intervalMs > 0) t.rt.touch.setMultiClickMs(c.intervalMs);
    t.advance(1000);
    got.clear();
    ASSERT_TRUE(t.rt.scenes.gotoScene("next", c.effect));
    t.advance(c.afterMs);
    t.rt.touch.send(Phase::Press, {100, 100}, 0, c.clicks);
    release(100, 100);
    EXPECT_EQ(got.size(), c.heard ? 2u : 0u);
  }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(TouchListeners, AListenerThatReplacesItselfFinishesOnItsOwnState) {
  test::TestRuntime t;
  auto r = t.rt.display.newRect(100, 100, 50, 50);
  t.stage().insert(r);
  std::string seen;
  Handle<Rect> h = r;
  r->setTouchListener([h, &seen, words = std::string(64, 'w')](const TouchEvent&) {
    if (auto self = h.lock()) self->setTouchListener(nullptr);
    seen = words;  // the closure's own state, after it was replaced
  });
  t.tap(100, 100);
  EXPECT_EQ(seen, std::string(64, 'w'));
}

}  // namespace
}  // namespace eng
