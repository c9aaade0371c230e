#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"

namespace eng {

/// One logged analytics event.
struct AnalyticsEvent {
  std::string name;
  std::optional<std::string> param;
  bool operator==(const AnalyticsEvent&) const = default;
};

/// Analytics that only remembers what it was told, for tests.
class RecordingAnalytics final : public Analytics {
 public:
  void init(const std::string& applicationKey) override { key_ = applicationKey; }
  void logEvent(const std::string& name, const std::optional<std::string>& param = std::nullopt) override {
    events_.push_back({name, param});
  }

  /// The key of the last init(); empty before.
  const std::string& key() const { return key_; }
  const std::vector<AnalyticsEvent>& events() const { return events_; }

 private:
  std::string key_;
  std::vector<AnalyticsEvent> events_;
};

}  // namespace eng
