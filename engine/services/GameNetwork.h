#pragma once
#include <functional>
#include <optional>
#include <string>

namespace eng {

/// The platform's game network: leaderboards and achievements. Every call and every answer
/// arrives on the main thread.
class GameNetwork {
 public:
  virtual ~GameNetwork() = default;
  /// Starts (or restarts) the network and signs the local player in; `done` hears whether a player
  /// is signed in afterwards. It may run at once or later; it runs once per call.
  virtual void login(std::function<void(bool loggedIn)> done) = 0;
  /// One score report; sent without a completion callback, its outcome never reaches the game.
  virtual void submitScore(const std::string& leaderboardId, long long value) = 0;
  /// One achievement report with `percent` complete; the network's own completion banner stays
  /// off. Sent without a completion callback.
  virtual void submitAchievement(const std::string& achievementId, double percent) = 0;
  /// Opens the network's own leaderboard view for the game.
  virtual void showLeaderboards() = 0;
  /// Asks for the signed-in player's record; `done` hears the player's alias, or nothing when the
  /// answer carries none. A network without players answers nothing at once.
  virtual void loadLocalPlayer(std::function<void(std::optional<std::string> alias)> done) {
    if (done) done(std::nullopt);
  }
};

}  // namespace eng
