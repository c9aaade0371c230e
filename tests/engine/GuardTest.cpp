/*
 * Throws from touch, timer, tween, frame, alert and text field callbacks and checks that the
 * engine contains each exception. After a failure, expectOneError checks that it left one log line
 * and a matching error event, then clears the log so the next step counts from zero. The tests
 * also check that the callbacks around the failing one still run and that the engine's own state
 * has moved on.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TestRuntime.h"
#include "engine/widgets/TextField.h"

namespace eng {
namespace {

struct GuardFixture : ::testing::Test {
  test::TestRuntime t;

  /// The console lines and error events written since the last call.
  void expectOneError(const std::string& part) {
    // A failed ASSERT leaves only this helper, not the calling test. The log then stays uncleared,
    // so later calls may fail as well.
    ASSERT_EQ(t.log.lines().size(), 1u) << part;
    EXPECT_NE(t.log.lines()[0].find(part), std::string::npos) << t.log.lines()[0];
    EXPECT_EQ(t.log.lines()[0].find('\n'), std::string::npos);
    ASSERT_EQ(t.log.eventsOf("error").size(), 1u);
    EXPECT_EQ(t.log.eventsOf("error")[0], t.log.lines()[0]);
    t.log.clear();
  }
};

TEST_F(GuardFixture, AThrowingTouchListenerEndsAndTheNextTouchRunsNormally) {
  int touches = 0;
  auto r = t.rt.display.newRect(100, 100, 50, 50);
  r->setTouchListener([&](const TouchEvent& e) {
    // Counted before the throw, so a tap adds 2, one for the press and one for the release.
    ++touches;
    if (e.phase == Phase::Press) throw std::runtime_error("bad press");
  });
  t.stage().insert(r);
  t.tap(100, 100);
  expectOneError("bad press");
  EXPECT_EQ(touches, 2);  // the release still came
  t.tap(100, 100);
  EXPECT_EQ(touches, 4);
}

TEST_F(GuardFixture, AThrowingTimerDoesNotStopItselfOrTheOthers) {
  int a = 0, b = 0;
  // Added before the working timer, so that one runs only if the loop goes on after the exception.
  // 16 ms is just under a frame, so both fire once per frame.
  t.rt.timers.every(16, [&](int) {
    ++a;
    throw std::logic_error("timer broke");
  });
  t.rt.timers.every(16, [&](int) { ++b; });
  t.frame();
  expectOneError("timer broke");
  t.frame();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);
}

TEST_F(GuardFixture, AThrowingTweenCompletionOrFrameListenerLeavesTheRestRunning) {
  auto box = t.rt.display.newRect(0, 0, 10, 10);
  t.stage().insert(box);
  int done = 0, frames = 0;
  // An int carries no message, which is why the log can only say "unknown exception". At 10 ms
  // both tweens end within one frame.
  t.rt.tweens.to(box, {.x = 10.0}, {.timeMs = 10, .onComplete = [] { throw 42; }});
  t.rt.tweens.to(box, {.y = 10.0}, {.timeMs = 10, .onComplete = [&] { ++done; }});
  t.frame();
  expectOneError("unknown exception");
  EXPECT_EQ(done, 1);
  EXPECT_DOUBLE_EQ(box->x, 10);

  t.rt.frames.add([] { throw std::runtime_error("frame broke"); });
  t.rt.frames.add([&] { ++frames; });
  t.frame();
  expectOneError("frame broke");
  EXPECT_EQ(frames, 1);
  t.frame();
  EXPECT_EQ(frames, 2);
  t.log.clear();
}

TEST_F(GuardFixture, ALateCallbackOnARemovedObjectAndAThrowingAlertChoiceAreContained) {
  auto box = t.rt.display.newRect(0, 0, 10, 10);
  t.stage().insert(box);
  Handle<Rect> h = box;
  int after = 0;
  // The timer keeps its own handle. Once the box is removed, using the handle raises an error
  // instead of setting x.
  t.rt.timers.after(10, [h] { h->x = 5; });
  t.rt.timers.after(10, [&] { ++after; });
  box->removeSelf();
  t.frame();
  expectOneError("object is gone");
  EXPECT_EQ(after, 1);

  t.rt.alerts.show("T", "M", {"OK"}, [](int) { throw std::runtime_error("choice broke"); });
  // Drops whatever opening the alert has logged, so only the failing choice is counted.
  t.log.clear();
  t.rt.alerts.choose("OK");
  expectOneError("choice broke");
  // The alert closes even though its callback threw.
  EXPECT_FALSE(t.rt.alerts.isOpen());
}

TEST_F(GuardFixture, AThrowingTextFieldCallbackOnKeyboardInputIsContained) {
  // Keys and typed text come straight from the platform's event loop, outside any other guard.
  std::string submitted;
  auto field = TextField::create(
      t.rt, {.x = 240,
             .y = 80,
             .onEditing = [](const std::string&) { throw std::runtime_error("edit broke"); },
             .onSubmitted =
                 [&](const std::string& s) {
                   submitted = s;
                   throw std::runtime_error("submit broke");
                 }});
  t.stage().insert(field);
  field->setFocus();
  t.log.clear();  // the font's fallback line
  t.rt.textInput.text("Boo");
  expectOneError("edit broke");
  t.rt.textInput.backspace();
  expectOneError("edit broke");
  t.rt.textInput.enter();
  expectOneError("submit broke");
  // The edits stand although onEditing threw each time: "Boo" less one character is "Bo".
  EXPECT_EQ(submitted, "Bo");
  EXPECT_TRUE(field->hasFocus());
}

}  // namespace
}  // namespace eng
