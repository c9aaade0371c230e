// The report card: the medal of a run time, the stored medal and best times, what is shown, what
// the game network hears, the starburst and the two buttons.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

#include "TestGame.h"
#include "game/run/Medals.h"
#include "game/run/QuestionSequence.h"
#include "game/run/Run.h"
#include "game/screens/MoreGames.h"
#include "game/shell/Hud.h"
#include "game/store/SettingKeys.h"
#include "game/store/Settings.h"

using nog::test::TestGame;
using nog::test::TestGameOptions;
using Score = eng::RecordingGameNetwork::Score;
using Achievement = eng::RecordingGameNetwork::Achievement;

namespace {

// These tests put a finished run into the game and read back what the report card did: settings,
// texts and images in the scene, and the scores and achievements recorded by the fake game
// network. Most go through finishRun, which sets the clock directly instead of playing thirty
// questions; the later ones reach the result scenes by starting runs, opening scenes or tapping.
// Best times must be saved before the card is entered, because entering it does the grading,
// storing and reporting. Each test or table row builds its own TestGame, so the checks can expect
// exact contents. The prefix set here begins the ids the network receives, as in "t.besttime30".
TestGameOptions prefixed() {
  return TestGameOptions{.configure = [](nog::BuildOptions& b) { b.gameNetworkPrefix = "t"; }};
}

/// A finished run of `seconds`, then the report card, built and settled.
void finishRun(TestGame& t, int seconds, bool mirror, int bestTime = 0, int bestMirror = 0) {
  nog::Game& g = t.g();
  // A best of 0 leaves the key unset, so the card meets a player with no earlier time rather than
  // one with a time of 0.
  if (bestTime) g.settings->saveVar(nog::keys::BestTime, bestTime);
  if (bestMirror) g.settings->saveVar(nog::keys::BestTimeMirror, bestMirror);
  t.settleScene();
  g.wantsMirrorMode = mirror;
  g.doMirrorMode();  // as the last question left the Stage
  g.hud->restartHelpWiggle();
  g.run->resetData();
  g.run->setKeepsRecords(true);  // as for a run begun at Question 1
  g.run->updateTime(seconds);
  // A fatal failure here returns from finishRun only: the scene is not settled, and the calling
  // test still goes on to its own checks.
  ASSERT_TRUE(g.gotoScene("gamecomplete"));
  t.settleScene();
}

// Gives nullopt for a missing or non-numeric value, so a test can tell "nothing stored" from a
// stored 0.
std::optional<double> stored(TestGame& t, const char* key) {
  nog::Value v = t.g().settings->loadVar(key);
  if (!v.isNumber()) return std::nullopt;
  return v.number();
}

/// The medal keys that hold 1, as their letters.
std::string storedMedals(TestGame& t) {
  std::string letters;
  // An unset key compares unequal to 1 and adds nothing. Letters come in the order of the medals
  // table, so comparing with a single letter also proves that no other medal was stored.
  for (const auto& m : nog::medalmanager::medals)
    if (stored(t, m.key) == 1) letters += m.letter;
  return letters;
}

struct RunCase {
  int seconds;
  bool mirror;
  int bestTime, bestMirror;  // stored before the run; 0: none
  char medal;
  const char* title;
  int bestAfter, bestMirrorAfter;  // 0: none
  std::vector<Score> scores;
};

}  // namespace

// Keys are found whatever their case. RankF is a known key with limit 0, while RankQ is unknown
// and gives nullopt. The 3600 of Z is where that medal begins, not where it ends, so 100000 still
// earns it.
TEST(MedalManager, LimitsByKeyAndTimeMedalsInclusive) {
  EXPECT_EQ(nog::medalmanager::getMedalTime("RankS"), 108);
  EXPECT_EQ(nog::medalmanager::getMedalTime("RANKZ"), 3600);
  EXPECT_EQ(nog::medalmanager::getMedalTime("RankF"), 0);
  EXPECT_EQ(nog::medalmanager::getMedalTime("RankQ"), std::nullopt);
  EXPECT_EQ(nog::medalmanager::timeMedal(0), 'S');
  EXPECT_EQ(nog::medalmanager::timeMedal(100000), 'Z');
}

