#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

/// The cores this process may run on (its affinity, as `taskset` sets it), at least 1.
int usableCores();

/// Threads that stand by to share one job in parts. run(n, job) calls job(part, worker) once for
/// every part 0 .. n - 1 and returns when all have returned. Part 0 runs on the calling thread
/// (worker 0); the caller and the helpers take the next part as each becomes free, so a helper
/// slow to wake (its core asleep or busy) leaves its parts to the others instead of holding the
/// caller up. `worker` (0 .. width() - 1) tells the threads running at the same time apart.
class WorkerPool {
 public:
  /// Up to `helpers` threads beside the caller (started on first use).
  explicit WorkerPool(int helpers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  /// How many parts a job can run at once: the helpers and the caller.
  int width() const { return helpers_ + 1; }
  void run(int parts, const std::function<void(int part, int worker)>& job);
  /// The same, for a job that need not tell its threads apart.
  void run(int parts, const std::function<void(int part)>& job);

 private:
  void serve(int worker);
  /// Runs parts of the current job until none is left.
  void take(const std::function<void(int, int)>& job, int worker);
  int helpers_;
  std::vector<std::thread> threads_;
  std::mutex m_;
  std::condition_variable start_, done_;
  const std::function<void(int, int)>* job_ = nullptr;
  int parts_ = 0;
  std::atomic<int> next_{0};
  unsigned long generation_ = 0;
  int active_ = 0;  ///< helpers that joined the current job and have not yet left it
  bool quit_ = false;
};

}  // namespace eng
