#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Http.h"

namespace eng {

class EventLog;

/// An Http that answers from a script. Tests register answers by URL prefix (the longest matching
/// prefix wins); a request with no matching answer fails as if there were no network. Every
/// request is an `http URL` event and is answered on the next poll() (requests made inside a
/// callback, on the poll after), in the order they were made. Status and body follow CurlHttp:
/// a status outside 2xx fails with the status kept, and a failed result carries no body.
class ScriptedHttp final : public Http {
 public:
  explicit ScriptedHttp(EventLog& log) : log_(log) {}

  /// Answers URLs starting with `prefix` with `body` and `status`.
  void respond(const std::string& prefix, std::string body, long status = 200);
  /// Fails URLs starting with `prefix`, as a broken or refused transfer would.
  void fail(const std::string& prefix, std::string error = "scripted failure");
  /// Keeps requests for URLs starting with `prefix` outstanding until release(prefix); lets a test
  /// choose the order in which answers arrive.
  void hold(const std::string& prefix) { held_.insert(prefix); }
  /// Lets the held requests be answered on the next poll(), by the answers registered by then.
  void release(const std::string& prefix) { held_.erase(prefix); }

  void get(const std::string& url, Done done) override;
  void download(const std::string& url, const std::string& path, Done done) override;
  void poll() override;
  size_t outstanding() const override { return pending_.size() + inDelivery_; }

  /// Every URL asked for, in order.
  const std::vector<std::string>& requested() const { return requested_; }

 private:
  struct Answer {
    bool failed = false;
    std::string body;
    long status = 200;
    std::string error;
  };
  struct Pending {
    std::string url;
    std::string path;
    bool toFile = false;
    Done done;
  };

  void start(const std::string& url, const std::string& path, bool toFile, Done done);
  bool isHeld(const std::string& url) const;
  HttpResult answer(const Pending& p) const;

  EventLog& log_;
  std::map<std::string, Answer> answers_;
  std::set<std::string> held_;
  std::vector<Pending> pending_;
  std::vector<std::string> requested_;
  size_t inDelivery_ = 0;  ///< answered in the running poll() but not yet handed over
};

}  // namespace eng
