#pragma once
#include <sys/resource.h>

#include <csignal>

namespace eng::test {

/// Files written while it lives may grow to `bytes` at most; a write beyond fails with EFBIG
/// ("File too large"), as one onto a full disk fails with ENOSPC. The process's limit, so that it
/// holds for every thread.
struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit limit = before;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  rlimit before{};
  void (*oldHandler)(int) = nullptr;
};

}  // namespace eng::test
