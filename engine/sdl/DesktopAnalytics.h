#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/Analytics.h"

namespace eng {

class Clock;
class EventLog;

/// Analytics on the desktop: each event becomes an events line `analytics NAME [PARAM]` and one JSON
/// line {"event":NAME,"param":PARAM or null,"ms":clock millis} appended to "<dataDir>/analytics.log".
/// A write that fails is one console line; the event line is recorded regardless.
class DesktopAnalytics final : public Analytics {
 public:
  /// `log` and `clock` must outlive this object. `dataDir` is created when missing.
  DesktopAnalytics(EventLog& log, const Clock& clock, std::filesystem::path dataDir);
  void init(const std::string& applicationKey) override { key_ = applicationKey; }
  void logEvent(const std::string& name, const std::optional<std::string>& param = std::nullopt) override;

  const std::string& key() const { return key_; }
  const std::filesystem::path& logPath() const { return path_; }

 private:
  EventLog& log_;
  const Clock& clock_;
  std::filesystem::path dataDir_;
  std::filesystem::path path_;
  std::string key_;
};

}  // namespace eng
