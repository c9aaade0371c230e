/*
 * Answers system requests by storing them and logging an event; a refused address leaves only a
 * log line.
 */
#include "engine/fake/RecordingSystem.h"

#include <filesystem>

#include "engine/core/EventLog.h"

namespace eng {

RecordingSystem::RecordingSystem(EventLog& log) : log_(log) {
  // With an error code the lookup does not throw; on failure both directories are empty strings.
  std::error_code ec;
  documentsDir_ = temporaryDir_ = std::filesystem::temp_directory_path(ec).string();
}

bool RecordingSystem::openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    log_.log("not opening \"" + url + "\": not an http or https address");
    return false;
  }
  opened_.push_back(url);
  log_.event("open", url);
  return true;
}

void RecordingSystem::share(const ShareItems& items) {
  shares_.push_back(items);
  log_.event("share", items.imagePath + "|" + items.text + "|" + items.url);
}

}  // namespace eng
