#include "engine/sdl/DesktopAnalytics.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/EventLog.h"
#include "engine/core/JsonQuoted.h"

namespace eng {

DesktopAnalytics::DesktopAnalytics(EventLog& log, const Clock& clock, std::filesystem::path dataDir)
    : log_(log), clock_(clock), dataDir_(std::move(dataDir)), path_(dataDir_ / "analytics.log") {}

void DesktopAnalytics::logEvent(const std::string& name, const std::optional<std::string>& param) {
  log_.event("analytics", param ? name + " " + *param : name);

  std::string line = "{\"event\":" + jsonQuoted(name) +
                     ",\"param\":" + (param ? jsonQuoted(*param) : "null") +
                     ",\"ms\":" + std::to_string(static_cast<long long>(std::floor(clock_.millis()))) + "}\n";
  // Opened per event: events are rare, and the directory may appear or become writable later.
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  std::FILE* f = std::fopen(path_.c_str(), "a");
  int err = f ? 0 : errno;
  if (f && std::fwrite(line.data(), 1, line.size(), f) != line.size()) err = errno ? errno : EIO;
  // Buffered data reaches the file only at fclose, so its failure is a failed write too.
  if (f && std::fclose(f) != 0 && err == 0) err = errno ? errno : EIO;
  if (err != 0) log_.log("analytics: cannot write " + path_.string() + ": " + std::strerror(err));
}

}  // namespace eng
