/*
 * Starts transfers in JavaScript and finishes them in C++ on the frame. start() files each
 * transfer under a fresh id, the page's fetch answers with that id through nogHttpArrived(), and
 * arrived() only queues the result. poll() then matches the id to its transfer, writes a download
 * to its file and calls the owner back, so callbacks run nowhere but inside poll().
 */
#include "engine/web/WebHttp.h"

#include <emscripten.h>

#include <fstream>

#include "engine/core/EventLog.h"
#include "engine/core/Guard.h"

namespace {

// The exported C function carries no object, so answers go to the WebHttp made last. It is null
// once that one is gone, and late answers are then dropped.
eng::WebHttp* current = nullptr;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void nogHttpArrived(int id, int status, const char* body, int length,
                                                    const char* error) {
  if (current)
    current->arrived(id, status, body ? std::string(body, static_cast<size_t>(length)) : std::string(),
                     error ? error : "");
}

// A body larger than `maxBytes` or a transfer longer than `timeoutMs` fails, as the desktop's do.
// clang-format off
EM_JS(void, nogHttpFetch, (int id, const char* url, int maxBytes, int timeoutMs), {
  var address = UTF8ToString(url);
  var fail = function(why) {
    // The message is copied into the program's memory for the call and freed after it, which works
    // because arrived() takes its own std::string.
    var s = allocateUTF8(String(why));
    _nogHttpArrived(id, 0, 0, 0, s);
    _free(s);
  };
  var controller = typeof AbortController != "undefined" ? new AbortController() : null;
  var timer = setTimeout(
      function() {
        if (controller) controller.abort();
      },
      timeoutMs);
  fetch(address,
        {credentials : "omit", redirect : "follow", signal : controller ? controller.signal : undefined})
      .then(function(response) {
        return response.arrayBuffer().then(function(buffer) {
          clearTimeout(timer);
          if (buffer.byteLength > maxBytes) {
            fail("the answer is larger than " + maxBytes + " bytes");
            return;
          }
          var n = buffer.byteLength;
          // The extra byte keeps the request above zero for an empty body. HEAPU8 is named only
          // after the allocation, because growing the memory replaces that view.
          var p = _malloc(n + 1);
          HEAPU8.set(new Uint8Array(buffer), p);
          _nogHttpArrived(id, response.status, p, n, 0);
          _free(p);
        });
      })
      .catch(function(e) {
        clearTimeout(timer);
        fail(e && e.message ? e.message : e);
      });
});
// clang-format on

namespace eng {

WebHttp::WebHttp(EventLog& log, HttpLimits limits) : log_(log), limits_(std::move(limits)) {
  current = this;
}

WebHttp::~WebHttp() {
  if (current == this) current = nullptr;
}

void WebHttp::get(const std::string& url, Done done) {
  start(url, "", std::move(done));
}

void WebHttp::download(const std::string& url, const std::string& path, Done done) {
  start(url, path, std::move(done));
}

void WebHttp::start(const std::string& url, const std::string& path, Done done) {
  const int id = nextId_++;
  // Filed before anything can answer: a refused address is answered at once below, yet its
  // callback still waits for poll() like the others.
  pending_[id] = Transfer{url, path, std::move(done)};
  log_.event("http", url);
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    arrived(id, 0, {}, "only http and https are followed");
    return;
  }
  nogHttpFetch(id, url.c_str(), static_cast<int>(limits_.maxBodyBytes),
               static_cast<int>(limits_.totalTimeoutMs));
}

void WebHttp::arrived(int id, long status, std::string body, std::string error) {
  HttpResult r;
  r.status = status;
  // A 204 is ok; a 404 without an error text is not, and gets "HTTP status 404". An error from the
  // fetch itself comes with status 0 and keeps its own words.
  r.ok = error.empty() && status >= 200 && status < 300;
  r.error = error.empty() && !r.ok ? "HTTP status " + std::to_string(status) : error;
  r.body = std::move(body);
  arrived_.emplace_back(id, std::move(r));
}

void WebHttp::poll() {
  while (!arrived_.empty()) {
    const int id = arrived_.front().first;
    HttpResult r = std::move(arrived_.front().second);
    // The answer and its transfer both leave their containers before the callback runs, so the
    // callback may start new transfers and outstanding() no longer counts this one.
    arrived_.pop_front();
    auto it = pending_.find(id);
    if (it == pending_.end()) continue;
    Transfer t = std::move(it->second);
    pending_.erase(it);
    if (!t.path.empty()) {
      if (r.ok) {
        std::ofstream out(t.path, std::ios::binary | std::ios::trunc);
        out.write(r.body.data(), static_cast<std::streamsize>(r.body.size()));
        if (!out) r.ok = false, r.error = "cannot write " + t.path;
      }
      // A download's callback gets the status but no body, whether or not the file was written.
      r.body.clear();
    }
    if (!r.ok) log_.log("http " + t.url + ": " + r.error);
    if (t.done) guarded(log_, "http", [&] { t.done(r); });
  }
}

}  // namespace eng
