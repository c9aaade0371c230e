// Timers, frame listeners and motion listeners that belong to a display object end with it.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/display/Group.h"

namespace eng {
namespace {

struct Owners : ::testing::Test {
  test::TestRuntime t;
  GroupPtr scene = t.rt.display.newGroup();
  Handle<DisplayObject> owner = scene;
  Owners() { t.stage().insert(scene); }
};

TEST_F(Owners, EverythingOwnedStopsWhenTheOwnerIsRemovedAndTheRestGoesOn) {
  int owned = 0, free = 0, frames = 0, motions = 0;
  t.rt.timers.every(
      10, [&](int) { ++owned; }, owner);
  auto freeTimer = t.rt.timers.every(10, [&](int) { ++free; });
  t.rt.frames.add([&] { ++frames; }, owner);
  t.rt.motion.addListener([&](const MotionEvent&) { ++motions; }, owner);
  t.frames(3);
  EXPECT_EQ(owned, 3);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(motions, 3);
  EXPECT_EQ(t.rt.timers.activeCount(), 2u);

  scene->removeSelf();
  // Counts leave out what has lost its owner at once, before the next frame drops it.
  EXPECT_EQ(t.rt.timers.activeCount(), 1u);
  EXPECT_EQ(t.rt.frames.count(), 0u);
  EXPECT_EQ(t.rt.motion.listenerCount(), 0u);
  t.frames(3);
  EXPECT_EQ(owned, 3);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(motions, 3);
  EXPECT_EQ(free, 6);
  t.rt.timers.cancel(freeTimer);
}

TEST_F(Owners, AnOwnerAlreadyGoneStartsNothingAndAWatchRunsOnceAfterRemoval) {
  int watched = 0, fired = 0;
  t.rt.frames.whenGone(owner, [&] { ++watched; });
  t.frames(2);
  EXPECT_EQ(watched, 0);
  scene->removeSelf();
  t.rt.timers.after(
      1, [&] { ++fired; }, owner);
  EXPECT_EQ(t.rt.timers.activeCount(), 0u);
  t.frames(3);
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace eng
