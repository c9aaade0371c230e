/*
 * Runs two HTTP clients, one on libcurl and one scripted, through the same kind of poll loop: a
 * request returns at once and its callback runs in a later poll(). For libcurl, a small server on
 * the loopback address gives each path a fixed behaviour, such as a hang, a trickle or a body one
 * byte too long, against limits short enough to wait for. Loop files the results by key and notes
 * callbacks run in the wrong place. The fixture adds a log and an empty folder, whose file names
 * show what a download left behind.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "FileSizeLimit.h"
#include "engine/core/EventLog.h"
#include "engine/fake/ScriptedHttp.h"
#include "engine/fake/VirtualClock.h"
#include "engine/sdl/CurlHttp.h"

namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

// Used by the server as well as by shortLimits(), so /exact sends just the 1000 bytes allowed and
// /big sends 1001.
constexpr size_t kMaxBody = 1000;

double msSince(Steady::time_point t) {
  return std::chrono::duration<double, std::milli>(Steady::now() - t).count();
}

/// A small HTTP/1.1 server on 127.0.0.1 that misbehaves on request, one thread per connection.
class TestServer {
 public:
  /// `ftpHost` ("127.0.0.1:PORT") is where /to-ftp sends the client.
  explicit TestServer(std::string ftpHost = "127.0.0.1:1") : ftpHost_(std::move(ftpHost)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port stays 0, which lets the system choose a free one. getsockname() then tells which,
    // and host() and url() build on it.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listen_, 64);
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, since the thread uses the listening socket from its first step.
    acceptor_ = std::thread([this] { acceptLoop(); });
  }

  ~TestServer() {
    stop_ = true;
    // Joined before the connection threads, so that none is added to the list while it is being
    // gone through.
    acceptor_.join();
    ::close(listen_);
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& t : connections_) t.join();
  }

  std::string url(const std::string& path) const { return "http://" + host() + path; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

  /// Connections accepted so far, with or without a request.
  int connections() {
    std::lock_guard<std::mutex> lock(mutex_);
    // A thread stays in the list after its connection ends, so the size counts connections ever
    // accepted and not just open ones.
    return static_cast<int>(connections_.size());
  }

  /// Requests for `path` read so far.
  int hits(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A path not asked for yet gives 0, since the lookup enters it with that value.
    return hits_[path];
  }

  /// An address on which nothing listens.
  static std::string closedPortUrl() {
    // The system picks a free port, its number is noted, and the socket is closed without ever
    // listening, so a connection to it is refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/body";
  }

 private:
  /// Waits up to `ms` for input on `fd`; false once the server stops.
  bool waitReadable(int fd, int ms) {
    // The flag is read before the wait, so a stop during the wait is noticed at the next call. A
    // peer that hangs up also counts as readable; the recv() that follows tells by returning 0.
    pollfd p{fd, POLLIN, 0};
    return !stop_ && ::poll(&p, 1, ms) > 0;
  }

  void acceptLoop() {
    while (!stop_) {
      // Waits 20 ms at a time, so that a stop is seen soon even if no client ever connects.
      if (!waitReadable(listen_, 20)) continue;
      int fd = ::accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      // The list is also read by connections() on the test's thread.
      std::lock_guard<std::mutex> lock(mutex_);
      // The thread owns the descriptor from here on and closes it once serve() returns, whichever
      // way that ends.
      connections_.emplace_back([this, fd] {
        serve(fd);
        ::close(fd);
      });
    }
  }

  // MSG_NOSIGNAL makes a write to a client that has gone return an error; SIGPIPE would by default
  // end the whole test program. A send that took only part of the bytes counts as failed too.
  static bool send(int fd, const std::string& s) {
    return ::send(fd, s.data(), s.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(s.size());
  }

  // The length is counted from the body. Lines given in `extra` go in as they are, so each must
  // bring its own line ending.
  static std::string reply(const std::string& status, const std::string& body,
                           const std::string& extra = "") {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
           "Connection: close\r\n\r\n" + body;
  }

  // The target goes into the header unchanged, so it may be a bare path on this server or a whole
  // URL with another scheme.
  static std::string redirect(const std::string& to) {
    return "HTTP/1.1 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  }

  /// Holds the connection open, answering nothing, until the peer or the server gives up.
  void holdOpen(int fd) {
    char buf[256];
    while (!stop_) {
      // Input is read and dropped. A recv() of 0 or less means the peer has closed or failed,
      // while a wait that runs out just goes round to look at the flag again.
      if (waitReadable(fd, 20) && ::recv(fd, buf, sizeof buf, 0) <= 0) return;
    }
  }

  // Reads one request up to the blank line that ends its headers, counts it, and then acts out
  // what its path stands for. The headers may come in pieces, so they are gathered until that
  // blank line is there.
  void serve(int fd) {
    std::string request;
    char buf[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      // A client that sends nothing for two seconds is dropped. It shows in connections() but not
      // in hits().
      if (!waitReadable(fd, 2000)) return;
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return;
      request.append(buf, static_cast<size_t>(n));
    }
    // A request line such as "GET /body HTTP/1.1" splits at its spaces, so the second word is the
    // path.
    std::istringstream line(request);
    std::string method, path;
    line >> method >> path;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Counted before the answer, so that a test can wait for a request that is then left
      // hanging.
      ++hits_[path];
    }
    if (path == "/body") {
      send(fd, reply("200 OK", "hello"));
    } else if (path == "/missing") {
      // Carries a body on purpose: the result of a failed get() is expected to have an empty one.
      send(fd, reply("404 Not Found", "not here"));
    } else if (path == "/hang") {
      holdOpen(fd);
    } else if (path == "/trickle") {
      // Well under the low-speed floor, yet never silent long enough for any other bound.
      if (!send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n")) return;
      // One byte each 250 ms is about 4 bytes a second, against a floor of 64 in shortLimits().
      // All 100 would take some 25 seconds. Waiting on the socket, and not just sleeping, shows at
      // once when the client leaves.
      for (int i = 0; i < 100 && !stop_; ++i) {
        if (waitReadable(fd, 250) && ::recv(fd, buf, sizeof buf, 0) <= 0) return;
        if (!send(fd, "x")) return;
      }
    } else if (path == "/to-body") {
      send(fd, redirect("/body"));
    } else if (path == "/to-file") {
      // The client must refuse to leave HTTP here; following this would read a local file.
      send(fd, redirect("file:///etc/passwd"));
    } else if (path == "/to-ftp") {
      // The test gives the address of a second TestServer, whose connection count shows whether
      // the client followed.
      send(fd, redirect("ftp://" + ftpHost_ + "/body"));
    } else if (path == "/loop") {
      // Leads back to itself, so only the client's bound on redirects, 3 in shortLimits(), ends
      // it.
      send(fd, redirect("/loop"));
    } else if (path == "/exact") {
      send(fd, reply("200 OK", std::string(kMaxBody, 'x')));
    } else if (path == "/big") {
      send(fd, reply("200 OK", std::string(kMaxBody + 1, 'x')));
    } else if (path == "/big-unsized") {
      // No length announced: only counting the bytes as they come can catch it.
      send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(kMaxBody + 1, 'x'));
    } else {
      send(fd, reply("404 Not Found", ""));
    }
  }

  std::string ftpHost_;
  int listen_ = -1;
  int port_ = 0;
  // Atomic, as the destructor sets it while the acceptor and the connection threads read it.
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  // Guards connections_ and hits_, which the server's threads change while a test reads them.
  std::mutex mutex_;
  std::vector<std::thread> connections_;
  std::map<std::string, int> hits_;
};

// Bounds that a test can wait out: the longest is the total of 1500 ms, well under the ten seconds
// Loop::run() allows by default.
eng::HttpLimits shortLimits() {
  eng::HttpLimits l;
  l.connectTimeoutMs = 300;
  l.totalTimeoutMs = 1500;
  l.lowSpeedBytesPerSec = 64;
  l.lowSpeedTimeSec = 1;
  l.maxBodyBytes = kMaxBody;
  l.maxRedirects = 3;
  return l;
}

/// Plays the frame loop's part: polls until `until` holds or a real-time limit passes, and
/// checks that every callback ran inside poll() on this thread and that no poll() waited.
class Loop {
 public:
  // Makes a callback that files its result under `key`; a second answer with the same key replaces
  // the first. The callback holds this Loop's address, so the Loop has to live as long as a
  // request may still answer.
  eng::Http::Done record(std::string key) {
    return [this, key](const eng::HttpResult& r) {
      // The flag alone is not enough: a callback on a worker's thread could run while poll() is
      // going on here, so the thread is compared too.
      if (!inPoll_ || std::this_thread::get_id() != thread_) ++misplaced;
      results[key] = r;
    };
  }

  // The condition is looked at before each poll, so one that holds from the start polls not at
  // all. False means the time ran out first.
  bool run(eng::Http& http, const std::function<bool()>& until, double limitMs = 10000) {
    auto start = Steady::now();
    while (!until()) {
      if (msSince(start) > limitMs) return false;
      auto t = Steady::now();
      inPoll_ = true;
      http.poll();
      inPoll_ = false;
      // Keeps the slowest single poll(), which a test can hold against kNeverWaitsMs.
      longestPollMs = std::max(longestPollMs, msSince(t));
      // The answers come from real sockets; give their threads the processor between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  std::map<std::string, eng::HttpResult> results;
  int misplaced = 0;
  double longestPollMs = 0;

 private:
  bool inPoll_ = false;
  std::thread::id thread_ = std::this_thread::get_id();
};

/// Far below any bound of shortLimits(); a poll() or get() that waited on the network would
/// take at least the 300 ms connect timeout.
constexpr double kNeverWaitsMs = 100;

class HttpFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    log.setQuiet(true);
    dir = fs::temp_directory_path() / ("nog-http-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left, so the lists of file
    // names start from nothing.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void write(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
  std::vector<std::string> filesInDir() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  eng::VirtualClock clock;
  // Built from the clock, so it has to stand after it: members are set up in the order they are
  // declared.
  eng::EventLog log{clock};
  fs::path dir;
};

struct GetCase {
  const char* path;  ///< on the test server; "" for a port where nothing listens
  bool ok;
  long status;  ///< -1: any
  std::string body;
};

TEST_F(HttpFixture, CurlGetKeepsEveryBoundAndNeverBlocksTheCaller) {
  // A status of 0 means no answer came at all. The trickle fails with 200, because its headers had
  // arrived before the transfer was cut off.
  const std::vector<GetCase> cases = {
      {"/body", true, 200, "hello"},
      {"/exact", true, 200, std::string(kMaxBody, 'x')},
      {"/to-body", true, 200, "hello"},
      {"/missing", false, 404, ""},
      {"", false, 0, ""},
      {"/hang", false, 0, ""},
      {"/trickle", false, 200, ""},
      {"/to-file", false, -1, ""},
      {"/to-ftp", false, -1, ""},
      {"/loop", false, -1, ""},
      {"/big", false, -1, ""},
      {"/big-unsized", false, -1, ""},
  };
  TestServer tripwire;  // stands in for an ftp server; nothing may connect to it
  TestServer server(tripwire.host());
  eng::CurlHttp http(log, shortLimits());
  Loop loop;
  std::vector<std::string> urls;
  auto started = Steady::now();
  for (const auto& c : cases) {
    urls.push_back(*c.path ? server.url(c.path) : TestServer::closedPortUrl());
    // The URL is also the key of the result, so no two rows may lead to the same one.
    http.get(urls.back(), loop.record(urls.back()));
  }
  // Starting all twelve requests together has to stay under 100 ms, though one of the paths never
  // answers.
  EXPECT_LT(msSince(started), kNeverWaitsMs);
  EXPECT_EQ(http.outstanding(), cases.size());
  EXPECT_EQ(log.eventsOf("http"), urls);

  ASSERT_TRUE(loop.run(http, [&] { return http.outstanding() == 0; }));
  EXPECT_EQ(loop.misplaced, 0);
  EXPECT_LT(loop.longestPollMs, kNeverWaitsMs);
  int failures = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(urls[i]);
    // Checked first because the lookup on the next line would quietly make an empty result for a
    // missing key.
    ASSERT_EQ(loop.results.count(urls[i]), 1u);
    const eng::HttpResult& r = loop.results[urls[i]];
    EXPECT_EQ(r.ok, cases[i].ok) << r.error;
    if (cases[i].status >= 0) {
      EXPECT_EQ(r.status, cases[i].status);
    }
    EXPECT_EQ(r.body, cases[i].body);
    if (!r.ok) {
      EXPECT_FALSE(r.error.empty());
      ++failures;
    }
  }
  int failLines = 0;
  for (const auto& l : log.lines()) failLines += l.find("failed") != std::string::npos;
  // Nine of the twelve cases fail, so nine lines must say so: each failure is logged once and no
  // success is logged as one.
  EXPECT_EQ(failLines, failures);
  EXPECT_EQ(tripwire.connections(), 0);
}

TEST_F(HttpFixture, CurlDownloadReplacesTheFileOnlyOnSuccess) {
  TestServer server;
  eng::CurlHttp http(log, shortLimits());
  Loop loop;
  write(dir / "good.png", "old");
  http.download(server.url("/body"), (dir / "good.png").string(), loop.record("good"));
  // Failures, each once over an earlier file and once where there was none.
  const std::vector<std::string> failing = {server.url("/missing"), server.url("/big-unsized"),
                                            server.url("/trickle"), TestServer::closedPortUrl()};
  // Each failing URL is downloaded twice: onto keptN, which holds "old" and must go on holding it,
  // and onto noneN, which must not come into being.
  for (size_t i = 0; i < failing.size(); ++i) {
    write(dir / ("kept" + std::to_string(i)), "old");
    http.download(failing[i], (dir / ("kept" + std::to_string(i))).string(),
                  loop.record("kept" + std::to_string(i)));
    http.download(failing[i], (dir / ("none" + std::to_string(i))).string(),
                  loop.record("none" + std::to_string(i)));
  }
  // This URL answers well, so the failure can only come from the folder that does not exist.
  http.download(server.url("/body"), (dir / "no-such-dir" / "x.png").string(), loop.record("nodir"));

  ASSERT_TRUE(loop.run(http, [&] { return http.outstanding() == 0; }));
  EXPECT_EQ(loop.misplaced, 0);
  EXPECT_TRUE(loop.results["good"].ok) << loop.results["good"].error;
  // The bytes of a download go to the file and not into the result.
  EXPECT_TRUE(loop.results["good"].body.empty());
  EXPECT_EQ(read(dir / "good.png"), "hello");
  EXPECT_FALSE(loop.results["nodir"].ok);
  // Lists good.png and the keptN files alone, so a noneN file or a leftover of the failed
  // transfers would break the comparison.
  std::vector<std::string> expected = {"good.png"};
  for (size_t i = 0; i < failing.size(); ++i) {
    SCOPED_TRACE(failing[i]);
    EXPECT_FALSE(loop.results["kept" + std::to_string(i)].ok);
    EXPECT_FALSE(loop.results["none" + std::to_string(i)].ok);
    EXPECT_EQ(read(dir / ("kept" + std::to_string(i))), "old");
    expected.push_back("kept" + std::to_string(i));
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(filesInDir(), expected);  // no partial or temporary file anywhere
}

TEST_F(HttpFixture, CurlDownloadOntoAFullDiskKeepsTheFileAndNamesTheReason) {
  TestServer server;
  eng::CurlHttp http(log, shortLimits());
  Loop loop;
  write(dir / "kept.png", "old");
  {
    // Held until the answer is in, since the file may be written long after download() has
    // returned. The block ends it before the folder is read.
    eng::test::FileSizeLimit full(0);
    http.download(server.url("/body"), (dir / "kept.png").string(), loop.record("full"));
    ASSERT_TRUE(loop.run(http, [&] { return http.outstanding() == 0; }));
  }
  EXPECT_FALSE(loop.results["full"].ok);
  EXPECT_NE(loop.results["full"].error.find("File too large"), std::string::npos)
      << loop.results["full"].error;
  EXPECT_EQ(read(dir / "kept.png"), "old");
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"kept.png"});
}

TEST_F(HttpFixture, CurlCallbacksAreGuardedAndMayStartRequests) {
  TestServer server;
  eng::CurlHttp http(log, shortLimits());
  Loop loop;
  http.get(server.url("/body"), [&](const eng::HttpResult&) {
    http.get(server.url("/to-body"), loop.record("second"));
    // Thrown after the new request is made, so the test shows that a callback may call get() from
    // within poll(), and that its exception stops neither that request nor the one beside it.
    throw std::runtime_error("boom");
  });
  http.get(server.url("/body"), loop.record("first"));
  ASSERT_TRUE(loop.run(http, [&] { return http.outstanding() == 0; }));
  EXPECT_TRUE(loop.results["first"].ok);
  EXPECT_TRUE(loop.results["second"].ok);
  EXPECT_TRUE(log.logged("boom"));
  // Three calls to get() make three events; the redirect from /to-body adds none.
  EXPECT_EQ(log.eventsOf("http").size(), 3u);
}

TEST_F(HttpFixture, CurlWithoutTheLibraryFailsEveryRequestAndGoesOn) {
  // A library name that cannot be found makes the loading fail, so the test does not need a
  // machine without libcurl.
  eng::CurlHttp http(log, shortLimits(), "libcurl-nowhere.so.4");
  Loop loop;
  http.get("http://127.0.0.1:9/a", loop.record("before"));
  ASSERT_TRUE(loop.run(http, [&] { return http.outstanding() == 0; }));
  // Once the worker knows, a request fails on the next poll.
  http.download("http://127.0.0.1:9/b", (dir / "b.png").string(), loop.record("after"));
  ASSERT_TRUE(loop.run(http, [&] { return http.outstanding() == 0; }));
  EXPECT_EQ(loop.misplaced, 0);
  for (const char* name : {"before", "after"}) {
    ASSERT_TRUE(loop.results.count(name)) << name;
    EXPECT_FALSE(loop.results[name].ok) << name;
    // The reason names the library that was looked for, in the early request as well as in the
    // later one.
    EXPECT_NE(loop.results[name].error.find("libcurl-nowhere.so.4"), std::string::npos)
        << loop.results[name].error;
  }
  EXPECT_TRUE(log.logged("http http://127.0.0.1:9/a failed: cannot load libcurl"));
  EXPECT_TRUE(filesInDir().empty());
}

TEST_F(HttpFixture, CurlDestructorDoesNotWaitForHangingTransfers) {
  // With bounds of 30 seconds and more, no transfer here ends by itself in the second the
  // destructor is allowed.
  eng::HttpLimits patient = shortLimits();
  patient.connectTimeoutMs = 30000;
  patient.totalTimeoutMs = 60000;
  patient.lowSpeedTimeSec = 60;
  TestServer server;
  auto http = std::make_unique<eng::CurlHttp>(log, patient);
  Loop loop;
  http->get(server.url("/hang"), loop.record("hang"));
  http->get(server.url("/trickle"), loop.record("trickle"));
  http->download(server.url("/hang"), (dir / "x.png").string(), loop.record("download"));
  // Waits until the server has read all three requests, so they are truly under way when the
  // client goes. The count for /hang is 2 because both a get() and a download ask for it.
  ASSERT_TRUE(loop.run(*http, [&] { return server.hits("/hang") == 2 && server.hits("/trickle") == 1; }));
  EXPECT_EQ(http->outstanding(), 3u);

  auto t = Steady::now();
  http.reset();
  EXPECT_LT(msSince(t), 1000.0);
  // The callbacks of unfinished requests are dropped by the destructor, not run with a failure.
  EXPECT_TRUE(loop.results.empty());
  EXPECT_TRUE(filesInDir().empty());
}

TEST_F(HttpFixture, ScriptedAnswersOnTheNextPollByLongestPrefix) {
  eng::ScriptedHttp http(log);
  // The address of link.txt fits both this prefix and the longer one after it and gets the longer
  // one's answer, while value.txt fits only this one.
  http.respond("http://promo/", "generic");
  http.respond("http://promo/link.txt", "https://example.com/");
  http.respond("http://promo/gone", "", 404);
  http.fail("http://promo/broken");
  Loop loop;
  for (const char* u : {"http://promo/link.txt?timeStamp=1", "http://promo/value.txt", "http://promo/gone",
                        "http://promo/broken", "http://elsewhere/"})
    http.get(u, loop.record(u));
  EXPECT_EQ(http.outstanding(), 5u);
  // Even a scripted answer waits for poll(), so that callers meet the same order of events as with
  // a real client.
  EXPECT_TRUE(loop.results.empty());

  ASSERT_TRUE(loop.run(http, [&] { return http.outstanding() == 0; }));
  EXPECT_EQ(loop.misplaced, 0);
  EXPECT_EQ(loop.results["http://promo/link.txt?timeStamp=1"].body, "https://example.com/");
  EXPECT_EQ(loop.results["http://promo/value.txt"].body, "generic");
  EXPECT_FALSE(loop.results["http://promo/gone"].ok);
  EXPECT_EQ(loop.results["http://promo/gone"].status, 404);
  EXPECT_FALSE(loop.results["http://promo/broken"].ok);
  // No prefix fits this address, and that counts as a failure, not as an empty answer.
  EXPECT_FALSE(loop.results["http://elsewhere/"].ok);
  EXPECT_EQ(http.requested().size(), 5u);
  EXPECT_EQ(log.eventsOf("http"), http.requested());
}

TEST_F(HttpFixture, ScriptedHoldChoosesTheOrderOfAnswers) {
  eng::ScriptedHttp http(log);
  http.respond("http://promo/", "x");
  // Requests that fit the prefix stay outstanding through each poll() until release() is called
  // with it.
  http.hold("http://promo/image");
  std::vector<std::string> order;
  http.download("http://promo/image.png", (dir / "image.png").string(),
                [&](auto&) { order.push_back("image"); });
  http.get("http://promo/link.txt", [&](auto&) {
    // Noted before the inner request is made, so the order shows which poll() answered what.
    order.push_back("link");
    http.get("http://promo/value.txt", [&](auto&) { order.push_back("value"); });
  });
  http.poll();
  EXPECT_EQ(order, std::vector<std::string>{"link"});  // value was asked during this poll
  http.poll();
  EXPECT_EQ(order, (std::vector<std::string>{"link", "value"}));
  // The held image is the one request left, although it was asked first.
  EXPECT_EQ(http.outstanding(), 1u);
  http.release("http://promo/image");
  http.poll();
  EXPECT_EQ(order, (std::vector<std::string>{"link", "value", "image"}));
  EXPECT_EQ(read(dir / "image.png"), "x");
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"image.png"});
}

}  // namespace
