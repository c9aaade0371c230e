/*
 * Answers game-network calls on a platform without one by logging them and sending nothing.
 */
#include "engine/sdl/DesktopGameNetwork.h"

#include "engine/core/EventLog.h"

namespace eng {

void DesktopGameNetwork::login(std::function<void(bool loggedIn)> done) {
  // Every resume signs in again; saying so once is enough.
  if (!toldOffline_) log_.log("game network: none on this platform, nobody is signed in");
  // Set before the callback runs, so a login() made from inside it does not log the line again.
  toldOffline_ = true;
  // Runs before login() returns, on the caller's stack; an empty callback is skipped.
  if (done) done(false);
}

void DesktopGameNetwork::submitScore(const std::string& leaderboardId, long long value) {
  log_.log("game network: none on this platform, score " + std::to_string(value) + " for " + leaderboardId +
           " dropped");
}

void DesktopGameNetwork::submitAchievement(const std::string& achievementId, double) {
  log_.log("game network: none on this platform, achievement " + achievementId + " dropped");
}

void DesktopGameNetwork::showLeaderboards() {
  log_.log("game network: none on this platform, no leaderboards");
}

}  // namespace eng
