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
  parts = std::clamp(parts, 1, width());
  if (parts == 1) {
    job(0);
    return;
  }
  while (static_cast<int>(threads_.size()) < parts - 1)
    threads_.emplace_back(&WorkerPool::serve, this, static_cast<int>(threads_.size()) + 1);
  {
    std::lock_guard lock(m_);
    job_ = &job, parts_ = parts, busy_ = parts - 1;
    generation_++;
  }
  start_.notify_all();
  job(0);
  std::unique_lock lock(m_);
  done_.wait(lock, [this] { return busy_ == 0; });
  job_ = nullptr;
}

void WorkerPool::serve(int index) {
  unsigned long seen = 0;
  for (;;) {
    const std::function<void(int)>* job = nullptr;
    {
      std::unique_lock lock(m_);
      start_.wait(lock, [&] { return quit_ || generation_ != seen; });
      if (quit_) return;
      seen = generation_;
      if (index < parts_) job = job_;
    }
    if (!job) continue;
    (*job)(index);
    std::lock_guard lock(m_);
    if (--busy_ == 0) done_.notify_one();
  }
}

}  // namespace eng
