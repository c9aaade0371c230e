#include "engine/sdl/CurlHttp.h"

#include <curl/curl.h>
#include <pthread.h>
#include <signal.h>

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Guard.h"
#include "engine/sdl/CurlLibrary.h"

namespace eng {

namespace {

/// Upper bound on how long the worker sleeps in curl_multi_poll; a wake-up cuts it short, so this
/// only matters if a wake-up were lost.
constexpr int kIdleWaitMs = 100;

struct Request {
  uint64_t id;
  std::string url;
  std::string path;
  bool toFile = false;
};

struct Finished {
  uint64_t id;
  std::string url;
  HttpResult result;
};

struct Transfer {
  uint64_t id = 0;
  std::string url;
  std::string path;
  bool toFile = false;
  FileWriter file;  ///< a download: replaces `path` only once the whole body is in
  CURL* easy = nullptr;
  std::string body;
  size_t received = 0;
  size_t maxBody = 0;
  bool overLimit = false;
  bool writeFailed = false;
  char errbuf[CURL_ERROR_SIZE] = {};
};

size_t onData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (n > t->maxBody - t->received) {
    t->overLimit = true;
    return 0;  // any short count makes libcurl abort with CURLE_WRITE_ERROR
  }
  t->received += n;
  if (t->toFile) {
    if (!t->file.write(data, n)) {
      t->writeFailed = true;
      return 0;
    }
  } else {
    t->body.append(data, n);
  }
  return n;
}

// A download not committed leaves its target as it was.
void discardTemp(Transfer& t) {
  t.file = FileWriter();
}

}  // namespace

/// Owns the curl multi handle and the thread that drives it. The thread, once started, opens
/// libcurl and starts it before anything else; requests submitted until then wait in `incoming_`. The queues,
/// the multi handle's publication and the reason libcurl could not start are the only state both threads
/// touch, always under `mutex_`.
struct CurlHttp::Worker {
  Worker(HttpLimits limits, std::string library) : limits_(std::move(limits)), library_(std::move(library)) {}

  void start() {
    thread_ = std::thread([this] { run(); });
  }

