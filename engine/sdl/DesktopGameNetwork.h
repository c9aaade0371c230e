#pragma once
#include "engine/services/GameNetwork.h"

namespace eng {

class EventLog;

/// The game network of the desktop, where there is none: nobody ever signs in, so callers that
/// check the login state send nothing. A report that reaches it anyway is one console line and is
/// dropped. `log` must outlive it.
class DesktopGameNetwork final : public GameNetwork {
 public:
  explicit DesktopGameNetwork(EventLog& log) : log_(log) {}

  /// Answers false at once.
  void login(std::function<void(bool loggedIn)> done) override;
  void submitScore(const std::string& leaderboardId, long long value) override;
  void submitAchievement(const std::string& achievementId, double percent) override;
  /// Nothing to show; one console line.
  void showLeaderboards() override;

 private:
  EventLog& log_;
  bool toldOffline_ = false;
};

}  // namespace eng
