#pragma once
#include <functional>
#include <string>

namespace eng {

/// The platform's game network: leaderboards and achievements.
class GameNetwork {
 public:
  virtual ~GameNetwork() = default;
  /// Tries to sign in; `done` hears whether the player is signed in afterwards.
  virtual void login(std::function<void(bool loggedIn)> done) = 0;
  virtual void submitScore(const std::string& leaderboardId, long long value) = 0;
  virtual void submitAchievement(const std::string& achievementId, double percent) = 0;
  /// Opens the network's own leaderboard view.
  virtual void showLeaderboards() = 0;
};

}  // namespace eng
