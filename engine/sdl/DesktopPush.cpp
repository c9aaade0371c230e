/*
 * Stands in for push notifications by storing what init() receives, each call replacing the
 * previous values, and writing an event for each request.
 */
#include "engine/sdl/DesktopPush.h"

#include "engine/core/EventLog.h"

namespace eng {

void DesktopPush::init(const std::string& applicationId, const std::string& senderNumber,
                       OnNotification onNotification) {
  onNotification_ = std::move(onNotification);
  applicationId_ = applicationId;
  senderNumber_ = senderNumber;
  log_.event("push", "init " + applicationId + " " + senderNumber);
}

void DesktopPush::clearNotifications() {
  log_.event("push", "clear");
}

}  // namespace eng
