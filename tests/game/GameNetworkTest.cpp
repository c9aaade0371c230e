// The game network as the game uses it: sign-in on launch and resume, reports dropped while
// signed out or on Android, identifiers, the player's alias.
#include <gtest/gtest.h>

#include "TestGame.h"
#include "engine/sdl/DesktopGameNetwork.h"
#include "game/services/GameNetworkSession.h"

using nog::test::TestGame;
using nog::test::TestGameOptions;
using Score = eng::RecordingGameNetwork::Score;
using Achievement = eng::RecordingGameNetwork::Achievement;

namespace {

// The prefix is captured by value because the lambda outlives this call; a reference to the
// parameter would dangle by the time the game is configured.
TestGameOptions withPrefix(std::string prefix, std::string platform = "Linux") {
  return TestGameOptions{.platform = std::move(platform),
                         .configure = [prefix](nog::BuildOptions& b) { b.gameNetworkPrefix = prefix; }};
}

}  // namespace

TEST(GameNetwork, IdentifiersJoinPrefixAndSuffixWithOneDot) {
  // The configured prefix may end in a dot or not, and both must give the same identifier.
  for (const char* prefix : {"org.example.quiz", "org.example.quiz."}) {
    TestGame t(withPrefix(prefix));
    EXPECT_EQ(t.g().gnmanager->identifier("besttime30mirror"), "org.example.quiz.besttime30mirror") << prefix;
  }
}

TEST(GameNetwork, SignsInOnceStartUpHasRunAndReportsOnlyWhileSignedIn) {
  TestGame t(withPrefix("p"));
  nog::GameNetworkSession& gn = *t.g().gnmanager;
  // Set before the first frame, since that frame logs in. The answer then waits for
  // answerLogins(), which opens the gap in which reports are dropped.
  t.network.holdAnswers(true);
  EXPECT_EQ(t.network.logins(), 0);  // the start event comes after start-up
  t.frame();
  EXPECT_EQ(t.network.logins(), 1);

  // Before the answer: dropped, and never sent later.
  gn.setHighScore("p.besttime30", 99);
  gn.unlockAchievement("p.ranks", 100);
  EXPECT_FALSE(gn.isLoggedIn());
  t.network.answerLogins();
  ASSERT_TRUE(gn.isLoggedIn());
  EXPECT_TRUE(t.network.scores().empty());
  EXPECT_TRUE(t.network.achievements().empty());

  gn.setHighScore("p.besttime30", 97);
  gn.unlockAchievement("p.rankb", 50);  // a medal is all or nothing
  // Only what was sent after the answer is here: the 99 from before it is missing, not merely
  // late.
  EXPECT_EQ(t.network.scores(), (std::vector<Score>{{"p.besttime30", 97}}));
  EXPECT_EQ(t.network.achievements(), (std::vector<Achievement>{{"p.rankb", 100}}));
  EXPECT_EQ(t.events("score"), (std::vector<std::string>{"p.besttime30 97"}));
  EXPECT_EQ(t.events("achievement"), (std::vector<std::string>{"p.rankb 100"}));
}

TEST(GameNetwork, EveryResumeSignsInAfresh) {
  TestGame t(withPrefix("p"));
  nog::GameNetworkSession& gn = *t.g().gnmanager;
  t.frame();
  ASSERT_TRUE(gn.isLoggedIn());

  EXPECT_FALSE(gn.onLifecycle(eng::Lifecycle::Suspend));  // passes through, no sign-in
  EXPECT_EQ(t.network.logins(), 1);

  // The next login is refused, which must also end the earlier signed-in state. If that state
  // survived the resume, the score of 90 would be sent.
  t.network.setSignsIn(false);
  gn.onResume();
  EXPECT_EQ(t.network.logins(), 2);
  EXPECT_FALSE(gn.isLoggedIn());
  gn.setHighScore("p.besttime30", 90);
  EXPECT_TRUE(t.network.scores().empty());

  t.network.setSignsIn(true);
  // The return value tells the two events apart: true for Resume, which signs in, and false for
  // Suspend.
  EXPECT_TRUE(gn.onLifecycle(eng::Lifecycle::Resume));
  EXPECT_TRUE(gn.isLoggedIn());
  EXPECT_TRUE(t.network.scores().empty());  // nothing was kept from the signed-out time
}

TEST(GameNetwork, AndroidNeverSignsInNorSends) {
  TestGame t(withPrefix("p", "Android"));
  nog::GameNetworkSession& gn = *t.g().gnmanager;
  t.frames(3);
  // Neither start-up nor an explicit resume may log in on Android. The session therefore stays
  // signed out, and both kinds of report are dropped.
  gn.onResume();
  EXPECT_EQ(t.network.logins(), 0);
  EXPECT_FALSE(gn.isLoggedIn());
  gn.setHighScore("p.besttime30", 90);
  gn.unlockAchievement("p.rankf", 100);
  EXPECT_TRUE(t.network.scores().empty());
  EXPECT_TRUE(t.network.achievements().empty());
  EXPECT_TRUE(t.events("score").empty());
}

TEST(GameNetwork, PlayerNameOnlyFromASignedInAnswer) {
  TestGame t;
  nog::GameNetworkSession& gn = *t.g().gnmanager;
  t.network.setAlias("Pumpkin");
  t.network.holdAnswers(true);
  t.frame();
  gn.checkPlayerName();  // not signed in yet: not even asked
  EXPECT_EQ(t.network.playerRequests(), 0);
  EXPECT_FALSE(gn.getPlayerName());
  t.network.answerLogins();
  // The first call was dropped and not kept for later, so the name has to be asked for again once
  // signed in.
  gn.checkPlayerName();
  EXPECT_EQ(gn.getPlayerName(), "Pumpkin");
}

TEST(GameNetwork, DesktopNetworkNeverSignsIn) {
  // No game is needed here: the log takes the clock and the network takes the log, so they are
  // built in that order.
  eng::VirtualClock clock(0);
  eng::EventLog log(clock);
  log.setQuiet(true);
  eng::DesktopGameNetwork network(log);
  // Being optional, it tells no answer from an answer of false. The check follows login()
  // directly, so the callback has to run before that call returns.
  std::optional<bool> answer;
  network.login([&](bool in) { answer = in; });
  EXPECT_EQ(answer, false);
  network.submitScore("x", 1);  // dropped, without failing
  // Neither the login nor the dropped score may leave an entry in the log.
  EXPECT_TRUE(log.events().empty());
}