TEST(ReportCard, GradesStoresShowsAndReportsEachRun) {
  // The first rows sit on both sides of each limit: 108 is still S and 109 already A, and 3599 is
  // D while 3600 is Z. Later rows store earlier bests: 131 over 100 earns B, but keeps 100 and
  // sends no score. A mirror run of 135 over 100 and 140 beats only the mirror time, so only that
  // leaderboard hears of it.
  const std::vector<RunCase> cases = {
      {108, false, 0, 0, 'S', "Redonkulous!", 108, 0, {{"t.besttime30", 108}}},
      {109, false, 0, 0, 'A', "Congratulations!", 109, 0, {{"t.besttime30", 109}}},
      {130, false, 0, 0, 'A', "Congratulations!", 130, 0, {{"t.besttime30", 130}}},
      {131, false, 0, 0, 'B', "Congratulations!", 131, 0, {{"t.besttime30", 131}}},
      {150, false, 0, 0, 'B', "Congratulations!", 150, 0, {{"t.besttime30", 150}}},
      {151, false, 0, 0, 'C', "Congratulations!", 151, 0, {{"t.besttime30", 151}}},
      {170, false, 0, 0, 'C', "Congratulations!", 170, 0, {{"t.besttime30", 170}}},
      {171, false, 0, 0, 'D', "Congratulations!", 171, 0, {{"t.besttime30", 171}}},
      {3599, false, 0, 0, 'D', "Congratulations!", 3599, 0, {{"t.besttime30", 3599}}},
      {3600, false, 0, 0, 'Z', "Errr...yay?", 3600, 0, {{"t.besttime30", 3600}}},
      // A tie is no new best; a slower run keeps the best.
      {140, false, 140, 0, 'B', "Congratulations!", 140, 0, {}},
      {131, false, 100, 0, 'B', "Congratulations!", 100, 0, {}},
      // Mirror runs: both leaderboards, each only when beaten or unset; M only.
      {120,
       true,
       140,
       0,
       'M',
       "Congratulations!",
       120,
       120,
       {{"t.besttime30", 120}, {"t.besttime30mirror", 120}}},
      {135, true, 100, 140, 'M', "Congratulations!", 100, 135, {{"t.besttime30mirror", 135}}},
      {150, true, 100, 150, 'M', "Congratulations!", 100, 150, {}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s" << (c.mirror ? " mirror" : "") << " over best "
                                    << c.bestTime << "/" << c.bestMirror);
    TestGame t(prefixed());
    finishRun(t, c.seconds, c.mirror, c.bestTime, c.bestMirror);

    EXPECT_EQ(storedMedals(t), std::string(1, c.medal));
    EXPECT_EQ(stored(t, nog::keys::BestTime), c.bestAfter);
    // A 0 in the row becomes nullopt, since after a normal run the mirror key must be absent. The
    // normal best is compared as it stands, because every row ends with one.
    EXPECT_EQ(stored(t, nog::keys::BestTimeMirror),
              c.bestMirrorAfter ? std::optional<double>(c.bestMirrorAfter) : std::nullopt);
    EXPECT_TRUE(t.findImage(std::string("Certificate") + c.medal + ".png"));
    EXPECT_TRUE(t.findText(c.title));
    EXPECT_TRUE(t.findText(" Time: " + std::to_string(c.seconds) + " seconds"));
    // The order counts too: when a mirror run beats both times, the normal leaderboard is told
    // first.
    EXPECT_EQ(t.network.scores(), c.scores);
    const std::string rank = std::string("t.rank") + static_cast<char>(std::tolower(c.medal));
    // The achievement does not depend on a new best: 131 over 100 sends no score but still reports
    // "t.rankb".
    EXPECT_EQ(t.network.achievements(), (std::vector<Achievement>{{rank, 100}}));
  }
}

TEST(ReportCard, MedalLinesCarryTheCurrentLimits) {
  // One time from inside each medal's range. The lines for A to D name the limit of the next
  // better medal, so 140, a B, is told 130; changing a limit means changing these texts as well.
  const std::vector<std::pair<int, std::array<const char*, 3>>> cases = {
      {90, {"Wicked job! I didn't think", "anyone would beat my time, but", "you did! Now try mirror mode!"}},
      {120, {"A is for Awesome!", "Now try to beat the developer", "time of 108 seconds!"}},
      {140,
       {" Pretty good, but nothing special.", " Get an A with 130 seconds or",
        " less and then you'll be awesome!"}},
      {160, {"You're a smart as a monkey.", "Prove your intelligence with a B!", "(150 seconds or less)"}},
      {500,
       {"Errr, You just barely passed....", "Try going for a Rank C with a", "time of 170 seconds or less!"}},
      {4000,
       {"I hope you got Z on purpose.", "Otherwise, you've got some", "*serious* improvements to make!"}},
  };
  for (const auto& [seconds, lines] : cases) {
    TestGame t;
    finishRun(t, seconds, false);
    for (const char* line : lines) EXPECT_TRUE(t.findText(line)) << seconds << " s: \"" << line << "\"";
  }
  // By time alone 200 would be a D, being over 170; the mirror lines must appear instead.
  TestGame mirror;
  finishRun(mirror, 200, true);
  for (const char* line :
       {" Incredible! Go find some people", " and tell them how much ", " smarter you are than them! "})
    EXPECT_TRUE(mirror.findText(line)) << "\"" << line << "\"";
}

TEST(ReportCard, SignedOutRunStoresEverythingAndSendsNothing) {
  TestGame t(prefixed());
  // The prefix is set as in the grading test, where runs do report, so the empty lists below come
  // from being signed out.
  t.network.setSignsIn(false);
  finishRun(t, 100, false);
  EXPECT_EQ(storedMedals(t), "S");
  EXPECT_EQ(stored(t, nog::keys::BestTime), 100);
  EXPECT_TRUE(t.network.scores().empty());
  EXPECT_TRUE(t.network.achievements().empty());
}

