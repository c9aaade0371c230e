#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/GameNetwork.h"

namespace eng {

/// A game network for tests: sign-in answers as configured (signed in by default, at once unless
/// answers are held back), and every report is recorded instead of sent.
class RecordingGameNetwork final : public GameNetwork {
 public:
  struct Score {
    std::string id;
    long long value = 0;
    bool operator==(const Score&) const = default;
  };
  struct Achievement {
    std::string id;
    double percent = 0;
    bool operator==(const Achievement&) const = default;
  };

  void login(std::function<void(bool loggedIn)> done) override {
    ++logins_;
    if (holding_)
      pending_.push_back(std::move(done));
    else if (done)
      done(signsIn_);
  }
  void submitScore(const std::string& leaderboardId, long long value) override {
    scores_.push_back({leaderboardId, value});
  }
  void submitAchievement(const std::string& achievementId, double percent) override {
    achievements_.push_back({achievementId, percent});
  }
  void showLeaderboards() override { ++leaderboardViews_; }
  void loadLocalPlayer(std::function<void(std::optional<std::string> alias)> done) override {
    ++playerRequests_;
    if (done) done(signsIn_ ? alias_ : std::nullopt);
  }

  /// What later sign-ins answer.
  void setSignsIn(bool signsIn) { signsIn_ = signsIn; }
  /// The alias the player record carries (none by default).
  void setAlias(std::optional<std::string> alias) { alias_ = std::move(alias); }
  /// While held, sign-in answers wait for answerLogins().
  void holdAnswers(bool hold) { holding_ = hold; }
  /// Delivers the held sign-in answers with the current setSignsIn value.
  void answerLogins() {
    auto waiting = std::move(pending_);
    pending_.clear();
    for (auto& done : waiting)
      if (done) done(signsIn_);
  }

  int logins() const { return logins_; }
  int leaderboardViews() const { return leaderboardViews_; }
  int playerRequests() const { return playerRequests_; }
  const std::vector<Score>& scores() const { return scores_; }
  const std::vector<Achievement>& achievements() const { return achievements_; }
  void clearReports() { scores_.clear(), achievements_.clear(); }

 private:
  bool signsIn_ = true;
  bool holding_ = false;
  std::optional<std::string> alias_;
  std::vector<std::function<void(bool)>> pending_;
  int logins_ = 0, leaderboardViews_ = 0, playerRequests_ = 0;
  std::vector<Score> scores_;
  std::vector<Achievement> achievements_;
};

}  // namespace eng
