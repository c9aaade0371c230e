#include "engine/sdl/BackgroundLoads.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {
namespace {

/// Loads that hold until the test lets them go, and tell what began.
struct Gate {
  std::mutex m;
  std::condition_variable changed;
  std::vector<std::string> begun;
  bool open = false;

  std::string load(const std::string& path, std::string& why) {
    std::unique_lock lock(m);
    begun.push_back(path);
    changed.notify_all();
    changed.wait(lock, [&] { return open; });
    if (path == "broken") why = "broken: no pixels";
    return path == "broken" ? "" : "pixels of " + path;
  }
  void waitBegun(size_t n) {
    std::unique_lock lock(m);
    changed.wait(lock, [&] { return begun.size() >= n; });
  }
  void letGo() {
    std::lock_guard lock(m);
    open = true;
    changed.notify_all();
  }
};

// In the order asked, each once; a load under way is waited for and handed over with its reason;
// one not yet begun is given back to the caller to load itself; after take() the path is forgotten.
TEST(BackgroundLoads, LoadsInOrderHandsEachOverOnceAndLeavesOneNotBegunToTheCaller) {
  Gate gate;
  BackgroundLoads<std::string> loads(
      [&](const std::string& p, std::string& why, const std::atomic<bool>&) { return gate.load(p, why); });
  loads.prepare("a");
  loads.prepare("broken");
  loads.prepare("a");
  loads.prepare("c");
  gate.waitBegun(1);
  EXPECT_FALSE(loads.take("c"));  // still queued: the caller loads it
  EXPECT_FALSE(loads.take("never asked"));
  gate.letGo();
  auto a = loads.take("a");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->value, "pixels of a");
  EXPECT_EQ(a->why, "");
  EXPECT_FALSE(loads.take("a"));
  auto broken = loads.take("broken");
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->value, "");
  EXPECT_EQ(broken->why, "broken: no pixels");
  std::lock_guard lock(gate.m);
  EXPECT_EQ(gate.begun, (std::vector<std::string>{"a", "broken"}));
}

// Destroyed while a load runs and another waits: the running one is told to stop (it gives up
// only then) and the other never begins.
TEST(BackgroundLoads, StopsTheLoadUnderWayWhenDestroyed) {
  std::mutex m;
  std::condition_variable changed;
  std::vector<std::string> begun;
  {
    BackgroundLoads<std::string> loads(
        [&](const std::string& p, std::string&, const std::atomic<bool>& stop) {
          {
            std::lock_guard lock(m);
            begun.push_back(p);
          }
          changed.notify_all();
          while (!stop) std::this_thread::yield();
          return std::string();
        });
    loads.prepare("a");
    loads.prepare("b");
    std::unique_lock lock(m);
    changed.wait(lock, [&] { return !begun.empty(); });
  }
  EXPECT_EQ(begun, std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace eng
