#include "engine/core/FileWriter.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

namespace eng {

namespace {

// Writes all of `bytes`; false, errno set, when the file refuses part of them.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// As writeAll, but a pipe whose reader has gone fails with EPIPE instead of ending the process
// with SIGPIPE: the signal is held back for the write and the one it raised is taken.
bool writeAllToPipe(int fd, std::string_view bytes) {
  sigset_t pipeSignal, before, pending;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
  sigpending(&pending);
  const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
  bool ok = writeAll(fd, bytes);
  const int err = errno;
  if (!ok && err == EPIPE && !alreadyPending) {
    timespec none{};
    sigtimedwait(&pipeSignal, nullptr, &none);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = err;
  return ok;
}

// Names of new files differ within a process by the counter and between processes by the pid.
std::atomic<unsigned> nextTemp{0};

// A hidden name beside `target` in its folder; the target's own name is shortened in it so that
// the whole stays within the longest name a folder holds.
std::string tempBeside(const std::string& target) {
  size_t slash = target.rfind('/');
  std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  if (base.size() > 100) base.resize(100);
  return dir + "." + base + "." + std::to_string(::getpid()) + "-" + std::to_string(nextTemp++) + ".part";
}

}  // namespace

FileWriter::~FileWriter() {
  discard();
}

FileWriter::FileWriter(FileWriter&& other) noexcept {
  *this = std::move(other);
}

FileWriter& FileWriter::operator=(FileWriter&& other) noexcept {
  if (this == &other) return *this;
  discard();
  path_ = std::move(other.path_);
  target_ = std::move(other.target_);
  temp_ = std::exchange(other.temp_, {});
  error_ = std::move(other.error_);
  mode_ = other.mode_;
  fd_ = std::exchange(other.fd_, -1);
  regular_ = other.regular_, pipe_ = other.pipe_, endsWhole_ = other.endsWhole_;
  initial_ = other.initial_, written_ = other.written_;
  return *this;
}

void FileWriter::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

void FileWriter::fail(int err) {
  error_ = std::strerror(err);
  // A file written in place loses what this writer added since its last whole write (a Whole
  // writer: all it added), so that it stays as it was before.
  if (fd_ >= 0 && temp_.empty() && regular_)
    endsWhole_ = ::ftruncate(fd_, mode_ == Mode::Whole ? initial_ : written_) == 0;
  discard();
}

bool FileWriter::open(const std::string& path, Mode mode) {
  discard();
  path_ = path, target_ = path, mode_ = mode;
  error_.clear();
  regular_ = pipe_ = false, endsWhole_ = true;
  initial_ = written_ = 0;
  if (path.empty()) {
    fail(ENOENT);
    return false;
  }
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) {
    fail(errno);
    return false;
  }
  if (exists && S_ISDIR(st.st_mode)) {
    fail(EISDIR);
    return false;
  }

  // Devices and descriptors are not files the game made: it writes through them and creates
  // nothing there (as root, a file made in /dev would stand in for a device from then on).
  const bool descriptor = path.starts_with("/dev/") || path.starts_with("/proc/");
  if (descriptor || (exists && !S_ISREG(st.st_mode))) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
    struct stat opened {};
    if (fd_ < 0 || ::fstat(fd_, &opened) != 0) {
      fail(errno);
      return false;
    }
    regular_ = S_ISREG(opened.st_mode);
    pipe_ = S_ISFIFO(opened.st_mode) || S_ISSOCK(opened.st_mode);
    if (regular_) initial_ = written_ = opened.st_size;
    // A device that refuses every write (/dev/full) refuses even an empty one; a pipe or a
    // terminal gets no stray byte.
    if (!regular_ && ::write(fd_, "", 0) < 0) {
      fail(errno);
      return false;
    }
    return true;
  }

  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      target_ = real;
      std::free(real);
    }
  }
  for (int attempt = 0; fd_ < 0; ++attempt) {
    temp_ = tempBeside(target_);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      const int err = errno;
      temp_.clear();  // not ours: never removed
      if (err != EEXIST || attempt == 100) {
        fail(err);
        return false;
      }
    }
  }
  regular_ = true;
  // The file that replaces another keeps its permissions (one only its owner may read stays so).
  if (exists) (void)::fchmod(fd_, st.st_mode & 07777);
  if (mode == Mode::AsItGoes) {
    // A file shows it has room with one byte, then is emptied again.
    if (!writeAll(fd_, "\n") || ::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0 ||
        ::rename(temp_.c_str(), target_.c_str()) != 0) {
      fail(errno);
      return false;
    }
    temp_.clear();
  }
  return true;
}

bool FileWriter::write(std::string_view bytes) {
  if (fd_ < 0) {
    if (error_.empty()) error_ = std::strerror(EBADF);
    return false;
  }
  if (pipe_ ? writeAllToPipe(fd_, bytes) : writeAll(fd_, bytes)) {
    written_ += static_cast<int64_t>(bytes.size());
    return true;
  }
  fail(errno);
  return false;
}

bool FileWriter::commit() {
  if (fd_ < 0) {
    if (error_.empty()) error_ = std::strerror(EBADF);
    return false;
  }
  // Some file systems report a write they could not complete only when the file is closed.
  const int closed = ::close(fd_);
  const int closeError = errno;
  fd_ = -1;
  if (closed != 0) {
    fail(closeError);
    return false;
  }
  if (!temp_.empty() && ::rename(temp_.c_str(), target_.c_str()) != 0) {
    fail(errno);
    return false;
  }
  temp_.clear();
  return true;
}

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string* error) {
  FileWriter f(path);
  bool ok = f.isOpen() && f.write(bytes) && f.commit();
  if (!ok && error) *error = f.error();
  return ok;
}

}  // namespace eng
