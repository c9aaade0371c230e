/*
 * Sends touches to a push button and checks when its action runs and which of its two images
 * shows. The fixture puts the button on the stage and counts presses and releases through the
 * button's own callbacks. Tests drive it phase by phase with send(), or with a whole tap, then
 * compare the counters and looksPressed(). GoogleTest builds a new fixture for each test, so
 * counters, runtime and button start afresh.
 */
#include "engine/widgets/PushButton.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "TestRuntime.h"

namespace eng {
namespace {

// A 100 x 40 button centred on (200, 100): it spans x 150..250, y 80..120.
struct PushButtonFixture : ::testing::Test {
  test::TestRuntime t;
  int released = 0, pressed = 0;
  std::shared_ptr<PushButton> button;

  PushButtonFixture() {
    button = PushButton::create(t.rt, {.defaultFile = "SingleButton.png",
                                       .overFile = "SingleButtonDown.png",
                                       .width = 100,
                                       .height = 40,
                                       .label = "Go",
                                       .fontSize = 20,
                                       .labelColor = {Color::grey(1), Color::grey(0.2)},
                                       .onRelease = [this] { ++released; },
                                       .onPress = [this] { ++pressed; }});
    button->x = 200, button->y = 100;
    t.stage().insert(button);
  }
  // No finger id is passed, so the phases of one gesture share the default id and belong to the
  // same touch.
  void send(Phase ph, Point p) { t.rt.touch.send(ph, p); }
  // Both images are checked, so a state where the two are visible together, or neither is, does
  // not count as pressed.
  bool looksPressed() const { return button->overImage().isVisible && !button->defaultImage().isVisible; }
};

TEST_F(PushButtonFixture, ActsOnlyWhenTheFingerLiftsOverTheButton) {
  struct Case {
    const char* what;
    std::vector<Point> moves;
    Point lift;
    int runs;
  };
  const Point inside{200, 100}, off{300, 100};
  const Case cases[] = {
      {"release inside", {}, inside, 1},
      {"move within, release inside", {{160, 90}, {240, 110}}, {240, 110}, 1},
      {"slide off, release outside", {off}, off, 0},
      {"slide off and back in, release inside", {off, {210, 100}}, {210, 100}, 1},
      {"slide off, release over another spot outside", {off}, {200, 200}, 0},
  };
  for (const Case& c : cases) {
    // The button is reused from case to case, so the release count starts again here. The press
    // count is left to add up for the check after the loop.
    released = 0;
    send(Phase::Press, inside);
    for (Point m : c.moves) send(Phase::Move, m);
    send(Phase::Release, c.lift);
    EXPECT_EQ(released, c.runs) << c.what;
    EXPECT_FALSE(looksPressed()) << c.what;
  }
  // Five cases with one press each. Sliding off and back in, as the fourth case does, must not
  // count as a second press.
  EXPECT_EQ(pressed, 5);
}

TEST_F(PushButtonFixture, APressWhoseEndWasSwallowedDoesNotDisableTheButton) {
  send(Phase::Press, {200, 100});
  t.rt.alerts.show("T", "M", {"OK"}, nullptr);  // takes the lift of that finger
  send(Phase::Release, {200, 100});
  // Answers the alert before the next touch, which has to reach the button again.
  t.rt.alerts.chooseIndex(1);
  EXPECT_EQ(released, 0);
  // The next touch (another finger id, as on a phone) presses and acts as usual.
  t.rt.touch.send(Phase::Press, {200, 100}, 7);
  EXPECT_TRUE(looksPressed());
  t.rt.touch.send(Phase::Release, {200, 100}, 7);
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(looksPressed());
}

TEST_F(PushButtonFixture, ShowsThePressedImageAndLabelColourOnlyWhileTheFingerIsOver) {
  EXPECT_FALSE(looksPressed());
  send(Phase::Press, {200, 100});
  EXPECT_TRUE(looksPressed());
  EXPECT_EQ(button->labelText()->fill().color, Color::grey(0.2));
  send(Phase::Move, {400, 100});  // focus keeps the touch on the button off its area
  EXPECT_FALSE(looksPressed());
  EXPECT_EQ(button->labelText()->fill().color, Color::grey(1));
  send(Phase::Move, {201, 101});
  EXPECT_TRUE(looksPressed());
  // The finger is over the button when the touch is cancelled, so a lift here would have run the
  // action. A cancel brings back the rest look and runs nothing.
  send(Phase::Cancel, {201, 101});
  EXPECT_FALSE(looksPressed());
  EXPECT_EQ(released, 0);
}

TEST_F(PushButtonFixture, APressOnTheLabelReachesTheButtonAndTheTextIsFindable) {
  Text* label = button->labelText();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Go");
  EXPECT_EQ(button->name, "button:Go");
  // The tap is aimed at the label's own bounds, so it lands on the text lying over the image and
  // shows that the label does not keep the touch from the button.
  Bounds b = label->contentBounds();
  t.tap(b.centerX(), b.centerY());
  EXPECT_EQ(released, 1);
}

TEST_F(PushButtonFixture, ReleaseWithoutAPressOnTheButtonRunsNothing) {
  send(Phase::Press, {400, 300});  // nothing there
  // Move and lift are both over the button, but the touch began elsewhere, so it does not belong
  // to the button.
  send(Phase::Move, {200, 100});
  send(Phase::Release, {200, 100});
  EXPECT_EQ(released, 0);
}

TEST_F(PushButtonFixture, DisabledButtonNeitherLooksPressedNorActs) {
  button->setEnabled(false);
  send(Phase::Press, {200, 100});
  EXPECT_FALSE(looksPressed());
  send(Phase::Release, {200, 100});
  EXPECT_EQ(released, 0);
  // The disabled gesture has been lifted by now. Enabling must not run it late: the single release
  // counted below comes from the new tap.
  button->setEnabled(true);
  t.tap(200, 100);
  EXPECT_EQ(released, 1);
}

TEST_F(PushButtonFixture, NarrowingResizesTheImagesAndKeepsTheLabel) {
  // Measured before the change, so the check below holds whatever width the font gives the text.
  double labelW = button->labelText()->width();
  button->setWidth(60);
  EXPECT_DOUBLE_EQ(button->defaultImage().width(), 60);
  EXPECT_DOUBLE_EQ(button->overImage().width(), 60);
  EXPECT_DOUBLE_EQ(button->width(), 60);
  EXPECT_DOUBLE_EQ(button->labelText()->width(), labelW);
  // The touch area follows: x 240 was inside at 100 wide, not at 60.
  t.tap(240, 100);
  EXPECT_EQ(released, 0);
  // At 60 wide and centred on 200 the button spans x 170..230, so 225 is still inside.
  t.tap(225, 100);
  EXPECT_EQ(released, 1);
}

TEST_F(PushButtonFixture, AFailingActionIsLoggedAndTheButtonReturnsToRest) {
  // This button has no label and no image for the pressed state. Its action throws, and the
  // exception must be caught on the way: one that escaped tap() would fail the test.
  auto b = PushButton::create(t.rt, {.defaultFile = "SingleButton.png",
                                     .width = 50,
                                     .height = 50,
                                     .onRelease = [] { throw std::runtime_error("boom"); },
                                     .name = "bad"});
  b->x = 50, b->y = 250;
  // It covers x 25..75 and y 225..275, clear of the fixture's button, so the tap reaches this one.
  t.stage().insert(b);
  t.tap(50, 250);
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(t.log.eventsOf("error").size(), 1u);
  EXPECT_EQ(b->labelText(), nullptr);
}

}  // namespace
}  // namespace eng
