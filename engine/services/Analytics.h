#pragma once
#include <optional>
#include <string>

namespace eng {

/// Records named events with an optional text parameter.
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void init(const std::string& applicationKey) = 0;
  virtual void logEvent(const std::string& name, const std::optional<std::string>& param = std::nullopt) = 0;
};

/// The push-notification service.
class Push {
 public:
  virtual ~Push() = default;
  virtual void init(const std::string& applicationId, const std::string& senderNumber) = 0;
  virtual void clearNotifications() = 0;
};

}  // namespace eng
