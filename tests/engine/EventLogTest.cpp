/*
 * Checks the file an event log writes: what lands in it, what openFile() reports when the path
 * cannot take a write, and what happens when a write fails later. Each test moves a virtual clock
 * by hand, so the times in front of the lines are exact. The file is read back while the log is
 * still open, so an event has to be in it by the time event() returns. The failures are real ones
 * from the system: a full device, a missing folder, a size limit on the process, a pipe without a
 * reader.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "FileSizeLimit.h"
#include "engine/core/EventLog.h"
#include "engine/fake/VirtualClock.h"

namespace {

using eng::test::FileSizeLimit;

// The process id keeps two runs at the same time out of each other's files.
std::string scratchPath(const std::string& name) {
  return testing::TempDir() + "/eventlog-" + std::to_string(::getpid()) + "-" + name;
}

std::string contents(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

TEST(EventLogFile, HoldsExactlyTheEventLines) {
  eng::VirtualClock clock;
  eng::EventLog log(clock);
  const std::string path = scratchPath("plain.txt");
  ASSERT_TRUE(log.openFile(path)) << log.fileFault();
  log.event("scene", "menu");
  clock.advance(40);
  // The line break has to come out as a backslash and an n, so that one event stays one line; the
  // bars pass unchanged.
  log.event("alert", "Title|two\nlines|OK");
  EXPECT_EQ(contents(path), "0 scene menu\n40 alert Title|two\\nlines|OK\n");
  EXPECT_EQ(log.fileFault(), "");
}

TEST(EventLogFile, RefusesAFileThatCannotTakeAWrite) {
  struct Case {
    std::string path;
    std::string fault;
    bool noRoom;  // opened where a file may not grow at all, as on a full disk
  };
  for (const Case& c : {Case{"/dev/full", "No space left on device", false},
                        Case{scratchPath("no-such-dir/events.txt"), "No such file or directory", false},
                        Case{scratchPath("no-room.txt"), "File too large", true}}) {
    SCOPED_TRACE(c.path);
    eng::VirtualClock clock;
    eng::EventLog log(clock);
    bool opened = true;
    // The limit lives just for the opening, so openFile() itself has to find the fault, before any
    // event is written.
    if (c.noRoom) {
      FileSizeLimit limit(0);
      opened = log.openFile(c.path);
    } else
      opened = log.openFile(c.path);
    EXPECT_FALSE(opened);
    EXPECT_EQ(log.fileFault(), c.fault);
    // Without a file the log still keeps its events in memory.
    log.event("scene", "menu");
    EXPECT_EQ(log.events().size(), 1u);
  }
}

TEST(EventLogFile, AWriteThatFailsLaterIsToldOnceAndEventsGoOn) {
  struct Case {
    std::string name;
    // Opens the log on a file that takes the first event; returns what makes it fail after.
    std::function<std::function<void()>(eng::EventLog&, std::string& path)> open;
    std::string fileAfter;  // what the file holds at the end, when it can be read back
  };
  std::unique_ptr<FileSizeLimit> limit;
  const Case cases[] = {
      {"a pipe whose reader goes",
       [](eng::EventLog& log, std::string& path) -> std::function<void()> {
         int ends[2];
         if (::pipe(ends) != 0) return nullptr;
         path = "/dev/fd/" + std::to_string(ends[1]);
         // Opening the path gives the log a descriptor of its own, so the test can close its write
         // end and still have a pipe that fails once the reader goes.
         EXPECT_TRUE(log.openFile(path)) << log.fileFault();
         ::close(ends[1]);
         return [reader = ends[0]] { ::close(reader); };
       },
       ""},
      {"a file that runs out of room inside an event",
       [&limit](eng::EventLog& log, std::string& path) -> std::function<void()> {
         path = scratchPath("fills.txt");
         EXPECT_TRUE(log.openFile(path)) << log.fileFault();
         // The first line is 13 bytes, so the limit is 18: five bytes of the next event fit, and
         // they must not stay in the file.
         return
             [&limit] { limit = std::make_unique<FileSizeLimit>(std::string("0 scene menu\n").size() + 5); };
       },
       "0 scene menu\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::VirtualClock clock;
    eng::EventLog log(clock);
    log.setQuiet(true);
    std::string path;
    auto fail = c.open(log, path);
    ASSERT_TRUE(fail);
    log.event("scene", "menu");
    fail();
    clock.advance(16);
    log.event("sound", "Sounds/test2.wav 1");
    log.event("sound", "Sounds/test3.wav 1");
    // Lifted here because the limit holds for the whole process and would reach into the next
    // case.
    limit.reset();

    EXPECT_EQ(log.events().size(), 3u);
    int told = 0;
    for (const auto& line : log.lines())
      told += line.find("cannot write the events file") != std::string::npos;
    // Two events miss the file, yet the log tells of it once.
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(log.logged("before the event at 16 ms")) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_NE(log.fileFault(), "");
    if (!c.fileAfter.empty()) {
      EXPECT_EQ(contents(path), c.fileAfter);
    }
  }
}
