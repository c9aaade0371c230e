#pragma once
#include <functional>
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
  /// Receives each notification that arrives (its text).
  using OnNotification = std::function<void(const std::string& notification)>;
  virtual void init(const std::string& applicationId, const std::string& senderNumber,
                    OnNotification onNotification) = 0;
  virtual void clearNotifications() = 0;
};

}  // namespace eng
