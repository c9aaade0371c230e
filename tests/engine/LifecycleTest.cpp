#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/fake/RecordingLifecycle.h"
#include "engine/fake/VirtualClock.h"
#include "engine/sdl/DesktopLifecycle.h"

namespace eng {
namespace {

// The window's minimise and restore reach the game through DesktopLifecycle, straight from the
// event loop: a failing listener must end there, and the others still hear the event.
template <class Events, class Deliver>
void throwingListenerIsContained(Deliver deliver) {
  VirtualClock clock;
  EventLog log(clock);
  log.setQuiet(true);
  Events events(log);
  std::vector<std::string> heard;
  events.addListener([&](Lifecycle e) {
    heard.push_back("first " + std::to_string(static_cast<int>(e)));
    throw std::runtime_error("sign-in broke");
  });
  events.addListener([&](Lifecycle e) {
    heard.push_back("second " + std::to_string(static_cast<int>(e)));
    events.addListener([&](Lifecycle) { heard.push_back("late"); });  // hears the next event
  });
  deliver(events, Lifecycle::Suspend);
  deliver(events, Lifecycle::Resume);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "first 2", "second 2", "late"}));
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("sign-in broke"), std::string::npos);
  EXPECT_EQ(log.eventsOf("error").size(), 2u);
}

TEST(Lifecycle, EveryListenerHearsEachEventAndAFailingOneIsContained) {
  {
    SCOPED_TRACE("desktop");
    throwingListenerIsContained<DesktopLifecycle>([](DesktopLifecycle& d, Lifecycle e) { d.post(e); });
  }
  {
    SCOPED_TRACE("recording");
    throwingListenerIsContained<RecordingLifecycle>([](RecordingLifecycle& r, Lifecycle e) { r.send(e); });
  }
}

}  // namespace
}  // namespace eng
