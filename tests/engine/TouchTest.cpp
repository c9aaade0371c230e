#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRuntime.h"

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
