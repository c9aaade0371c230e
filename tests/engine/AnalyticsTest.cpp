/*
 * Runs the desktop analytics and push classes against a virtual clock and real files in a
 * temporary directory. An analytics event goes two ways, into the in-memory event log and as a
 * JSON line into analytics.log, and the tests compare both, including when the file cannot be
 * written. The push class is checked only by the ids it keeps and the events it logs.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/fake/VirtualClock.h"
#include "engine/sdl/DesktopAnalytics.h"
#include "engine/sdl/DesktopPush.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp writes the final name over the X's, so it needs a mutable string.
    std::string tmpl = (fs::temp_directory_path() / "nog-analytics-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    // With an error code remove_all reports failure without throwing, as a destructor needs.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::vector<std::string> linesOf(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

class DesktopAnalyticsTest : public ::testing::Test {
 protected:
  DesktopAnalyticsTest() { log.setQuiet(true); }
  TempDir dir;
  eng::VirtualClock clock;
  // Built from `clock`, so it must stay declared after it.
  eng::EventLog log{clock};
};

TEST_F(DesktopAnalyticsTest, EventsGoToTheEventsRecordAndAsJsonLines) {
  // Neither directory level exists yet; the first write depends on their being created.
  fs::path data = dir.path / "not-yet" / "noggintrap";
  eng::DesktopAnalytics analytics(log, clock, data);
  analytics.init("NGHIOS5W8E2R7T1Y4U6Z");
  // Fractions are cut, not rounded: 1500.6 is logged as 1500, and 20 ms later 1520.6 as 1520.
  clock.advance(1500.6);
  analytics.logEvent("PreGame_Normal");
  clock.advance(20);
  analytics.logEvent("Themes_Banner_Tap", std::string("Jack's \"Big\" Night\\\n\t\x01"));

  EXPECT_EQ(analytics.key(), "NGHIOS5W8E2R7T1Y4U6Z");
  // The event log turns the newline into a backslash and an n, keeping one event per line, and
  // leaves the backslash, tab and control byte as they are. The JSON line escapes all of them.
  EXPECT_EQ(log.events(),
            (std::vector<std::string>{"1500 analytics PreGame_Normal",
                                      "1520 analytics Themes_Banner_Tap Jack's \"Big\" Night\\\\n\t\x01"}));
  EXPECT_EQ(linesOf(data / "analytics.log"),
            (std::vector<std::string>{
                R"({"event":"PreGame_Normal","param":null,"ms":1500})",
                R"({"event":"Themes_Banner_Tap","param":"Jack's \"Big\" Night\\\n\t\u0001","ms":1520})"}));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(DesktopAnalyticsTest, AppendsAcrossLaunches) {
  // Each temporary is gone by the end of its statement, so the second one has to reopen the file
  // and add to it.
  eng::DesktopAnalytics{log, clock, dir.path}.logEvent("GameOver_Restart");
  eng::DesktopAnalytics{log, clock, dir.path}.logEvent("GameOver_ReturnMenu");
  EXPECT_EQ(linesOf(dir.path / "analytics.log").size(), 2u);
}

TEST_F(DesktopAnalyticsTest, AFailedWriteIsOneLineAndTheEventStillCounts) {
  fs::create_directory(dir.path / "analytics.log");  // cannot be opened for appending, even by root
  eng::DesktopAnalytics analytics(log, clock, dir.path);
  analytics.logEvent("PreGame_Mirror");
  analytics.logEvent("PreGame_Medals");
  EXPECT_EQ(log.eventsOf("analytics"), (std::vector<std::string>{"PreGame_Mirror", "PreGame_Medals"}));
  // One line per failed event, so two here.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("analytics: cannot write"), std::string::npos) << log.lines()[0];
  EXPECT_TRUE(fs::is_directory(dir.path / "analytics.log"));
}

TEST(DesktopPush, AcceptsItsIdsAndClearsNothing) {
  eng::VirtualClock clock;
  eng::EventLog log(clock);
  eng::DesktopPush push(log);
  push.init("3f2a9c1e-7b4d-4e8a-9f61-2c5d8e0b7a14", "418205937164", nullptr);
  push.clearNotifications();
  EXPECT_EQ(push.applicationId(), "3f2a9c1e-7b4d-4e8a-9f61-2c5d8e0b7a14");
  EXPECT_EQ(push.senderNumber(), "418205937164");
  EXPECT_EQ(log.eventsOf("push"),
            (std::vector<std::string>{"init 3f2a9c1e-7b4d-4e8a-9f61-2c5d8e0b7a14 418205937164", "clear"}));
}

}  // namespace
