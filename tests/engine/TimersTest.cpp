/*
 * Checks timers and frame listeners on a virtual clock that moves 1000/60 ms a frame, so nothing
 * waits in real time. A timer fires in the first frame that reaches its due time, at most once a
 * frame. Callbacks may add or remove entries while the runtime walks them: a timer started there
 * waits for the next frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestRuntime.h"

namespace eng {
namespace {

struct TimersFixture : ::testing::Test {
  test::TestRuntime t;
  Timers& timers = t.rt.timers;
};

TEST_F(TimersFixture, RepeatingTimerKeepsItsPeriodAndFiresAtMostOncePerFrame) {
  struct Case {
    double periodMs;
    int frames;
    // A range, since rounding in the clock's sum may push the last firing past the final frame.
    // Counting each 30 ms from the frame that fired would give only 90, one every second frame.
    int lowest, highest;
  } cases[] = {
      {30, 180, 99, 100},   // 3 s: due times 30, 60, ... 3000 keep their period
      {5, 60, 60, 60},      // faster than the frames: once per frame, never twice
      {1000, 600, 10, 10},  // 10 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.periodMs);
    int fired = 0, maxInOneFrame = 0;
    TimerHandle h = timers.every(c.periodMs, [&](int) { ++fired; });
    for (int f = 0; f < c.frames; ++f) {
      int before = fired;
      t.frame();
      maxInOneFrame = std::max(maxInOneFrame, fired - before);
    }
    EXPECT_GE(fired, c.lowest);
    EXPECT_LE(fired, c.highest);
    EXPECT_EQ(maxInOneFrame, 1);
    timers.cancel(h);
  }
}

TEST_F(TimersFixture, OneShotAndCountedTimersStopByThemselves) {
  int once = 0;
  std::vector<int> counts;
  TimerHandle a = timers.after(100, [&] { ++once; });
  // The callback gets the number of the firing, starting at 1.
  TimerHandle b = timers.start(50, 3, [&](int n) { counts.push_back(n); });
  t.frames(5);
  EXPECT_EQ(once, 0);
  t.frames(1);  // 6 frames of 1000/60 ms make 100 ms, rounding of the clock's sum aside
  EXPECT_EQ(once, 1);
  t.advance(1000);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(timers.isActive(a));
  EXPECT_FALSE(timers.isActive(b));
  EXPECT_EQ(timers.activeCount(), 0u);
}

TEST_F(TimersFixture, CancelledTimerNeverFiresAndStaleHandlesAreHarmless) {
  int first = 0, second = 0;
  TimerHandle a = timers.after(50, [&] { ++first; });
  t.advance(20);
  timers.cancel(a);
  TimerHandle b = timers.after(50, [&] { ++second; });  // may reuse a's slot
  // The old handle must not reach b, even if b now sits in the same slot.
  timers.cancel(a);
  timers.pause(a);
  timers.resume(a);
  timers.cancel(TimerHandle{});
  t.advance(100);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(timers.isActive(b));
}

TEST_F(TimersFixture, PausedTimerResumesWithTheTimeItHadLeft) {
  int fired = 0;
  TimerHandle h = timers.every(100, [&](int) { ++fired; });
  t.frames(3);  // 50 ms
  timers.pause(h);
  t.frames(1);
  timers.pause(h);  // twice: the remaining time is not measured again
  t.frames(30);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(timers.isActive(h));
  timers.resume(h);
  // Two frames are 33.3 ms. Had the second pause measured again, only 33.3 ms would have been left
  // and the timer would fire here.
  t.frames(2);
  EXPECT_EQ(fired, 0);
  t.frames(1);  // 50 ms were left
  EXPECT_EQ(fired, 1);
  t.frames(6);  // and the period goes on from there
  EXPECT_EQ(fired, 2);
}

TEST_F(TimersFixture, CallbacksMayCancelTheirOwnTimerOrStartNewOnes) {
  int fired = 0, inner = 0;
  TimerHandle self;
  // Captured by reference, because the handle is assigned only after the callback is built.
  self = timers.every(10, [&](int n) {
    ++fired;
    if (n == 3) timers.cancel(self);
  });
  timers.after(1, [&] { timers.after(0, [&] { ++inner; }); });
  t.frame();
  EXPECT_EQ(inner, 0);  // started during the walk: waits for the next frame
  t.frame();
  EXPECT_EQ(inner, 1);
  t.frames(10);
  EXPECT_EQ(fired, 3);
}

TEST_F(TimersFixture, ATimerStartedByACallbackWaitsForTheNextFrameWhateverSlotItGets) {
  int inner = 0;
  TimerHandle spare[3];
  timers.every(1, [&](int n) {
    if (n == 1) timers.after(0, [&] { ++inner; });
  });
  // These take slots behind the repeating timer. Once freed, one may go to the inner timer, which
  // the same walk would then still reach if new timers were not held back.
  for (auto& h : spare) h = timers.after(1000, [] {});
  for (auto& h : spare) timers.cancel(h);  // free slots after the first timer's
  t.frame();
  EXPECT_EQ(inner, 0);
  t.frame();
  EXPECT_EQ(inner, 1);
}

TEST_F(TimersFixture, FrameListenersRunOncePerFrameInOrderAndMayRemoveThemselves) {
  std::vector<int> calls;
  FrameListeners& f = t.rt.frames;
  FrameHandle second;
  f.add([&] { calls.push_back(1); });
  second = f.add([&] {
    calls.push_back(2);
    f.remove(second);
  });
  f.add([&] { calls.push_back(3); });
  t.frames(2);
  // Removing the second listener during the walk must not skip the third in that frame.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 1, 3}));
  EXPECT_EQ(f.count(), 2u);
}

}  // namespace
}  // namespace eng