TEST(ReportCard, MirrorRunEndsOnAnUprightStage) {
  TestGame t;
  t.addStandInScene("Question1");
  t.startRun(1, true);
  // Without a flipped Stage to begin with, the upright checks below would prove nothing.
  ASSERT_EQ(t.g().stage().xScale, -1);
  // Done by hand because gotoScene is called directly; leaving Question 30 through the question
  // sequence stops the clock and hides the time itself.
  t.g().run->stopMainTimer();
  t.g().hud->hideHUD();
  t.g().gotoScene("gamecomplete");
  t.settleScene();
  EXPECT_EQ(t.g().stage().xScale, 1);
  EXPECT_EQ(t.g().stage().x, 0);
  auto scene = t.rt.scenes.currentGroup().lock();
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->children().back(), t.g().HUD);
}

TEST(ReportCard, StarburstTurnsOnBeneathMoreGamesUntilMenu) {
  TestGame t;
  finishRun(t, 100, false);
  auto burst = t.findImage("starburst.png");
  ASSERT_TRUE(burst);
  const double start = burst->rotation;  // a little way into the first turn already
  t.advance(5000);
  // At 360 degrees in 20 s the burst turns 18 degrees a second, so 5 s make 90. The tolerance of 2
  // degrees is about a ninth of a second.
  EXPECT_NEAR(burst->rotation - start, 90, 2);
  t.advance(16000);  // a turn takes 20 s; the next began again at 0
  // 21 s have now passed, which is 378 degrees; less the full turn, 18 remain.
  EXPECT_NEAR(burst->rotation - start, 18, 2);

  ASSERT_TRUE(t.tapText("More Games"));
  ASSERT_TRUE(nog::MoreGames::isOpen(t.g()));
  auto close = t.findImage("CloseButtonMoreGames.png");
  ASSERT_TRUE(close);
  t.tap(close->contentBounds().centerX(), close->contentBounds().centerY());
  t.frame();
  EXPECT_FALSE(nog::MoreGames::isOpen(t.g()));
  EXPECT_EQ(t.rt.scenes.current(), "gamecomplete");
  double before = burst->rotation;
  t.advance(1000);
  // A plain comparison is enough, as the turn is only a little over a second old and cannot pass
  // 360 within one more.
  EXPECT_GT(burst->rotation, before);

  ASSERT_TRUE(t.tapText("Menu"));
  EXPECT_EQ(t.rt.scenes.current(), "menu");
  // Read after the tap, so that any turning during the scene change would show as a difference.
  before = burst->rotation;
  t.frames(2);  // the change runs 50 ms; the turn has stopped already
  EXPECT_EQ(burst->rotation, before);
}

// Runs begun part-way (--run-from) and result scenes opened straight away (--scene) are for
// development: the results show, and nothing is stored or reported.
TEST(ReportCard, ShortcutRunsShowTheirResultsAndKeepNoRecord) {
  struct Case {
    const char* name;
    std::function<void(TestGame&)> reach;
    const char* shown;  // a text of the scene it ends on
  };
  // None of these routes calls setKeepsRecords(true) itself, as finishRun does.
  const std::vector<Case> cases = {
      {"run from Question 30",
       [](TestGame& t) {
         // Moving on from Question 30 opens the report card. Hardly any time has been counted, so
         // the title is that of an S; the mirror run below gets the title of an M however fast it
         // was.
         t.startRun(30);
         t.g().questionmanager->gotoNextQuestion();
       },
       "Redonkulous!"},
      {"mirror run from Question 30",
       [](TestGame& t) {
         t.startRun(30, true);
         t.g().questionmanager->gotoNextQuestion();
       },
       "Congratulations!"},
      {"report card opened at start",
       [](TestGame& t) {
         t.settleScene();
         t.g().gotoScene("gamecomplete");
       },
       "Redonkulous!"},
      {"failed run from Question 5",
       [](TestGame& t) {
         t.startRun(5);
         t.g().run->loseLife(5);
         t.frame();
         t.tapText("No");
       },
       "YOU FAIL!"},
      {"game over opened at start",
       [](TestGame& t) {
         t.settleScene();
         t.g().gotoScene("gameover");
       },
       "YOU FAIL!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame t(prefixed());
    c.reach(t);
    t.settleScene();
    EXPECT_TRUE(t.findText(c.shown));
    EXPECT_TRUE(t.findImage("starburst.png") || t.findImage("CertificateF.png"));
    // Stricter than storedMedals, which would overlook a key holding 0: here no medal key may hold
    // a number.
    for (const auto& m : nog::medalmanager::medals) EXPECT_EQ(stored(t, m.key), std::nullopt) << m.key;
    EXPECT_EQ(stored(t, nog::keys::BestTime), std::nullopt);
    EXPECT_EQ(stored(t, nog::keys::BestTimeMirror), std::nullopt);
    EXPECT_TRUE(t.network.scores().empty());
    EXPECT_TRUE(t.network.achievements().empty());
  }
}
