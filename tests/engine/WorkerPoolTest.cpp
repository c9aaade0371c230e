#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace eng {
namespace {

// Every part runs once a job, the first on the caller, whatever the number of parts asked for
// from one job to the next, fewer or more than the threads (threads that sit a job out must not
// run the next one twice, and a helper that wakes after the parts are gone runs none); no two
// parts running at once are told the same worker.
TEST(WorkerPool, RunsEveryPartOnceAJobTheFirstOnTheCallerEachWorkerOnOneThreadAtATime) {
  WorkerPool pool(3);
  ASSERT_EQ(pool.width(), 4);
  const std::thread::id caller = std::this_thread::get_id();
  for (int round = 0; round < 300; ++round) {
    const int parts = 1 + round % 11;
    std::vector<std::atomic<int>> runs(11);
    std::vector<std::atomic<int>> inWorker(4);
    std::atomic<bool> firstOnCaller{false}, workerShared{false}, workerOutOfRange{false};
    pool.run(parts, [&](int part, int worker) {
      runs[static_cast<size_t>(part)]++;
      if (part == 0) firstOnCaller = std::this_thread::get_id() == caller && worker == 0;
      if (worker < 0 || worker >= 4) {
        workerOutOfRange = true;
        return;
      }
      if (inWorker[static_cast<size_t>(worker)]++ != 0) workerShared = true;
      inWorker[static_cast<size_t>(worker)]--;
    });
    for (int i = 0; i < 11; ++i)
      ASSERT_EQ(runs[static_cast<size_t>(i)], i < parts ? 1 : 0) << "round " << round << ", part " << i;
    ASSERT_TRUE(firstOnCaller);
    ASSERT_FALSE(workerShared);
    ASSERT_FALSE(workerOutOfRange);
  }
}

}  // namespace
}  // namespace eng
