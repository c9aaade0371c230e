#pragma once
#include <string>

#include "engine/services/System.h"

namespace eng {

class EventLog;

/// The browser's system services: an address opens in a new tab (the game's page stays); there
/// is no share sheet here yet.
class WebSystem final : public System {
 public:
  WebSystem(EventLog& log, std::string dataDir, std::string tempDir, std::string platformName);

  bool openUrl(const std::string& url) override;
  bool canShare() const override { return false; }
  void share(const ShareItems& items) override;
  std::string platformName() const override { return platformName_; }
  std::string documentsDir() const override { return dataDir_; }
  std::string temporaryDir() const override { return tempDir_; }
  void hideStatusBar() override {}

 private:
  EventLog& log_;
  std::string dataDir_, tempDir_, platformName_;
};

}  // namespace eng
