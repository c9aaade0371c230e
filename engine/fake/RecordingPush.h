#pragma once
#include <string>

#include "engine/services/Analytics.h"

namespace eng {

/// Push notifications that only remember what they were told, for tests.
class RecordingPush final : public Push {
 public:
  void init(const std::string& applicationId, const std::string& senderNumber,
            OnNotification onNotification) override {
    applicationId_ = applicationId;
    senderNumber_ = senderNumber;
    onNotification_ = std::move(onNotification);
    ++inits_;
  }
  /// Delivers a notification as the platform would.
  void deliver(const std::string& notification) {
    if (onNotification_) onNotification_(notification);
  }
  void clearNotifications() override { ++clears_; }

  const std::string& applicationId() const { return applicationId_; }
  const std::string& senderNumber() const { return senderNumber_; }
  int initCount() const { return inits_; }
  int clearCount() const { return clears_; }

 private:
  std::string applicationId_;
  std::string senderNumber_;
  int inits_ = 0;
  int clears_ = 0;
  OnNotification onNotification_;
};

}  // namespace eng
