#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/services/Http.h"

namespace eng {

class EventLog;

/// HTTP over libcurl. One worker thread runs every transfer through the multi interface; the
/// calling (main) thread only queues requests and, in poll(), runs the callbacks of finished ones.
/// get(), download(), poll() and outstanding() never wait on the network.
///
/// Every transfer keeps `limits`: connect and total timeouts, a low-speed floor, a body ceiling,
/// http and https only (redirects too), at most `maxRedirects` redirects. Breaking any of them,
/// or a status outside 2xx, is a failed transfer; each failure is one console line.
/// A download goes to a temporary file beside its target and is renamed into place only on
/// success, so a failed one leaves neither a partial file nor a damaged earlier one.
///
/// libcurl (`library`, the soname) is opened by the worker thread, not linked: when it cannot be
/// loaded, every request fails with the reason, and the game goes on without. The worker starts
/// at the second poll(), once the frame loop has run a frame: loading libcurl's libraries beside
/// the main thread's start-up slows its first frame by about as much as not linking them saves.
/// Requests made before wait for it.
///
/// All calls come from one thread, the one that constructed it; `log` must outlive it.
/// Destruction abandons unfinished transfers at once, without running their callbacks.
class CurlHttp final : public Http {
 public:
  explicit CurlHttp(EventLog& log, HttpLimits limits = {}, std::string library = "libcurl.so.4");
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  void get(const std::string& url, Done done) override;
  void download(const std::string& url, const std::string& path, Done done) override;
  void poll() override;
  size_t outstanding() const override { return waiting_.size(); }

 private:
  struct Worker;

  void start(const std::string& url, const std::string& path, bool toFile, Done done);

  static constexpr int kPollsBeforeStart = 2;

  EventLog& log_;
  std::unique_ptr<Worker> worker_;
  int polls_ = 0;
  uint64_t nextId_ = 1;
  /// Callbacks stay on the main thread; the worker only knows their ids.
  std::unordered_map<uint64_t, Done> waiting_;
};

}  // namespace eng
