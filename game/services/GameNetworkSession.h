#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/Timers.h"
#include "engine/services/System.h"

namespace nog {

class Game;

/// The game network as the game sees it: sign-in at launch and on every return to the foreground,
/// the login state, and score and achievement reports by identifier suffix. Reports made while
/// nobody is signed in, or on Android, are dropped for good (never queued). Each report that is
/// sent is an events line `score ID VALUE` or `achievement ID PERCENT`.
class GameNetworkSession {
 public:
  explicit GameNetworkSession(Game& game);
  ~GameNetworkSession();
  GameNetworkSession(const GameNetworkSession&) = delete;
  GameNetworkSession& operator=(const GameNetworkSession&) = delete;

  /// Starts listening to the application's life cycle; the launch itself counts as its start
  /// event, delivered on the first frame after start-up. Called once, by start-up.
  void init();
  /// A life-cycle event: start and resume sign in afresh (not on Android, and not before init);
  /// returns true for those two, which it handles, and false for the rest, which pass through.
  bool onLifecycle(eng::Lifecycle event);
  /// The application came back to the foreground (on the desktop: the window restored).
  void onResume() { onLifecycle(eng::Lifecycle::Resume); }

  /// The answer of the latest sign-in; false until one has arrived.
  bool isLoggedIn() const { return loggedIn_; }

  /// "<prefix>.<suffix>" with the build's configured prefix (which may already end in the dot).
  std::string identifier(std::string_view suffix) const;

  /// Sends one score report to `leaderboardId` when signed in and not on Android.
  void setHighScore(const std::string& leaderboardId, long long score);
  /// Sends one achievement report, always at 100 percent whatever `percent` says, when signed in
  /// and not on Android.
  void unlockAchievement(const std::string& achievementId, double percent = 100);

  /// When signed in, asks for the local player's record and keeps its alias once it arrives.
  void checkPlayerName();
  /// The kept alias; nothing until checkPlayerName's answer carried one.
  const std::optional<std::string>& getPlayerName() const { return playerName_; }

 private:
  void signIn();
  bool canReport(const char* what, const std::string& id) const;

  Game& game_;
  bool listening_ = false;
  bool loggedIn_ = false;
  std::optional<std::string> playerName_;
  eng::TimerHandle startEvent_;
  /// Network answers may arrive after this object is gone; they check this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nog
