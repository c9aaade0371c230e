#pragma once
// Files loaded on a thread of their own ahead of their first use, one after another, each taken
// back by the thread that asked for it.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace eng {

/// What a load made of one file: `T`, and `why` there is nothing when it failed.
template <class T>
struct Loaded {
  T value;
  std::string why;
};

/// Loads of files by path, in the order asked, on one thread of lower priority than the frames'
/// (where the system has priorities), so that it takes little time from the frames it runs
/// beside. Without threads (a browser build without them) nothing is loaded ahead: take() always
/// answers nullopt.
///
/// `load(path, why, stop)` runs on that thread; it gives up early once `stop` is set (the loads
/// are being destroyed). The object must outlive nothing it hands out: results are moved out.
template <class T>
class BackgroundLoads {
 public:
  using Load = std::function<T(const std::string& path, std::string& why, const std::atomic<bool>& stop)>;
  explicit BackgroundLoads(Load load) : load_(std::move(load)) {}
  ~BackgroundLoads() {
    {
      std::lock_guard lock(m_);
      quit_ = true;
    }
    stop_ = true;
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  BackgroundLoads(const BackgroundLoads&) = delete;
  BackgroundLoads& operator=(const BackgroundLoads&) = delete;

  /// Queues `path` unless it is queued, loading or loaded already.
  void prepare(const std::string& path) {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    std::lock_guard lock(m_);
    if (quit_ || entries_.count(path)) return;
    entries_[path];
    queue_.push_back(path);
    if (!thread_.joinable()) thread_ = std::thread([this] { serve(); });
    wake_.notify_all();
#else
    (void)path;
#endif
  }

  /// What was loaded of `path`, waiting while it is being loaded; nullopt when it was never
  /// prepared or its load had not begun (the caller loads it itself, which is as quick). Either
  /// way `path` is forgotten here.
  std::optional<Loaded<T>> take(const std::string& path) {
    std::unique_lock lock(m_);
    auto it = entries_.find(path);
    if (it == entries_.end()) return std::nullopt;
    if (!it->second.started) {
      std::erase(queue_, path);
      entries_.erase(it);
      return std::nullopt;
    }
    done_.wait(lock, [&] { return entries_.at(path).result.has_value(); });
    it = entries_.find(path);
    std::optional<Loaded<T>> out = std::move(it->second.result);
    entries_.erase(it);
    return out;
  }

 private:
  static constexpr int kNice = 5;
  struct Entry {
    bool started = false;
    std::optional<Loaded<T>> result;
  };

  void serve() {
#if defined(__linux__)
    // Below the frames' threads: where they keep the cores busy the loads take a small share
    // (about a seventh), and while the frames wait for the display the loads have the cores.
    // The idle class alone starves them when frames come back to back.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNice);
#endif
    std::unique_lock lock(m_);
    for (;;) {
      wake_.wait(lock, [&] { return quit_ || !queue_.empty(); });
      if (quit_) return;
      const std::string path = queue_.front();
      queue_.pop_front();
      entries_.at(path).started = true;
      lock.unlock();
      Loaded<T> made;
      made.value = load_(path, made.why, stop_);
      lock.lock();
      entries_.at(path).result = std::move(made);
      done_.notify_all();
    }
  }

  Load load_;
  std::mutex m_;
  std::condition_variable wake_, done_;
  std::deque<std::string> queue_;
  std::unordered_map<std::string, Entry> entries_;
  std::atomic<bool> stop_{false};
  bool quit_ = false;
  std::thread thread_;  // last: it starts after everything it uses exists
};

}  // namespace eng
