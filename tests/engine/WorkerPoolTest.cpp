#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace eng {
namespace {

// Every part runs once a job, the first on the caller, whatever the number of parts asked for
// from one job to the next (threads that sit a job out must not run the next one twice).
TEST(WorkerPool, RunsEveryPartOnceAJobTheFirstOnTheCaller) {
  WorkerPool pool(3);
  ASSERT_EQ(pool.width(), 4);
  const std::thread::id caller = std::this_thread::get_id();
  for (int round = 0; round < 200; ++round) {
    const int asked = 1 + round % 6;  // beyond the width is cut to it
    std::vector<std::atomic<int>> runs(4);
    std::atomic<bool> firstOnCaller{false};
    pool.run(asked, [&](int part) {
      runs[static_cast<size_t>(part)]++;
      if (part == 0) firstOnCaller = std::this_thread::get_id() == caller;
    });
    const int parts = std::min(asked, 4);
    for (int i = 0; i < 4; ++i)
      ASSERT_EQ(runs[static_cast<size_t>(i)], i < parts ? 1 : 0) << "round " << round;
    ASSERT_TRUE(firstOnCaller);
  }
}

}  // namespace
}  // namespace eng
