#pragma once
#include <deque>
#include <map>
#include <string>

#include "engine/services/Http.h"

namespace eng {

class EventLog;

/// HTTP through the browser's fetch: the page's own origin rules apply (a server that does not
/// allow the page's origin fails the transfer, as a network error would). Answers are queued as
/// they arrive and handed back in poll(), on the frame.
class WebHttp final : public Http {
 public:
  explicit WebHttp(EventLog& log, HttpLimits limits = {});
  ~WebHttp() override;
  WebHttp(const WebHttp&) = delete;
  WebHttp& operator=(const WebHttp&) = delete;

  void get(const std::string& url, Done done) override;
  void download(const std::string& url, const std::string& path, Done done) override;
  void poll() override;
  size_t outstanding() const override { return pending_.size(); }

  /// The browser's answer to transfer `id` (from JavaScript).
  void arrived(int id, long status, std::string body, std::string error);

 private:
  struct Transfer {
    std::string url, path;  ///< path: where download() writes the body
    Done done;
  };
  void start(const std::string& url, const std::string& path, Done done);

  EventLog& log_;
  HttpLimits limits_;
  int nextId_ = 1;
  std::map<int, Transfer> pending_;
  std::deque<std::pair<int, HttpResult>> arrived_;
};

}  // namespace eng
