// The game-over scene: the mirror undo once per visit, the F medal, the three ways on.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestGame.h"
#include "game/run/Run.h"
#include "game/shell/Hud.h"
#include "game/store/SettingKeys.h"
#include "game/store/Settings.h"

using nog::test::TestGame;
using nog::test::TestGameOptions;
using Achievement = eng::RecordingGameNetwork::Achievement;

namespace {

/// Runs out of lives on a stand-in Question1 and declines the second chance.
void failRun(TestGame& t, bool mirror) {
  t.addStandInScene("Question1");
  t.beginRun(mirror);
  // Five is the whole stock of a new run, so this one call empties it. The second-chance question
  // is on screen a frame later.
  t.g().run->loseLife(5);
  t.frame();
  // A failed ASSERT only leaves this helper and the calling test runs on, so later failures in a
  // test may merely follow from this one.
  ASSERT_TRUE(t.tapText("No"));
  t.settleScene();
  ASSERT_EQ(t.rt.scenes.current(), "gameover");
}

/// An answer sheet that only leads back, as the real one does, without flipping anything.
void addAnswerSheet(TestGame& t) {
  // The builder runs on each visit to the scene and captures t by reference, so t has to outlive
  // its scenes.
  t.rt.scenes.add("answersscreen", [&t] {
    auto group = t.rt.display.newGroup();
    auto back = t.rt.display.newRect(440, 40, 60, 60);
    back->name = "answers back";
    // goingToAnswersFrom is read at the press, not when the sheet is built, so the way back is
    // whatever the last scene stored there.
    back->setTouchListener([&t](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::Press)
        t.g().gotoScene(t.g().goingToAnswersFrom, eng::SceneEffect::SlideFromLeft);
    });
    group->insert(back);
    group->insert(t.g().HUD);
    return group;
  });
}

// Counts writes in the log instead of reading the stored value, because a second write of the same
// 1 would not show in the setting itself.
size_t rankFWrites(const TestGame& t) {
  auto s = t.events("setting");
  return std::count(s.begin(), s.end(), "RANKF 1");
}

// Keeps the order and any repeats, so comparing the whole list also catches an event sent twice or
// one that should not be there.
std::vector<std::string> analyticsNames(const TestGame& t) {
  std::vector<std::string> names;
  for (const auto& e : t.analytics.events()) names.push_back(e.name);
  return names;
}

}  // namespace

TEST(GameOver, FailedNormalRunLeavesTheStageAndRecordsF) {
  // The prefix becomes the first part of the achievement id: "t" gives the "t.rankf" expected
  // below.
  TestGame t(TestGameOptions{.configure = [](nog::BuildOptions& b) { b.gameNetworkPrefix = "t"; }});
  failRun(t, false);
  nog::Game& g = t.g();
  EXPECT_EQ(g.stage().xScale, 1);
  EXPECT_EQ(g.stage().x, 0);
  // The guard is set after a normal run too, although there was no mirror to undo and the stage
  // stays at scale 1 and x 0.
  EXPECT_TRUE(g.alreadyFlippedGameOver);
  EXPECT_EQ(g.goingToAnswersFrom, "gameover");
  EXPECT_TRUE(t.system.statusBarHidden());
  EXPECT_EQ(g.settings->loadNumber(nog::keys::RankF, 0), 1);
  EXPECT_EQ(t.network.achievements(), (std::vector<Achievement>{{"t.rankf", 100}}));
  for (const char* text :
       {"YOU FAIL!", "Pro tip: Try not to do that again!", "Try Again", "Menu", "See Answers"})
    EXPECT_TRUE(t.findText(text)) << text;
  EXPECT_TRUE(t.findImage("CertificateF.png"));
  auto scene = t.rt.scenes.currentGroup().lock();
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->children().back(), g.HUD);
}

TEST(GameOver, MirrorUndoHappensOncePerVisitAnswerSheetIncluded) {
  TestGame t;
  addAnswerSheet(t);
  failRun(t, true);
  nog::Game& g = t.g();
  EXPECT_EQ(g.stage().xScale, 1);
  EXPECT_EQ(g.stage().x, 0);
  ASSERT_EQ(rankFWrites(t), 1u);

  ASSERT_TRUE(t.tapText("See Answers"));
  t.settleScene();
  ASSERT_EQ(t.rt.scenes.current(), "answersscreen");
  t.tap(440, 40);
  t.settleScene();
  ASSERT_EQ(t.rt.scenes.current(), "gameover");

  // A mirrored stage stands at x = WIDTH, and the undo brings it to 0. The return from the answer
  // sheet builds the scene again, and a second undo would shift the stage by another WIDTH.
  EXPECT_EQ(g.stage().xScale, 1);
  EXPECT_EQ(g.stage().x, 0);  // not -WIDTH
  EXPECT_EQ(rankFWrites(t), 1u);
  EXPECT_EQ(t.network.achievements().size(), 2u);  // asked again on the rebuild
  EXPECT_EQ(analyticsNames(t), std::vector<std::string>{"GameOver_AnswersLook"});
}

