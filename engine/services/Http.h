#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace eng {

/// Bounds every transfer keeps (breaking one makes the transfer fail) and how it names its client.
struct HttpLimits {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 15000;
  long lowSpeedBytesPerSec = 64;  ///< below this for lowSpeedTimeSec, the transfer fails
  long lowSpeedTimeSec = 5;
  size_t maxBodyBytes = 4 * 1024 * 1024;
  long maxRedirects = 3;
  std::string userAgent;  ///< sent with every request; empty: none
};

struct HttpResult {
  bool ok = false;    ///< transfer completed with a 2xx status within every bound
  long status = 0;    ///< HTTP status, 0 when none arrived
  std::string body;   ///< for get(): the body; for download(): empty
  std::string error;  ///< why it failed, for the log
};

/// HTTP GET to memory or to a file. Transfers never block the caller; `done` runs on the main
/// thread, inside poll(), after the transfer ended. Only http and https are followed.
class Http {
 public:
  using Done = std::function<void(const HttpResult&)>;
  virtual ~Http() = default;
  virtual void get(const std::string& url, Done done) = 0;
  /// Writes the body to `path` (replacing it) only when the transfer succeeds.
  virtual void download(const std::string& url, const std::string& path, Done done) = 0;
  /// Runs the callbacks of finished transfers. The frame loop calls it once a frame.
  virtual void poll() = 0;
  /// Transfers started and not yet handed back through poll().
  virtual size_t outstanding() const = 0;
};

}  // namespace eng
