#pragma once
#include <string>
#include <vector>

#include "engine/services/System.h"

namespace eng {

class EventLog;

/// A System that opens and shares nothing and records what it was asked. Opened addresses obey
/// the same rule as the real one (only isWebAddress; a refusal is one console line and no event).
/// Events: `open URL`, `share IMAGE|TEXT|URL`. `log` must outlive it.
class RecordingSystem final : public System {
 public:
  /// Both directories default to the system's temporary directory; set them before use.
  explicit RecordingSystem(EventLog& log);

  bool openUrl(const std::string& url) override;
  bool canShare() const override { return canShare_; }
  /// Recorded whether or not canShare() is true, so tests see a call that should not happen.
  void share(const ShareItems& items) override;
  std::string platformName() const override { return platformName_; }
  std::string documentsDir() const override { return documentsDir_; }
  std::string temporaryDir() const override { return temporaryDir_; }
  void hideStatusBar() override { statusBarHidden_ = true; }

  void setCanShare(bool can) { canShare_ = can; }
  void setPlatformName(std::string name) { platformName_ = std::move(name); }
  void setDocumentsDir(std::string dir) { documentsDir_ = std::move(dir); }
  void setTemporaryDir(std::string dir) { temporaryDir_ = std::move(dir); }

  /// The addresses that were opened (refused ones are not here).
  const std::vector<std::string>& opened() const { return opened_; }
  const std::vector<ShareItems>& shares() const { return shares_; }
  bool statusBarHidden() const { return statusBarHidden_; }

 private:
  EventLog& log_;
  bool canShare_ = false;
  std::string platformName_ = "Linux";
  std::string documentsDir_;
  std::string temporaryDir_;
  bool statusBarHidden_ = false;
  std::vector<std::string> opened_;
  std::vector<ShareItems> shares_;
};

}  // namespace eng
