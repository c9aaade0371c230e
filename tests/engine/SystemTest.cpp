#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/EventLog.h"
#include "engine/fake/RecordingSystem.h"
#include "engine/fake/VirtualClock.h"
#include "engine/sdl/DesktopSystem.h"

namespace {

namespace fs = std::filesystem;

TEST(IsWebAddress, OnlyAbsoluteHttpAndHttpsWithAHost) {
  struct Case {
    const char* url;
    bool web;
  };
  const Case cases[] = {
      {"http://example.com", true},
      {"https://example.com/path?q=1#top", true},
      {"HTTPS://Example.com/", true},
      {"hTtP://127.0.0.1:8080/x", true},
      {"https://user@example.com/", true},
      {"http://[::1]:80/", true},
      {"http://example.com/$(id);rm", true},  // harmless when passed as one argument
      {"file:///etc/passwd", false},
      {"-x", false},
      {"-http://example.com", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/", false},
      {"http://", false},
      {"https:///path", false},
      {"http://:80/", false},
      {"http://user@/", false},
      {"http://host:8o/", false},
      {"http:example.com", false},
      {"//example.com", false},
      {"example.com", false},
      {"", false},
      {"http://exa mple.com", false},
      {" http://example.com", false},
      {"http://example.com/\n", false},
      {"http://example.com/\t", false},
      {"http://example.com/\x7f", false},
  };
  // The quotes in the failure message make an empty address or a leading space visible.
  for (const auto& c : cases) EXPECT_EQ(eng::isWebAddress(c.url), c.web) << '"' << c.url << '"';
}

class DesktopSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.setQuiet(true);
    // The process id and the test name keep test processes that run at the same time out of each
    // other's files.
    root = fs::temp_directory_path() / ("nog-system-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    // Copied into a string, because the pointer from getenv may not survive the later setenv.
    savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  }
  void TearDown() override {
    ::setenv("PATH", savedPath.c_str(), 1);
    fs::remove_all(root);
  }

  eng::VirtualClock clock;
  // Must come after the clock it reads: members are built in order and destroyed in reverse.
  eng::EventLog log{clock};
  fs::path root;
  std::string savedPath;
};

TEST_F(DesktopSystemTest, RecordsOpenWithoutLaunchingAndRefusesOtherAddresses) {
  // Were anything launched, this stand-in for xdg-open would leave a file behind.
  fs::create_directories(root / "bin");
  std::ofstream(root / "bin" / "xdg-open") << "#!/bin/sh\ntouch \"$0.ran\"\n";
  fs::permissions(root / "bin" / "xdg-open", fs::perms::owner_all);
  ::setenv("PATH", (root / "bin").c_str(), 1);

  eng::DesktopSystem system(log, (root / "data").string(), (root / "tmp").string());
  // With launching off, openUrl still checks the address, logs it and returns true.
  system.setOpensExternally(false);
  EXPECT_TRUE(fs::is_directory(root / "data"));
  EXPECT_TRUE(fs::is_directory(root / "tmp"));
  EXPECT_EQ(system.documentsDir(), (root / "data").string());
  EXPECT_EQ(system.temporaryDir(), (root / "tmp").string());
  EXPECT_EQ(system.platformName(), "Linux");

  EXPECT_TRUE(system.openUrl("https://example.com/promo"));
  // A refused address returns false and adds no "open" event, but the log still names it.
  for (const char* bad : {"file:///etc/passwd", "-x", "javascript:alert(1)", "http://"})
    EXPECT_FALSE(system.openUrl(bad)) << bad;
  EXPECT_EQ(log.eventsOf("open"), std::vector<std::string>{"https://example.com/promo"});
  EXPECT_TRUE(log.logged("file:///etc/passwd"));
  EXPECT_FALSE(fs::exists(root / "bin" / "xdg-open.ran"));

  EXPECT_FALSE(system.canShare());
  // Without sharing, the call leaves a plain log message and no "share" event.
  system.share({"needhelp.jpg", "Help!", "https://example.com/"});
  EXPECT_TRUE(log.eventsOf("share").empty());
  EXPECT_TRUE(log.logged("cannot share"));
}

TEST_F(DesktopSystemTest, LaunchesXdgOpenWithTheAddressAsOneArgument) {
  // A stand-in xdg-open found first on PATH writes down the arguments it was given.
  fs::create_directories(root / "bin");
  const fs::path out = root / "args.txt";
  // The script writes to a ".part" file and then renames it. A rename within a directory is
  // atomic, so the waiting loop below can't see args.txt half written.
  std::ofstream(root / "bin" / "xdg-open")
      << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out.string() << ".part\"\nmv \"" << out.string()
      << ".part\" \"" << out.string() << "\"\n";
  // The script needs the execute bit. Its stream was a temporary, closed at the end of the
  // statement above; Linux refuses to run a file still open for writing.
  fs::permissions(root / "bin" / "xdg-open", fs::perms::owner_all);
  ::setenv("PATH", ((root / "bin").string() + ":" + savedPath).c_str(), 1);

  eng::DesktopSystem system(log, (root / "data").string(), (root / "tmp").string(), "Linux");
  // A shell would split this at ";" and "&" and run the parts in "$( )" and backticks. ${IFS}
  // stands in for a space, which the address check would reject.
  const std::string url = "http://example.com/a;b$(touch${IFS}pwned)&c=`id`";
  ASSERT_TRUE(system.openUrl(url));
  auto start = std::chrono::steady_clock::now();
  // openUrl doesn't wait for the child, so the test polls. The ten second limit turns a missing
  // launch into a failure rather than a hang.
  while (!fs::exists(out) && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the child runs in real time
  std::ifstream in(out);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, url);
  // A relative path: had a shell run the touch, the file would be in the working directory.
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_EQ(log.eventsOf("open"), std::vector<std::string>{url});
}

TEST(RecordingSystem, RecordsOnlyWebAddressesAndShares) {
  eng::VirtualClock clock;
  eng::EventLog log(clock);
  log.setQuiet(true);
  eng::RecordingSystem system(log);
  EXPECT_FALSE(system.canShare());
  // The setters let a test play another platform than the one it runs on.
  system.setCanShare(true);
  system.setPlatformName("Android");
  EXPECT_TRUE(system.canShare());
  EXPECT_EQ(system.platformName(), "Android");

  EXPECT_TRUE(system.openUrl("https://example.com/"));
  EXPECT_FALSE(system.openUrl("file:///etc/passwd"));
  system.share({"/tmp/needhelp.jpg", "Can you help?", "https://example.com/store"});
  EXPECT_EQ(system.opened(), std::vector<std::string>{"https://example.com/"});
  ASSERT_EQ(system.shares().size(), 1u);
  EXPECT_EQ(system.shares()[0].text, "Can you help?");
  EXPECT_EQ(log.eventsOf("open"), std::vector<std::string>{"https://example.com/"});
  // The log joins the three share fields with "|", in the order file, text, address.
  EXPECT_EQ(log.eventsOf("share"),
            std::vector<std::string>{"/tmp/needhelp.jpg|Can you help?|https://example.com/store"});
  EXPECT_TRUE(log.logged("file:///etc/passwd"));
}

}  // namespace
