/*
 * Opens web addresses in a separate process and logs share requests instead of carrying them out.
 * openUrl() checks the address, records the event, forks, and adds the child's pid to `children_`,
 * which reap() shrinks as children exit. Reaping happens only in openUrl() and the destructor, so
 * an exited child can stay a zombie until one of them runs.
 */
#include "engine/sdl/DesktopSystem.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/EventLog.h"

namespace eng {

namespace {

void ensureDir(EventLog& log, const std::string& dir) {
  if (dir.empty()) return;
  // With an error_code, a filesystem failure is reported here instead of thrown out of the
  // constructor; a directory that already exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) log.log("cannot create directory " + dir + ": " + ec.message());
}

}  // namespace

DesktopSystem::DesktopSystem(EventLog& log, std::string dataDir, std::string tempDir,
                             std::string platformName)
    : log_(log),
      dataDir_(std::move(dataDir)),
      tempDir_(std::move(tempDir)),
      platformName_(std::move(platformName)) {
  ensureDir(log_, dataDir_);
  ensureDir(log_, tempDir_);
}

DesktopSystem::~DesktopSystem() {
  reap();
}

bool DesktopSystem::openUrl(const std::string& url) {
  reap();
  if (!isWebAddress(url)) {
    log_.log("not opening \"" + url + "\": not an http or https address");
    return false;
  }
  log_.event("open", url);
  if (!opensExternally_) return true;

  // Built before fork: between fork and exec the child may only make async-signal-safe calls,
  // since other threads (the HTTP worker) may hold the allocator's locks.
  std::string program = "xdg-open";
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = ::fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, STDIN_FILENO);
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
      // If the process runs with stdin closed, open() can return 0; closing that would undo the
      // redirection just made.
      if (null > STDERR_FILENO) ::close(null);
    }
    ::execvp(argv[0], argv);
    ::_exit(127);
  }
  if (pid < 0) {
    log_.log(std::string("cannot open ") + url + ": " + std::strerror(errno));
    return false;
  }
  // Success means only that the fork worked: when xdg-open cannot be run, the child exits with 127
  // and reap() ignores that status.
  children_.push_back(pid);
  return true;
}

void DesktopSystem::reap() {
  // Only our own children, by id: waiting on any child would steal other owners' exit statuses.
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](pid_t pid) {
                                   int status = 0;
                                   pid_t r = ::waitpid(pid, &status, WNOHANG);
                                   // A result of 0 means still running, so the pid stays; ECHILD
                                   // means nothing is left to wait for, so it goes.
                                   return r == pid || (r < 0 && errno == ECHILD);
                                 }),
                  children_.end());
}

void DesktopSystem::share(const ShareItems& items) {
  log_.log("cannot share \"" + items.text + "\": no share sheet on this platform");
}

}  // namespace eng
