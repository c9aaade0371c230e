#include "engine/core/EventLog.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/Clock.h"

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

// True when the newly opened, empty file takes a write; errno set when not.
bool takesWrites(int fd, bool regular) {
  // A regular file shows it has room with one byte, then is emptied again; a device that refuses
  // every write (/dev/full) refuses even an empty one, and a pipe or terminal gets no stray byte.
  if (!regular) return ::write(fd, "", 0) >= 0;
  return writeAll(fd, "\n") && ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0;
}

}  // namespace

EventLog::~EventLog() {
  closeFile();
}

void EventLog::closeFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool EventLog::openFile(const std::string& path) {
  closeFile();
  fileFault_.clear();
  path_ = path;
  written_ = 0;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !takesWrites(fd, S_ISREG(st.st_mode))) {
    fileFault_ = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  fd_ = fd;
  pipe_ = S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
  return true;
}

void EventLog::writeToFile(const std::string& line) {
  std::string text = line + '\n';
  if (pipe_ ? writeAllToPipe(fd_, text) : writeAll(fd_, text)) {
    written_ += static_cast<int64_t>(text.size());
    return;
  }
  fileFault_ = std::strerror(errno);
  // A regular file loses the part of this event that got in, so that it ends with a whole one.
  const bool whole = pipe_ || ::ftruncate(fd_, written_) == 0;
  closeFile();
  // Writing on after a failure would leave a hole that reads as events that never happened;
  // the file stops where it is, and says so once.
  log("cannot write the events file " + path_ + " any more (" + fileFault_ + "); it ends " +
      (whole ? "before" : "inside") + " the event at " + line.substr(0, line.find(' ')) +
      " ms, and the game goes on");
}

void EventLog::event(std::string_view kind, std::string_view details) {
  std::string line = std::to_string(static_cast<long long>(std::floor(clock_.millis())));
  line += ' ';
  line += kind;
  if (!details.empty()) {
    line += ' ';
    // One event, one line: line breaks inside the details are written as \n.
    for (char ch : details) {
      if (ch == '\n')
        line += "\\n";
      else if (ch != '\r')
        line += ch;
    }
  }
  if (fd_ >= 0) writeToFile(line);
  if (keep_) events_.push_back(std::move(line));
}

void EventLog::log(std::string_view line) {
  if (!quiet_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (keep_) lines_.emplace_back(line);
}

std::vector<std::string> EventLog::eventsOf(std::string_view kind) const {
  std::vector<std::string> out;
  for (const auto& e : events_) {
    auto sp = e.find(' ');
    if (sp == std::string::npos) continue;
    std::string_view rest = std::string_view(e).substr(sp + 1);
    if (rest.substr(0, kind.size()) == kind && (rest.size() == kind.size() || rest[kind.size()] == ' '))
      out.emplace_back(rest.size() > kind.size() ? rest.substr(kind.size() + 1) : std::string_view{});
  }
  return out;
}

bool EventLog::logged(std::string_view part) const {
  for (const auto& l : lines_)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace eng