TEST(GameOver, RankFIsStoredOnlyByTheFirstFailure) {
  TestGame first;
  failRun(first, false);
  EXPECT_EQ(rankFWrites(first), 1u);
  // Opening the first game's data directory lets the second start with RankF already stored. Its
  // write count is 0 while the loaded value is still 1.
  TestGame second(TestGameOptions{.dataDir = first.dir.path / "data"});
  failRun(second, false);
  EXPECT_EQ(rankFWrites(second), 0u);
  EXPECT_EQ(second.g().settings->loadNumber(nog::keys::RankF, 0), 1);
  // The achievement does not depend on the stored rank: it is reported on this failure as well.
  EXPECT_EQ(second.network.achievements().size(), 1u);
}

TEST(GameOver, TryAgainRetriesInTheSameMode) {
  for (bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "mirror" : "normal");
    TestGame t;
    failRun(t, mirror);
    nog::Game& g = t.g();
    auto label = t.findText("Try Again");
    ASSERT_TRUE(label);
    // The position is taken once, so that press and release fall on the same point even if the
    // label changes in the frame between them.
    const double x = label->contentBounds().centerX(), y = label->contentBounds().centerY();
    t.press(x, y);
    t.frame();
    t.release(x, y);
    // As the run starts, before its clock's first tick.
    EXPECT_EQ(g.run->getTime(), 0);
    EXPECT_EQ(g.hud->timeText().text(), "0");
    t.settleScene();
    EXPECT_EQ(t.rt.scenes.current(), "Question1");
    EXPECT_EQ(g.wantsMirrorMode, mirror);
    // With scale -1 and the origin at WIDTH, a canvas x is drawn at WIDTH - x, so the picture is
    // flipped but stays on the screen.
    EXPECT_EQ(g.stage().xScale, mirror ? -1 : 1);
    EXPECT_EQ(g.stage().x, mirror ? g.WIDTH : 0);
    // Cleared for the new run; a guard left set would keep the next mirror failure from turning
    // the stage back.
    EXPECT_FALSE(g.alreadyFlippedGameOver);
    EXPECT_TRUE(g.run->isClockRunning());
    EXPECT_EQ(g.run->getLives(), 5);
    EXPECT_EQ(g.hud->timeText().alpha, 1);
    EXPECT_EQ(g.hud->livesText().text(), "5");
    EXPECT_EQ(analyticsNames(t), std::vector<std::string>{"GameOver_Restart"});
  }
}

TEST(GameOver, MenuClearsTheGuardAndTheNextMirrorFailureUndoesAgain) {
  TestGame t;
  failRun(t, true);
  nog::Game& g = t.g();
  ASSERT_TRUE(t.tapText("Menu"));
  t.settleScene();
  EXPECT_EQ(t.rt.scenes.current(), "menu");
  EXPECT_FALSE(g.alreadyFlippedGameOver);
  EXPECT_EQ(analyticsNames(t), std::vector<std::string>{"GameOver_ReturnMenu"});

  // Starts a second mirror run in the same game. Had the menu left the guard set, the stage would
  // still be at -1 and WIDTH after this failure.
  g.run->startRunAt(1, true);
  t.settleScene();
  ASSERT_EQ(g.stage().xScale, -1);
  g.run->loseLife(5);
  t.frame();
  ASSERT_TRUE(t.tapText("No"));
  t.settleScene();
  EXPECT_EQ(g.stage().xScale, 1);
  EXPECT_EQ(g.stage().x, 0);
}

TEST(GameOver, TheAnswerSheetReturnsToTheSceneBuiltAfresh) {
  TestGame t;
  failRun(t, false);
  ASSERT_TRUE(t.tapText("See Answers"));
  t.settleScene();
  EXPECT_EQ(t.rt.scenes.current(), "answersscreen");
  EXPECT_EQ(t.g().goingToAnswersFrom, "gameover");
  auto arrow = t.findImage("ContinueArrow.png");
  ASSERT_TRUE(arrow);
  t.tap(arrow->contentBounds().centerX(), arrow->contentBounds().centerY());
  t.settleScene();
  EXPECT_EQ(t.rt.scenes.current(), "gameover");
  EXPECT_TRUE(t.findText("Try Again"));
  EXPECT_TRUE(t.events("error").empty());
}
