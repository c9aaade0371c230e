/*
 * Checks what becomes of a file and its folder when writing it goes well or fails. The first test
 * crosses a table of faults with the ways the program writes files, and each pair must name its
 * reason and leave the target as it was. The others use the writer directly: a whole file waits
 * beside its target until commit(), a device, FIFO or link is written in place, and a growing
 * recording is cut back to its last whole line. Full disks are played by a size limit on the
 * process, so each limit must be gone before a test writes anything else.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "TestRuntime.h"
#include "engine/core/FileWriter.h"
#include "engine/fake/ScriptRecorder.h"
#include "engine/fake/ScriptedHttp.h"
#include "engine/fake/TreeDump.h"
#include "engine/sdl/PixmanRenderer.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::FileSizeLimit;

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const fs::path& p, const std::string& s) {
  std::ofstream(p, std::ios::binary) << s;
}

// Sorted, since a directory is listed in no fixed order and the tests compare whole lists.
std::vector<std::string> names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

/// A folder of the test's own, emptied for each case.
struct Scratch {
  // Takes its name from the running test, so a Scratch can only be made inside one; outside,
  // current_test_info() is null.
  fs::path dir =
      fs::path(testing::TempDir()) / ("filewriter-" + std::to_string(::getpid()) + "-" +
                                      testing::UnitTest::GetInstance()->current_test_info()->name());
  Scratch() { reset(); }
  ~Scratch() { fs::remove_all(dir); }
  void reset() {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
};

/// Every kind of file the program writes, each through its own way in. Each answers "" when it
/// wrote the file, else the reason it gave.
struct Writers : test::TestRuntime {
  std::unique_ptr<PixmanRenderer> renderer = PixmanRenderer::offscreen(48, 32);

  Writers() {
    rt.display.setRenderer(renderer.get());
    stage().insert(rt.display.newRect(240, 160, 100, 50));
  }
  // The renderer was handed over as a bare pointer and is destroyed with this struct, so the
  // display must let go of it first.
  ~Writers() { rt.display.setRenderer(nullptr); }

  std::string screenshot(const std::string& path) {
    std::string why;
    return rt.screenshot(path, &why) ? "" : why;
  }
  std::string capture(const std::string& path) {
    std::string why;
    return renderer->saveJpg(path, 90, &why) ? "" : why;
  }
  std::string dump(const std::string& path) {
    std::string why;
    return writeTreeDump(rt, path, {}, &why) ? "" : why;
  }
  // The scripted client answers by prefix and only in poll(), so the callback has run by the time
  // the result is read. The "no answer" text stands until then and gives a missing callback a
  // reason of its own.
  std::string download(const std::string& path) {
    ScriptedHttp http(log);
    http.respond("http://promo/", "a picture of more bytes than the small disk holds");
    HttpResult got;
    got.error = "no answer";
    http.download("http://promo/image.png", path, [&got](const HttpResult& r) { got = r; });
    http.poll();
    return got.ok ? "" : got.error;
  }
  std::string record(const std::string& path) {
    FileWriter file(path, FileWriter::Mode::AsItGoes);
    // The reason has to be read here, before the writer is moved into the recorder.
    if (!file.isOpen()) return file.error();
    ScriptRecorder recorder(std::move(file), log, 1700000000, 48, 32);
    recorder.onShake();
    return recorder.ok() ? "" : "the recording stopped";
  }
  // Uses a log of its own, apart from the runtime's, so that only this one event goes to the file.
  std::string events(const std::string& path) {
    EventLog file(clock);
    file.setQuiet(true);
    if (!file.openFile(path)) return file.fileFault();
    file.event("scene", "menu");
    return file.fileFault();
  }
};

TEST(FileWriter, NoFailedWriteTouchesWhatStoodAtItsPathAndEachNamesItsReason) {
  struct Writer {
    const char* name;
    // A pointer to a member, so that one table row can run on a fresh Writers for each fault.
    std::string (Writers::*write)(const std::string&);
    bool asItGoes;  // replaced at once by a file that grows (a log, a recording)
  };
  const Writer writers[] = {
      {"screenshot", &Writers::screenshot, false},
      {"capture", &Writers::capture, false},
      {"dump", &Writers::dump, false},
      {"download", &Writers::download, false},
      {"recording", &Writers::record, true},
      {"events", &Writers::events, true},
  };
  struct Fault {
    const char* name;
    std::string target;  // in the scratch folder, unless absolute
    const char* reason;
    // The default sets no limit at all, for faults that come from the path itself.
    rlim_t room = RLIM_INFINITY;  // bytes a file may grow to
  };
  // A room of 0 refuses the very first byte. A room of 16 lets a write begin and then stops it,
  // which shows whether half a file is left behind.
  const Fault faults[] = {
      {"a full disk over an earlier file", "target", "File too large", 0},
      {"a disk that fills while it is written", "target", "File too large", 16},
      {"a device that takes no write", "/dev/full", "No space left on device"},
      {"a folder that is not there", "gone/target", "No such file or directory"},
      {"a folder", "folder", "Is a directory"},
  };
  Scratch scratch;
  for (const Fault& f : faults) {
    for (const Writer& w : writers) {
      // A file that grows only ever loses what it was given after its first byte: its own.
      if (w.asItGoes && f.room > 0 && f.room != RLIM_INFINITY) continue;
      SCOPED_TRACE(std::string(w.name) + " onto " + f.name);
      scratch.reset();
      const bool absolute = f.target[0] == '/';
      const fs::path target = absolute ? fs::path(f.target) : scratch.dir / f.target;
      if (f.target == "target") put(target, "old");
      if (f.target == "folder") fs::create_directory(target);
      // Declared outside the block, so that the writers and the limit are gone before the folder
      // is looked at.
      std::string error;
      {
        // Built before the limit is set and destroyed after it is lifted, so only the call between
        // them meets the full disk.
        Writers writers;
        auto limit = f.room == RLIM_INFINITY ? nullptr : std::make_unique<FileSizeLimit>(f.room);
        error = (writers.*w.write)(target.string());
      }
      // Looked for anywhere in the text, as each way in may put its own words around the system's
      // reason.
      EXPECT_NE(error.find(f.reason), std::string::npos) << error;
      // A device has no old contents to compare and does not stand in the scratch folder, so the
      // checks below do not apply.
      if (absolute) {
        EXPECT_TRUE(fs::is_character_file(target)) << "the device is still there";
        continue;
      }
      if (f.target == "target") {
        EXPECT_EQ(contents(target), "old");
      } else if (f.target == "folder") {
        EXPECT_TRUE(fs::is_empty(target));
      }
      // Nothing beside it either: no partial file, no temporary one.
      std::vector<std::string> expected;
      // With a missing folder the scratch folder has to stay empty. Otherwise the target is the
      // one name in it, so a forgotten temporary file shows as an extra entry.
      if (f.target != "gone/target") expected.push_back(f.target);
      EXPECT_EQ(names(scratch.dir), expected);
    }
  }
}

TEST(FileWriter, AWholeFileReplacesItsTargetOnlyOnceCommitted) {
  Scratch scratch;
  const fs::path target = scratch.dir / "shot.png";
  put(target, "old");
  ::chmod(target.c_str(), 0640);
  {
    // Goes out of scope without commit(), so its destructor has to remove the file it was writing.
    FileWriter w(target.string());
    ASSERT_TRUE(w.isOpen()) << w.error();
    ASSERT_TRUE(w.write("new"));
    EXPECT_EQ(contents(target), "old");
    EXPECT_EQ(names(scratch.dir).size(), 2u) << "the new file is written beside it";
  }
  EXPECT_EQ(contents(target), "old") << "a writer never committed changes nothing";
  EXPECT_EQ(names(scratch.dir), std::vector<std::string>{"shot.png"});

  FileWriter w(target.string());
  ASSERT_TRUE(w.write("new") && w.commit()) << w.error();
  EXPECT_EQ(contents(target), "new");
  EXPECT_EQ(names(scratch.dir), std::vector<std::string>{"shot.png"});
  // The mask leaves the nine read, write and execute bits, so set-id and sticky bits play no part.
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0640)) << "its permissions kept";
  EXPECT_FALSE(w.write("more")) << "a committed writer takes no more";
}

TEST(FileWriter, WhatIsNoFileOfTheProgramsIsWrittenThroughAndStays) {
  Scratch scratch;
  struct Case {
    const char* name;
    std::function<std::string()> make;  // the path to write, made ready
    std::function<void()> check;        // after "hello" was written there
  };
  // Shared by both halves of the FIFO case: opened in one, read and closed in the other.
  int reader = -1;
  const fs::path fifo = scratch.dir / "fifo", real = scratch.dir / "real.json",
                 link = scratch.dir / "link.json";
  const Case cases[] = {
      {"a device", [] { return std::string("/dev/null"); },
       [] { EXPECT_TRUE(fs::is_character_file("/dev/null")); }},
      {"a FIFO",
       [&] {
         ::mkfifo(fifo.c_str(), 0600);
         // Opening a FIFO for writing waits for a reader, and here both ends are in one thread, so
         // the reader comes first. O_NONBLOCK lets this open return though there is no writer yet.
         reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
         return fifo.string();
       },
       [&] {
         // Zeroed, so the five bytes read are followed by a zero and can be compared as a string.
         char got[16] = {};
         EXPECT_EQ(::read(reader, got, sizeof got), 5);
         EXPECT_EQ(std::string(got), "hello");
         ::close(reader);
         EXPECT_TRUE(fs::is_fifo(fifo));
       }},
      {"a link to a file",
       [&] {
         put(real, "old");
         fs::create_symlink(real, link);
         return link.string();
       },
       [&] {
         EXPECT_TRUE(fs::is_symlink(link));
         // The text has to go through the link into the file it names; replacing the link would
         // leave "old" here.
         EXPECT_EQ(contents(real), "hello");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_TRUE(writeWholeFile(c.make(), "hello", &error)) << error;
    c.check();
  }
}

TEST(FileWriter, ARecordingThatRunsOutOfRoomEndsWithItsWholeLinesAndSaysSoOnce) {
  Scratch scratch;
  const fs::path path = scratch.dir / "session.txt";
  test::TestRuntime t;
  // A recorder without a file gives the text a new recording starts with, provided its three
  // numbers match those used below.
  const std::string header = ScriptRecorder(1700000000, 960, 640).text();
  {
    FileWriter file(path.string(), FileWriter::Mode::AsItGoes);
    ASSERT_TRUE(file.isOpen()) << file.error();
    ScriptRecorder recorder(std::move(file), t.log, 1700000000, 960, 640);
    EXPECT_EQ(contents(path), header) << "each line is in the file at once";
    // Set after the header is written, so only onShake() meets it. Three bytes of the line fit,
    // and they have to be taken out again.
    FileSizeLimit limit(header.size() + 3);  // "shake\n" is 6
    recorder.onShake();
    // The second shake comes after the failure and must neither write nor complain again.
    recorder.onShake();
    EXPECT_FALSE(recorder.ok());
  }
  // The limit is lifted before the recorder is destroyed, so this also shows that closing adds
  // nothing late.
  EXPECT_EQ(contents(path), header);
  // Counts the lines that begin with the whole message, so the path and the reason are checked
  // along with the number.
  int told = 0;
  for (const std::string& line : t.log.lines())
    told += line.find("cannot write the recording " + path.string() + " any more (File too large)") == 0;
  EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace eng
