#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/SlotPool.h"

namespace eng {
namespace {

using TestHandle = SlotHandle<struct TestTag>;

TEST(SlotPool, AHandleGoesStaleWhenItsSlotIsReused) {
  SlotPool<int, TestHandle> pool;
  const TestHandle first = pool.add(1);
  pool.remove(first);
  const TestHandle second = pool.add(2);
  EXPECT_EQ(second.id, first.id);  // the freed slot is taken again
  EXPECT_EQ(pool.find(first), nullptr);
  pool.remove(first);  // stale: the new entry stays
  ASSERT_NE(pool.find(second), nullptr);
  EXPECT_EQ(*pool.find(second), 2);
  pool.remove(TestHandle{});
  EXPECT_EQ(pool.liveCount(), 1u);
}

// A removed entry's value may hold a callback whose captures, when released, reach back into the
// pool (a timer cancelling another from a destructor). The pool must already be consistent then.
TEST(SlotPool, AReleasedValueMayUseThePoolFromItsDestructor) {
  struct OnRelease {
    std::function<void()> fn;
    ~OnRelease() {
      if (fn) fn();
    }
  };
  using Entry = std::shared_ptr<OnRelease>;
  SlotPool<Entry, SlotHandle<struct ReentrantTag>> pool;
  auto other = pool.add(nullptr);
  auto self = pool.add(std::make_shared<OnRelease>());
  (*pool.find(self))->fn = [&] {
    pool.remove(other);
    pool.add(nullptr);
    pool.add(nullptr);
  };
  pool.remove(self);
  EXPECT_EQ(pool.find(self), nullptr);
  EXPECT_EQ(pool.find(other), nullptr);
  EXPECT_EQ(pool.liveCount(), 2u);
  // Both adds found a freed slot: the one of `self` was free before its value went.
  EXPECT_EQ(pool.slotCount(), 2u);
}

}  // namespace
}  // namespace eng
