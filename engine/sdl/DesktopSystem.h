#pragma once
#include <sys/types.h>
#include <string>
#include <vector>

#include "engine/services/System.h"

namespace eng {

class EventLog;

/// System services of the Linux desktop. Web addresses open in the user's browser through
/// `xdg-open`, started with fork and exec and an argument vector (never a shell), its output
/// sent to /dev/null; the call returns at once and the child is reaped on later calls.
/// With setOpensExternally(false) (tests, headless runs) the `open` event is still written but
/// nothing is started. There is no share sheet on the desktop.
/// `log` must outlive it.
class DesktopSystem final : public System {
 public:
  /// Creates `dataDir` and `tempDir` when they are missing (a failure is logged, not fatal).
  DesktopSystem(EventLog& log, std::string dataDir, std::string tempDir, std::string platformName = "Linux");
  ~DesktopSystem() override;
  DesktopSystem(const DesktopSystem&) = delete;
  DesktopSystem& operator=(const DesktopSystem&) = delete;

  /// Whether openUrl starts the browser (true at first).
  void setOpensExternally(bool on) { opensExternally_ = on; }
  bool openUrl(const std::string& url) override;
  bool canShare() const override { return false; }
  void share(const ShareItems& items) override;
  std::string platformName() const override { return platformName_; }
  std::string documentsDir() const override { return dataDir_; }
  std::string temporaryDir() const override { return tempDir_; }
  void hideStatusBar() override {}

 private:
  /// Collects children that have exited, without waiting for those still running.
  void reap();

  EventLog& log_;
  std::string dataDir_;
  std::string tempDir_;
  std::string platformName_;
  std::vector<pid_t> children_;
  bool opensExternally_ = true;
};

}  // namespace eng
