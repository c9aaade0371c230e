#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

/// The cores this process may run on (its affinity, as `taskset` sets it), at least 1.
int usableCores();

/// Threads that stand by to share one job: run(n, job) calls job(0) .. job(n - 1) at the same
/// time, job(0) on the calling thread, and returns when all have returned.
class WorkerPool {
 public:
  /// Up to `helpers` threads beside the caller (started on first use).
  explicit WorkerPool(int helpers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  /// How many parts a job can run in at once: the helpers and the caller.
  int width() const { return helpers_ + 1; }
  void run(int parts, const std::function<void(int)>& job);

 private:
  void serve(int index);
  int helpers_;
  std::vector<std::thread> threads_;
  std::mutex m_;
  std::condition_variable start_, done_;
  const std::function<void(int)>* job_ = nullptr;
  int parts_ = 0;
  unsigned long generation_ = 0;
  int busy_ = 0;
  bool quit_ = false;
};

}  // namespace eng