  ~Worker() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
      if (multi_) curl_.multi_wakeup(multi_);
    }
    if (thread_.joinable()) thread_.join();
    if (!multi_) return;
    for (auto& t : active_) {
      curl_.multi_remove_handle(multi_, t->easy);
      curl_.easy_cleanup(t->easy);
      discardTemp(*t);
    }
    curl_.multi_cleanup(multi_);
    curl_.global_cleanup();
  }

  void submit(Request r) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!unavailable_.empty()) {
      finished_.push_back({r.id, r.url, failure(unavailable_)});
      return;
    }
    incoming_.push_back(std::move(r));
    if (multi_) curl_.multi_wakeup(multi_);
  }

  std::vector<Finished> takeFinished() {
    std::vector<Finished> out;
    std::lock_guard<std::mutex> lock(mutex_);
    out.swap(finished_);
    return out;
  }

 private:
  /// Opens and starts libcurl; false (every request failing with the reason) when it cannot.
  bool startCurl() {
    std::string error;
    CURLM* multi = nullptr;
    if (curl_.open(library_.c_str(), error)) {
      curl_.global_init(CURL_GLOBAL_DEFAULT);  // reference-counted and thread-safe in this libcurl
      multi = curl_.multi_init();
      if (!multi) {
        error = "libcurl cannot start";
        curl_.global_cleanup();
      }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (!multi) {
      unavailable_ = std::move(error);
      for (auto& r : incoming_) finished_.push_back({r.id, r.url, failure(unavailable_)});
      incoming_.clear();
      return false;
    }
    multi_ = multi;
    return true;
  }

  void run() {
    // With CURLOPT_NOSIGNAL libcurl no longer shields writes to a closed peer from SIGPIPE;
    // keeping it blocked on this thread means such a write fails with EPIPE instead.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    if (!startCurl()) return;

    for (;;) {
      std::vector<Request> batch;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (quit_) return;
        batch.swap(incoming_);
      }
      for (auto& r : batch) begin(std::move(r));
      int running = 0;
      curl_.multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* m = curl_.multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        CURL* easy = m->easy_handle;
        CURLcode code = m->data.result;
        end(easy, code);
      }
      curl_.multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
    }
  }

  void begin(Request&& r) {
    auto t = std::make_unique<Transfer>();
    t->id = r.id;
    t->url = std::move(r.url);
    t->path = std::move(r.path);
    t->maxBody = limits_.maxBodyBytes;
    if (r.toFile && t->path.empty()) {
      deliver(*t, failure("no file to download to"));
      return;
    }
    if (r.toFile) {
      t->toFile = true;
      if (!t->file.open(t->path)) {
        deliver(*t, failure("cannot write " + t->path + ": " + t->file.error()));
        return;
      }
    }
    t->easy = curl_.easy_init();
    if (!t->easy) {
      discardTemp(*t);
      deliver(*t, failure("cannot start a transfer"));
      return;
    }
    CURL* e = t->easy;
    curl_.easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_.easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_.easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
    curl_.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_.easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf);
    curl_.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A resolver thread still waiting on DNS is detached rather than joined, so abandoning a
    // transfer never waits for a slow name server.
    curl_.easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_.easy_setopt(e, CURLOPT_MAXREDIRS, limits_.maxRedirects);
    curl_.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_.easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    curl_.easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSec);
    curl_.easy_setopt(e, CURLOPT_LOW_SPEED_TIME, limits_.lowSpeedTimeSec);
    // Refuses an announced oversized body before any of it arrives; onData catches the rest.
    curl_.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
    curl_.easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    if (!limits_.userAgent.empty()) curl_.easy_setopt(e, CURLOPT_USERAGENT, limits_.userAgent.c_str());
    if (curl_.multi_add_handle(multi_, e) != CURLM_OK) {
      curl_.easy_cleanup(e);
      discardTemp(*t);
      deliver(*t, failure("cannot start a transfer"));
      return;
    }
    active_.push_back(std::move(t));
  }

  void end(CURL* easy, CURLcode code) {
    Transfer* raw = nullptr;
    curl_.easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
    long status = 0;
    curl_.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_.multi_remove_handle(multi_, easy);
    curl_.easy_cleanup(easy);
    std::unique_ptr<Transfer> t;
    for (auto it = active_.begin(); it != active_.end(); ++it) {
      if (it->get() == raw) {
        t = std::move(*it);
        active_.erase(it);
        break;
      }
    }
    if (!t) return;

    HttpResult r;
    r.status = status;
    if (t->overLimit || code == CURLE_FILESIZE_EXCEEDED) {
      r.error = "body over " + std::to_string(limits_.maxBodyBytes) + " bytes";
    } else if (t->writeFailed) {
      r.error = "cannot write " + t->path + ": " + t->file.error();
    } else if (code != CURLE_OK) {
      r.error = t->errbuf[0] ? t->errbuf : curl_.easy_strerror(code);
    } else if (status < 200 || status > 299) {
      r.error = "status " + std::to_string(status);
    } else {
      r.ok = true;
    }
    if (t->toFile) {
      if (r.ok && !t->file.commit())
        r.ok = false, r.error = "cannot write " + t->path + ": " + t->file.error();
      discardTemp(*t);
    } else if (r.ok) {
      r.body = std::move(t->body);
    }
    deliver(*t, std::move(r));
  }

  static HttpResult failure(std::string why) {
    HttpResult r;
    r.error = std::move(why);
    return r;
  }

  void deliver(const Transfer& t, HttpResult r) {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.push_back({t.id, t.url, std::move(r)});
  }

  HttpLimits limits_;
  std::string library_;
  CurlLibrary curl_;                               // set by the worker thread before it publishes multi_
  CURLM* multi_ = nullptr;                         // published under mutex_; null until libcurl has started
  std::vector<std::unique_ptr<Transfer>> active_;  // worker thread only, until it has stopped

  std::mutex mutex_;
  bool quit_ = false;
  std::string unavailable_;  ///< why libcurl could not start; empty while it may
  std::vector<Request> incoming_;
  std::vector<Finished> finished_;

  std::thread thread_;  // last, so it starts after everything it uses exists
};

CurlHttp::CurlHttp(EventLog& log, HttpLimits limits, std::string library)
    : log_(log), worker_(std::make_unique<Worker>(std::move(limits), std::move(library))) {}

CurlHttp::~CurlHttp() = default;

void CurlHttp::get(const std::string& url, Done done) {
  start(url, {}, false, std::move(done));
}

void CurlHttp::download(const std::string& url, const std::string& path, Done done) {
  start(url, path, true, std::move(done));
}

void CurlHttp::start(const std::string& url, const std::string& path, bool toFile, Done done) {
  log_.event("http", url);
  uint64_t id = nextId_++;
  waiting_.emplace(id, std::move(done));
  worker_->submit({id, url, path, toFile});
}

void CurlHttp::poll() {
  if (polls_ < kPollsBeforeStart && ++polls_ == kPollsBeforeStart) worker_->start();
  for (auto& f : worker_->takeFinished()) {
    auto it = waiting_.find(f.id);
    if (it == waiting_.end()) continue;
    Done done = std::move(it->second);
    waiting_.erase(it);
    if (!f.result.ok) log_.log("http " + f.url + " failed: " + f.result.error);
    if (done) guarded(log_, "http callback", [&] { done(f.result); });
  }
}

}  // namespace eng
