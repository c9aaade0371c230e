/*
 * Checks that a log line is the virtual time cut to whole milliseconds, then the kind, then the
 * text: 1234.7 gives 1234.
 */
#include <gtest/gtest.h>

#include "engine/core/EventLog.h"
#include "engine/fake/VirtualClock.h"

TEST(EventLog, LinesCarryVirtualMillisAndKind) {
  eng::VirtualClock clock;
  eng::EventLog log(clock);
  clock.advance(1234.7);
  log.event("sound", "Sounds/test2.wav 1");
  ASSERT_EQ(log.events().size(), 1u);
  EXPECT_EQ(log.events()[0], "1234 sound Sounds/test2.wav 1");
  EXPECT_EQ(log.eventsOf("sound"), std::vector<std::string>{"Sounds/test2.wav 1"});
}
