/*
 * Shares a job's parts between the calling thread and helper threads that sleep between jobs. run
 * publishes the job under the mutex with a new generation number, wakes the helpers and works
 * along; caller and helpers draw part numbers from one atomic counter until it reaches the part
 * count. There is room for one published job, so calls to run that use helpers must not overlap.
 */
#include "engine/core/WorkerPool.h"

#include <sched.h>

#include <algorithm>

namespace eng {

int usableCores() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A page without threads: every job runs on the caller's.
  return 1;
#else
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#endif
}

WorkerPool::WorkerPool(int helpers) : helpers_(std::max(0, helpers)) {}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(m_);
    quit_ = true;
  }
  start_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerPool::run(int parts, const std::function<void(int)>& job) {
  run(parts, [&job](int part, int) { job(part); });
}

void WorkerPool::run(int parts, const std::function<void(int, int)>& job) {
  if (parts <= 0) return;
  if (parts == 1 || helpers_ == 0) {
    for (int p = 0; p < parts; ++p) job(p, 0);
    return;
  }
  // The caller takes a part itself, so 3 parts need at most 2 helpers, however many are allowed.
  const int helpers = std::min(helpers_, parts - 1);
  while (static_cast<int>(threads_.size()) < helpers)
    threads_.emplace_back(&WorkerPool::serve, this, static_cast<int>(threads_.size()) + 1);
  {
    std::lock_guard lock(m_);
    job_ = &job, parts_ = parts;
    next_.store(1, std::memory_order_relaxed);
    generation_++;
  }
  start_.notify_all();
  job(0, 0);
  take(job, 0);
  // Every part is taken by now; those a helper took are done once it has left the job. A helper
  // that wakes after this finds no job.
  std::unique_lock lock(m_);
  // `job` belongs to the caller, so run may not return while a helper is still inside it.
  done_.wait(lock, [this] { return active_ == 0; });
  job_ = nullptr;
}

void WorkerPool::take(const std::function<void(int, int)>& job, int worker) {
  for (int p = next_.fetch_add(1, std::memory_order_relaxed); p < parts_;
       p = next_.fetch_add(1, std::memory_order_relaxed))
    job(p, worker);
}

void WorkerPool::serve(int worker) {
  unsigned long seen = 0;
  for (;;) {
    const std::function<void(int, int)>* job = nullptr;
    {
      std::unique_lock lock(m_);
      // Comparing generations catches a job published before this thread began to wait, whose
      // notification it missed.
      start_.wait(lock, [&] { return quit_ || generation_ != seen; });
      if (quit_) return;
      seen = generation_;
      job = job_;
      if (job) active_++;
    }
    if (!job) continue;
    take(*job, worker);
    std::lock_guard lock(m_);
    if (--active_ == 0) done_.notify_one();
  }
}

}  // namespace eng
