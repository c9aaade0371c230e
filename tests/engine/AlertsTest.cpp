/*
 * Drives the runtime's alerts with simulated touches and checks which button is chosen, what
 * reaches the Stage, and that the rest of the runtime keeps going. The fixture puts a touchable
 * rectangle under everything and counts what it hears, so a touch the alert lets through shows up
 * in stageTouches. Tests open an alert, look up a button's centre from the drawn label, send
 * touches there and read the indices gathered in chosen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRuntime.h"

namespace eng {
namespace {

struct AlertsFixture : ::testing::Test {
  test::TestRuntime t;
  Alerts& alerts = t.rt.alerts;
  std::vector<int> chosen;
  int stageTouches = 0;

  AlertsFixture() {
    // Something under the whole canvas that would take any touch the alert let through.
    auto under = t.rt.display.newRect(240, 160, 2000, 2000);
    under->setTouchListener([this](const TouchEvent&) { ++stageTouches; });
    t.stage().insert(under);
  }
  void open(std::vector<std::string> buttons) {
    alerts.show("Need help?", "Ask a friend.", std::move(buttons), [this](int i) { chosen.push_back(i); });
  }
  /// Centre of the drawn button that bears `label`.
  Point button(const std::string& label) {
    // Gathers every match instead of stopping at the first, so a label drawn twice, or left behind
    // by an older alert, fails the count below.
    std::vector<Point> found;
    std::function<void(const Group&)> walk = [&](const Group& g) {
      for (auto& c : g.children()) {
        if (c->kind() == DisplayObject::Kind::Group) walk(static_cast<const Group&>(*c));
        if (auto* tx = dynamic_cast<const Text*>(c.get()); tx && tx->text() == label)
          found.push_back({c->contentBounds().centerX(), c->contentBounds().centerY()});
      }
    };
    walk(t.rt.display.systemLayer());
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function returning a
    // Point cannot do.
    EXPECT_EQ(found.size(), 1u) << label;
    return found.empty() ? Point{} : found.back();
  }
};

TEST_F(AlertsFixture, PressingAButtonPassesItsOneBasedIndex) {
  const std::vector<std::string> labels = {"Yes", "No", "Later"};
  for (size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(labels[i]);
    open(labels);
    Point p = button(labels[i]);
    t.tap(p.x, p.y);
    EXPECT_FALSE(alerts.isOpen());
    // Fatal, because back() on an empty vector is undefined; the size also proves that one tap
    // chose once.
    ASSERT_EQ(chosen.size(), i + 1);
    EXPECT_EQ(chosen.back(), static_cast<int>(i) + 1);
  }
  EXPECT_EQ(t.log.eventsOf("alert").back(), "Need help?|Ask a friend.|Yes|No|Later");
  EXPECT_EQ(stageTouches, 0);
  EXPECT_EQ(t.rt.display.systemLayer().numChildren(), 0u);

  open({"OK", "Cancel"});
  EXPECT_TRUE(alerts.choose("Cancel"));
  EXPECT_FALSE(alerts.choose("Cancel"));  // closed
  EXPECT_EQ(chosen.back(), 2);
}

TEST_F(AlertsFixture, TakesEveryTouchWhileOpenAndASlideOffChoosesNothing) {
  t.stage().xScale = -1, t.stage().x = 480;  // alerts are never mirrored
  open({"Yes", "No"});
  Point yes = button("Yes"), no = button("No");
  t.tap(5, 5);  // outside the panel
  t.tap(240, 160);
  // The press lands on Yes and the release on No, so neither button has both and the alert must
  // stay open.
  t.rt.touch.send(Phase::Press, yes);
  t.rt.touch.send(Phase::Move, no);
  t.rt.touch.send(Phase::Release, no);
  EXPECT_TRUE(alerts.isOpen());
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(stageTouches, 0);
  t.tap(yes.x, yes.y);
  EXPECT_EQ(chosen, std::vector<int>{1});
  t.tap(5, 5);
  // The alert is closed, so the rectangle hears touches again; it counts events, and one tap gives
  // it two.
  EXPECT_EQ(stageTouches, 2);
}

TEST_F(AlertsFixture, AButtonIsChosenByTheFingerThatPressedItWhateverOthersDo) {
  open({"Yes", "No"});
  Point yes = button("Yes"), no = button("No");
  // A second finger pressing elsewhere, and lifting, does not undo the first one's press.
  t.rt.touch.send(Phase::Press, yes, 1);
  t.rt.touch.send(Phase::Press, {5, 5}, 2);
  t.rt.touch.send(Phase::Release, {5, 5}, 2);
  t.rt.touch.send(Phase::Release, yes, 1);
  EXPECT_EQ(chosen, std::vector<int>{1});
  // Nor does a finger that pressed elsewhere choose the button it lifts on.
  open({"Yes", "No"});
  t.rt.touch.send(Phase::Press, no, 1);
  t.rt.touch.send(Phase::Press, {5, 5}, 2);
  t.rt.touch.send(Phase::Move, yes, 2);
  t.rt.touch.send(Phase::Release, yes, 2);
  EXPECT_TRUE(alerts.isOpen());
  t.rt.touch.send(Phase::Release, no, 1);
  // The 1 is left from the first alert; the 2 is finger 1 lifting on No, where it had pressed.
  EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
  EXPECT_EQ(stageTouches, 0);
}

TEST_F(AlertsFixture, FramesTimersAndTweensKeepRunningWhileOpen) {
  int frames = 0, fired = 0;
  t.rt.frames.add([&] { ++frames; });
  t.rt.timers.every(100, [&](int) { ++fired; });
  auto box = t.rt.display.newRect(0, 0, 10, 10);
  t.stage().insert(box);
  t.rt.tweens.to(box, {.x = 60.0}, {.timeMs = 500});
  open({"OK"});
  // At 60 frames a second 30 frames make 500 ms, so the 100 ms timer fires at 100, 200, 300, 400
  // and 500, and the tween just reaches its end.
  t.frames(30);  // 500 ms
  EXPECT_TRUE(alerts.isOpen());
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(fired, 5);
  EXPECT_DOUBLE_EQ(box->x, 60);
}

TEST_F(AlertsFixture, AtMostThreeButtonsAndANewAlertReplacesTheOpenOne) {
  open({"A", "B", "C", "D"});
  EXPECT_EQ(alerts.buttons(), (std::vector<std::string>{"A", "B", "C"}));
  // An empty list still gets one button, OK, since an alert without buttons could not be closed by
  // touch.
  open({});
  EXPECT_EQ(alerts.buttons(), std::vector<std::string>{"OK"});
  EXPECT_TRUE(chosen.empty());  // the replaced alert chose nothing
  EXPECT_EQ(t.rt.display.systemLayer().numChildren(), 1u);
  Point ok = button("OK");
  t.tap(ok.x, ok.y);
  EXPECT_EQ(chosen, std::vector<int>{1});
}

}  // namespace
}  // namespace eng
