/*
 * Signs the player in to the game network and forwards scores and achievements while the latest
 * login answer was positive. init() arms a zero-delay timer that feeds a Start event into
 * onLifecycle(), and Resume events later take the same path into signIn(). The answer sets
 * loggedIn_, which canReport() and checkPlayerName() read at the moment of each call.
 */
#include "game/services/GameNetworkSession.h"

#include "engine/services/GameNetwork.h"
#include "game/Game.h"
#include "game/store/Settings.h"

namespace nog {

GameNetworkSession::GameNetworkSession(Game& game) : game_(game) {}

GameNetworkSession::~GameNetworkSession() {
  // The timer's callback captures this, so it must not fire once the object is gone.
  game_.timers().cancel(startEvent_);
}

void GameNetworkSession::init() {
  // A second call would overwrite startEvent_ and leave the first timer out of the destructor's
  // reach.
  if (listening_) return;
  listening_ = true;
  // The start event comes once start-up has run to its end, as a platform delivers it.
  startEvent_ = game_.timers().after(0, [this] { onLifecycle(eng::Lifecycle::Start); });
}

bool GameNetworkSession::onLifecycle(eng::Lifecycle event) {
  if (event != eng::Lifecycle::Start && event != eng::Lifecycle::Resume) return false;
  if (listening_ && !game_.ANDROID) signIn();
  return true;
}

void GameNetworkSession::signIn() {
  std::weak_ptr<bool> alive = alive_;
  game_.services.network.login([this, alive](bool loggedIn) {
    if (alive.expired()) return;
    // A negative answer on resume also clears an earlier success, so reports stop from then on.
    loggedIn_ = loggedIn;
    game_.log().event("gamenetwork", loggedIn ? "signed-in" : "signed-out");
  });
}

std::string GameNetworkSession::identifier(std::string_view suffix) const {
  std::string id = game_.config.gameNetworkPrefix;
  // Prefixes "a.b" and "a.b." both turn suffix "x" into "a.b.x"; an empty prefix gives "x" without
  // a leading dot.
  if (!id.empty() && id.back() != '.') id += '.';
  id += suffix;
  return id;
}

bool GameNetworkSession::canReport(const char* what, const std::string& id) const {
  // Checked at the moment of the call: nothing is kept for a later sign-in.
  if (game_.ANDROID) return false;
  if (!loggedIn_) {
    game_.log().log(std::string("game network: not signed in, ") + what + " " + id + " dropped");
    return false;
  }
  return true;
}

void GameNetworkSession::setHighScore(const std::string& leaderboardId, long long score) {
  if (!canReport("score", leaderboardId)) return;
  game_.services.network.submitScore(leaderboardId, score);
  game_.log().event("score", leaderboardId + " " + std::to_string(score));
}

void GameNetworkSession::unlockAchievement(const std::string& achievementId, double) {
  if (!canReport("achievement", achievementId)) return;
  // Callers pass 100; whatever they pass, a medal is either earned or not.
  constexpr double kPercent = 100;
  game_.services.network.submitAchievement(achievementId, kPercent);
  game_.log().event("achievement", achievementId + " " + formatValue(kPercent));
}

void GameNetworkSession::checkPlayerName() {
  if (!loggedIn_) return;
  std::weak_ptr<bool> alive = alive_;
  game_.services.network.loadLocalPlayer([this, alive](std::optional<std::string> alias) {
    // An answer without an alias leaves the name kept earlier in place.
    if (alive.expired() || !alias) return;
    playerName_ = std::move(alias);
  });
}

}  // namespace nog
