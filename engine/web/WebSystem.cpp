/*
 * Opens web addresses in a new tab, answers questions about folders and the platform from strings
 * given at construction, and turns sharing into a log line.
 */
#include "engine/web/WebSystem.h"

#include <emscripten.h>

#include <filesystem>

#include "engine/core/EventLog.h"

// noopener: the new tab gets no handle on the game's page.
// clang-format off
EM_JS(void, nogOpenTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
// clang-format on

namespace eng {

WebSystem::WebSystem(EventLog& log, std::string dataDir, std::string tempDir, std::string platformName)
    : log_(log),
      dataDir_(std::move(dataDir)),
      tempDir_(std::move(tempDir)),
      platformName_(std::move(platformName)) {
  std::error_code ec;
  // With the error code given, a folder that cannot be made raises no exception, and construction
  // goes on.
  std::filesystem::create_directories(tempDir_, ec);
}

bool WebSystem::openUrl(const std::string& url) {
  // Other schemes stop here, before the page is asked for a tab.
  if (!isWebAddress(url)) {
    log_.log("not opening \"" + url + "\": not an http or https address");
    return false;
  }
  log_.event("open", url);
  nogOpenTab(url.c_str());
  return true;
}

void WebSystem::share(const ShareItems& items) {
  log_.log("cannot share \"" + items.text + "\": no share sheet on this platform");
}

}  // namespace eng
