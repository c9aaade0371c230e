#pragma once
#include <string>

#include "engine/services/Analytics.h"

namespace eng {

class EventLog;

/// The desktop has no push-notification service: this accepts the application id and sender
/// number, clears nothing, and records each call as an events line
/// (`push init ID SENDER`, `push clear`).
class DesktopPush final : public Push {
 public:
  explicit DesktopPush(EventLog& log) : log_(log) {}
  /// The desktop has no push service: the callback is kept but never called.
  void init(const std::string& applicationId, const std::string& senderNumber,
            OnNotification onNotification) override;
  void clearNotifications() override;

  /// What the last init() was given; empty before.
  const std::string& applicationId() const { return applicationId_; }
  const std::string& senderNumber() const { return senderNumber_; }

 private:
  EventLog& log_;
  std::string applicationId_;
  std::string senderNumber_;
  OnNotification onNotification_;
};

}  // namespace eng
