// Start-up, the run clock, lives, mirror mode, the help flow and the second chance.
#include <gtest/gtest.h>

#include "TestGame.h"
#include "engine/fake/ScriptRunner.h"
#include "game/effects/Shake.h"
#include "game/run/QuestionSequence.h"
#include "game/run/Ranks.h"
#include "game/run/Run.h"
#include "game/shell/Hud.h"
#include "game/store/SettingKeys.h"
#include "game/store/Settings.h"

using nog::test::TestGame;
using nog::test::TestGameOptions;

namespace {

/// A scene of the tests: a red square that costs a life when pressed, the HUD on top.
void addLifeScene(TestGame& t) {
  // Answering No to the second chance leads to this scene, so it has to exist.
  t.addStandInScene("gameover");
  // The builder runs when the scene is entered, after this function has returned. It holds `t` by
  // reference, so `t` must outlive the scene.
  t.rt.scenes.add("lifetest", [&t] {
    nog::Game& g = t.g();
    auto group = g.display().newGroup();
    auto target = g.display().newRect(240, 200, 80, 80);
    target->setFillColor(0.8, 0.1, 0.1);
    target->name = "wrong answer";
    target->setTouchListener([&g](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::Press) g.run->loseLife(1);
    });
    group->insert(target);
    group->insert(g.HUD);
    g.doMirrorMode();
    g.hud->restartHelpWiggle();
    return group;
  });
}

std::string lastSceneAsked(const TestGame& t) {
  // Gives the scene last requested, which may still be on its way in; tests that need it shown
  // settle the scene first. Without a request the result is empty.
  auto s = t.events("scene");
  return s.empty() ? "" : s.back();
}

eng::ScriptResult runScript(TestGame& t, const std::string& text) {
  eng::ScriptHooks hooks;
  // The hooks supply the numbers that `expect lives` and `expect time` are compared with. A script
  // that does not parse fails the test here; a failed step comes back in the result for the caller
  // to check.
  hooks.lives = [&t]() -> std::optional<int> { return t.g().run->getLives(); };
  hooks.time = [&t]() -> std::optional<int> { return t.g().run->getTime(); };
  eng::ScriptRunner runner(t.rt, t.clock, hooks);
  eng::Script s = eng::Script::parse(text);
  EXPECT_TRUE(s.ok()) << s.error;
  return runner.run(s);
}

}  // namespace

TEST(StartUp, FirstLaunchStoresRankAndCountsLaunches) {
  TestGame first;
  // The fallback -1 tells a missing row from a stored 0.
  EXPECT_EQ(first.g().settings->loadNumber(nog::keys::AppLaunchCount, -1), 1);
  EXPECT_EQ(first.g().settings->loadNumber(nog::keys::PlayerRank, -1), 1);
  EXPECT_EQ(first.g().questionmanager->getLastQuestionNumber(), 30);
  EXPECT_EQ(first.g().run->getLives(), 5);
  EXPECT_EQ(first.g().run->getTime(), 0);
  auto dir = first.dir.path / "data";
  // The same data folder makes this the second launch of one installation, so the count goes from
  // 1 to 2.
  TestGame second(TestGameOptions{.dataDir = dir});
  EXPECT_EQ(second.g().settings->loadNumber(nog::keys::AppLaunchCount, -1), 2);
}

TEST(StartUp, ContextMatchesPlatformAndScreen) {
  TestGame android(TestGameOptions{.platform = "Android", .screenW = 1136, .screenH = 640});
  nog::Game& g = android.g();
  EXPECT_TRUE(g.ANDROID);
  EXPECT_EQ(g.TEXT, "Action_Man_Bold.ttf");
  EXPECT_EQ(g.menubtnYOffset, -3);
  EXPECT_NEAR(g.minVisibleX, -44, 1e-9);  // 1136 / 2 = 568 units across: 44 on each side
  EXPECT_NEAR(g.maxVisibleX, 524, 1e-9);
  EXPECT_EQ(g.bombXPosition, g.maxVisibleX - 40);
  EXPECT_EQ(g.questionTitlePosition, g.minVisibleY + 18);
  // The push service got its configured ids and was told to clear the tray.
  EXPECT_EQ(android.push.applicationId(), g.config.pushAppId);
  EXPECT_EQ(android.push.clearCount(), 1);
  EXPECT_EQ(android.analytics.key(), g.config.analyticsKeyAndroid);

  TestGame desktop;
  EXPECT_FALSE(desktop.g().ANDROID);
  EXPECT_EQ(desktop.g().TEXT, "Action Man");
  EXPECT_EQ(desktop.analytics.key(), desktop.g().config.analyticsKeyOther);
}

TEST(StartUp, RandomNumbersFollowTheWallClockSeed) {
  TestGame a, b;  // same wall clock second
  std::vector<int> ra, rb;
  for (int i = 0; i < 20; ++i) ra.push_back(a.g().mRand(1, 6)), rb.push_back(b.g().mRand(1, 6));
  EXPECT_EQ(ra, rb);
  for (int v : ra) EXPECT_TRUE(v >= 1 && v <= 6);
  for (int i = 0; i < 200; ++i) {
    // One argument gives 1 to n inclusive; none gives a fraction from 0 up to but not including 1.
    int n = a.g().mRand(3);
    EXPECT_TRUE(n >= 1 && n <= 3);
    double f = a.g().mRand();
    EXPECT_TRUE(f >= 0 && f < 1);
  }
}

TEST(RunClock, CountsAtMostOneSecondPerFrameAndDropsTheRemainder) {
  TestGame t;
  t.settleScene();
  nog::Game& g = t.g();
  g.run->resetGameComponents();
  // The reference time is from start-up, long ago: the first frame after the start counts one.
  t.advance(10000);
  g.run->startMainTimer();
  g.run->startMainTimer();  // twice counts like once
  t.frame();
  EXPECT_EQ(g.run->getTime(), 1);
  EXPECT_EQ(g.hud->timeText().text(), "1");
  // Frames of 400 ms: counted at 1200, 2400, 3600 ms after the reference.
  std::vector<int> counts;
  for (int i = 0; i < 9; ++i) {
    // Moves the clock by hand to get frames of 400 ms. If the 200 ms left over at 1200 were
    // carried on, the fifth frame, at 2000 ms, would already show 3; it shows 2.
    t.clock.advance(400);
    t.rt.step();
    counts.push_back(g.run->getTime());
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 2, 2, 3, 3, 3, 4}));
  g.run->stopMainTimer();
  g.run->stopMainTimer();
  t.advance(5000);
  EXPECT_EQ(g.run->getTime(), 4);
}

TEST(Lives, LoseLifeCases) {
  struct Case {
    int livesBefore, take;
    std::string livesText;
    bool overlay;
  };
  // The last case takes 3 of 2 lives: the count is not held at 0 but goes to -1, and that too
  // opens the second chance.
  for (const Case& c : {Case{2, 1, "1", false}, Case{1, 1, "0", true}, Case{2, 3, "-1", true}}) {
    SCOPED_TRACE(c.livesText);
    TestGame t;
    t.startRun(1);
    nog::Game& g = t.g();
    // updateLives adds to the count, so the difference sets it: 2 - 5 = -3 brings 5 down to 2.
    g.run->updateLives(c.livesBefore - g.run->getLives());
    g.run->loseLife(c.take);
    EXPECT_EQ(g.hud->livesText().text(), c.livesText);
    EXPECT_EQ(t.events("sound"), std::vector<std::string>{});  // sounds are off until chosen
    EXPECT_EQ(t.findText("Want a second chance?") != nullptr, c.overlay);
    // The flying heart belongs to a life lost with others left; the last life brings the overlay
    // instead and stops the clock.
    EXPECT_EQ(t.findImage("LoseLife.png") != nullptr, !c.overlay);
    EXPECT_EQ(g.run->isClockRunning(), !c.overlay);
    t.advance(600);
    EXPECT_EQ(t.findImage("LoseLife.png"), nullptr) << "the flying heart removes itself";
  }
}

TEST(Lives, ThroughTheDriverTheLastLifeOffersASecondChanceAndNoEndsTheRun) {
  TestGame t;
  addLifeScene(t);
  t.settleScene();
  nog::Game& g = t.g();
  g.run->resetGameComponents();
  g.run->startMainTimer();
  g.hud->showHUD();
  g.gotoScene("lifetest");
  // The first tap takes the lives from 5 to 4, three more to 1 and the next to 0. After No the run
  // has been reset, so the time reads 0 and the lives 5 while gameover shows.
  eng::ScriptResult r = runScript(t, R"(
wait 400
tap 240 200
expect lives 4
expect image LoseLife.png
wait 700
expect no text "Want a second chance?"
tap 240 200
tap 240 200
tap 240 200
wait 600
tap 240 200
expect lives 0
expect text "Want a second chance?"
# the dim layer takes the touch: no life is lost beneath it
tap 240 200
expect lives 0
tap text "No"
wait 100
expect scene gameover
expect time 0
expect lives 5
)");
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(t.findText("Want a second chance?"), nullptr);
  EXPECT_FALSE(g.run->isClockRunning());
  EXPECT_EQ(g.hud->helpButton().alpha, 0) << "the HUD is hidden after game over";
}

TEST(Lives, YesRefillsAndReloadsTheSameQuestionWithTheClockGoingOn) {
  TestGame t;
  addLifeScene(t);
  t.settleScene();
  nog::Game& g = t.g();
  t.addStandInScene("Question12");
  g.run->startRunAt(12, false);
  t.settleScene();
  t.advance(3100);
  int before = g.run->getTime();
  g.run->updateLives(1 - g.run->getLives());
  g.run->loseLife(1);
  t.advance(2000);  // the overlay stays open for more than a second
  EXPECT_EQ(g.run->getTime(), before);
  ASSERT_TRUE(t.tapText("Yes"));
  EXPECT_EQ(g.run->getLives(), 5);
  EXPECT_EQ(g.hud->livesText().text(), "5");
  EXPECT_EQ(lastSceneAsked(t), "Question12");
  // The reference time stays where it was while the overlay stops the clock, so the first frame
  // after Yes sees more than a second gone and counts one, however long the overlay was open.
  EXPECT_EQ(g.run->getTime(), before + 1) << "one second at once after the overlay was open that long";
}

TEST(Lives, ALifeTakenWhileTheOverlayIsOpenOpensNoSecondOne) {
  TestGame t;
  addLifeScene(t);
  t.startRun(1);
  nog::Game& g = t.g();
  g.run->updateLives(1 - g.run->getLives());
  g.run->loseLife(1);
  g.run->loseLife(1);  // a timer of a question that did not stop itself
  EXPECT_EQ(g.run->getLives(), 0) << "with no life left nothing more is taken";
  EXPECT_EQ(g.hud->livesText().text(), "0");
  // Counts overlays by name among the stage's direct children; the comparison adds 1 for each
  // match.
  auto overlays = [&] {
    int n = 0;
    for (auto& c : g.stage().children()) n += c->name == "continuescreen";
    return n;
  };
  EXPECT_EQ(overlays(), 1);
  ASSERT_TRUE(t.tapText("No"));
  EXPECT_EQ(overlays(), 0);
  EXPECT_EQ(lastSceneAsked(t), "gameover");
  t.settleScene();
  // The overlay refused above must not block a later one: after gameover there are 5 lives again,
  // cut to 1 here.
  g.run->updateLives(1 - g.run->getLives());
  g.run->loseLife(1);
  EXPECT_EQ(overlays(), 1) << "a later run out of lives opens it again";
}

TEST(Lives, TheSecondChanceCoversAWindowMadeLargerAfterStartUp) {
  TestGame t;
  t.startRun(3);  // a question whose background costs a life
  nog::Game& g = t.g();
  g.run->updateLives(1 - g.run->getLives());
  t.rt.display.setScreen(1280, 720);  // wider than the visible area measured at start-up
  t.tap(g.WIDTH / 2 - 100, g.maxVisibleY - 8);
  ASSERT_TRUE(t.findText("Want a second chance?"));
  // Two of the taps land 15 units outside the edges measured at start-up. A dim layer cut to those
  // edges would let them through to the background, whose touch costs a life.
  for (double x : {g.minVisibleX - 15, g.maxVisibleX + 15, g.WIDTH / 2}) t.tap(x, g.HEIGHT - 8);
  EXPECT_EQ(g.run->getLives(), 0);
  EXPECT_EQ(g.hud->livesText().text(), "0");
}

TEST(Lives, SimulatorBuildSkipsTheSecondChance) {
  TestGame t(TestGameOptions{.configure = [](nog::BuildOptions& b) { b.SIMULATOR = true; }});
  addLifeScene(t);
  t.startRun(1);
  t.g().run->updateLives(1 - t.g().run->getLives());
  t.g().run->loseLife(1);
  EXPECT_EQ(t.findText("Want a second chance?"), nullptr);
  // With the flag set the last life leads straight to gameover, with the lives back at 5 as after
  // a No.
  EXPECT_EQ(lastSceneAsked(t), "gameover");
  EXPECT_EQ(t.g().run->getLives(), 5);
}

// The run decides and reports; whatever view it reports to only shows. With the HUD unhooked
// the run still takes lives, stops its clock and opens the second chance, and its view hears each
// change once, in order, and nothing for a life taken when none is left.
TEST(Lives, TheRunReportsEachChangeToItsViewAndDecidesWithoutTheHud) {
  // Writes each call down as one text in a single list, so that the order between different kinds
  // of call can be compared as well as their values.
  struct RecordingView : nog::RunView {
    std::vector<std::string> calls;
    void showTime(int s) override { calls.push_back("time " + std::to_string(s)); }
    void showLives(int n) override { calls.push_back("lives " + std::to_string(n)); }
    void showLifeLost() override { calls.push_back("life lost"); }
    void showHUD() override { calls.push_back("show"); }
    void hideHUD() override { calls.push_back("hide"); }
  };
  TestGame t;
  addLifeScene(t);
  t.settleScene();
  nog::Game& g = t.g();
  t.addStandInScene("Question12");
  RecordingView view;
  g.run->setView(&view);
  g.run->startRunAt(12, false);
  t.settleScene();
  g.run->updateLives(2 - g.run->getLives());
  // Drops the calls that came from starting the run and setting the lives to 2.
  view.calls.clear();
  g.run->loseLife(1);
  g.run->loseLife(1);
  g.run->loseLife(1);
  // 2 to 1 reports the count and then the loss; 1 to 0 reports the count without a loss, since the
  // overlay opens; the third call reports nothing.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"lives 1", "life lost", "lives 0"}));
  EXPECT_FALSE(g.run->isClockRunning());
  EXPECT_EQ(g.hud->livesText().text(), "5") << "the unhooked HUD heard nothing";
  view.calls.clear();
  ASSERT_TRUE(t.tapText("Yes"));
  EXPECT_EQ(view.calls, std::vector<std::string>{"lives 5"});
  EXPECT_TRUE(g.run->isClockRunning());
  EXPECT_EQ(lastSceneAsked(t), "Question12");
  // The run was given the address of the local `view`, which is destroyed before `t`, so the HUD
  // goes back in first.
  g.run->setView(g.hud.get());
}

TEST(Mirror, FlipIsAbsoluteAndRestartsTheWiggle) {
  TestGame t;
  nog::Game& g = t.g();
  g.doMirrorMode();
  g.hud->restartHelpWiggle();
  EXPECT_EQ(g.stage().xScale, 1);
  EXPECT_EQ(g.stage().x, 0);
  g.wantsMirrorMode = true;
  g.doMirrorMode();
  g.hud->restartHelpWiggle();
  // Calling it again on a stage already flipped leaves it flipped; a toggle would turn it back to
  // 1 here.
  g.doMirrorMode();
  g.hud->restartHelpWiggle();
  EXPECT_EQ(g.stage().xScale, -1);
  // A scale of -1 turns the content to the left of x = 0, and moving it by WIDTH brings it back: a
  // point at x shows at WIDTH - x.
  EXPECT_EQ(g.stage().x, g.WIDTH);
}

// A bomb's explosion shakes the whole screen for about 1.3 s. Every scene the player can reach
// meanwhile shows upright or mirrored as it asks, on every frame of the shake and after it, with
// its controls on the screen.
TEST(Mirror, ScenesBuiltWhileTheExplosionShakesShowAsTheyAsk) {
  enum class Then { DeclineSecondChance, TakeSecondChance, NextQuestion, LoseAllAndDecline };
  struct Case {
    const char* name;
    int question;      // where the run starts
    bool waitForBomb;  // false: the explosion's shake is started by hand
    Then then;
    const char* scene;    // the scene reached
    const char* control;  // a text it shows
  } cases[] = {
      {"bomb takes every life, then No", 14, true, Then::DeclineSecondChance, "gameover", "Try Again"},
      {"bomb takes every life, then Yes", 11, true, Then::TakeSecondChance, "Question11", nullptr},
      {"bomb leads on, lives lost there, then No", 8, true, Then::LoseAllAndDecline, "gameover",
       "See Answers"},
      {"bomb leads on, then the right answer", 8, true, Then::NextQuestion, "Question10", nullptr},
      {"shaking as the last question is answered", 30, false, Then::NextQuestion, "gamecomplete", nullptr},
  };
  for (const Case& c : cases)
    for (bool mirror : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (mirror ? ", mirrored" : ", upright"));
      TestGame t;
      nog::Game& g = t.g();
      t.startRun(c.question, mirror);
      nog::Shake& shake = *g.shakenew;
      if (c.waitForBomb) {
        const std::string start = t.rt.scenes.current();
        // Waits for the shake and for the end of a scene change the bomb may have caused, so that
        // the next step acts on a settled scene. The limit of 1500 frames makes a bomb that does
        // not go off fail the check below instead of looping on.
        for (int i = 0; i < 1500 && !(shake.isRunning() && !t.rt.scenes.isChanging()); ++i) t.frame();
        ASSERT_TRUE(shake.isRunning()) << "the bomb went off";
      } else {
        // This case waits for no bomb, so the shake is begun directly; it has to run out within
        // the 200 frames below.
        shake.create({.duration = 999, .amount = 7, .autoSlowDown = true, .slowSpeed = 0.96});
      }
      switch (c.then) {
        case Then::DeclineSecondChance:
          ASSERT_TRUE(t.tapText("No"));
          break;
        case Then::TakeSecondChance:
          ASSERT_TRUE(t.tapText("Yes"));
          break;
        case Then::NextQuestion:
          // From 8 the bomb has led on to question 9, so this goes to Question10; from 30 there is
          // no next question and it goes to gamecomplete.
          g.questionmanager->gotoNextQuestion();
          break;
        case Then::LoseAllAndDecline:
          // Takes as many lives as are left, so one call opens the overlay whatever the bomb has
          // cost.
          g.run->loseLife(g.run->getLives());
          t.frame();
          ASSERT_TRUE(t.tapText("No"));
          break;
      }
      ASSERT_TRUE(shake.isRunning()) << "the scene changes while the screen shakes";
      // The flip belongs to question scenes: gameover and gamecomplete stay upright in a mirrored
      // run too. rfind at position 0 asks whether the name starts with "Question".
      const bool flipped = mirror && std::string(c.scene).rfind("Question", 0) == 0;
      int shakenFrames = 0;
      for (int i = 0; i < 200 && (shake.isRunning() || t.rt.scenes.isChanging()); ++i) {
        t.frame();
        // During a change the old scene may still be current, so these frames are not checked.
        if (t.rt.scenes.isChanging()) continue;
        ASSERT_EQ(t.rt.scenes.current(), c.scene);
        ASSERT_EQ(g.stage().xScale, flipped ? -1 : 1) << "frame " << i;
        ASSERT_EQ(g.stage().x, flipped ? g.WIDTH : 0) << "frame " << i;
        // The shake moves stageMount and not the stage itself, so the flip and the shake do not
        // overwrite each other's x.
        if (g.display().stageMount().x != 0 || g.display().stageMount().y != 0) ++shakenFrames;
      }
      EXPECT_GT(shakenFrames, 0) << "the new scene shook";
      EXPECT_FALSE(shake.isRunning());
      // The mount must come back to exactly 0, or the picture would stay shifted after the shake.
      EXPECT_EQ(g.display().stageMount().x, 0);
      EXPECT_EQ(g.display().stageMount().y, 0);
      if (c.control) {
        EXPECT_TRUE(t.findText(c.control)) << c.control << " is on the screen";
      }
    }
}

TEST(Mirror, HelpWiggleComesThirtySecondsAfterTheLatestQuestion) {
  TestGame t;
  nog::Game& g = t.g();
  g.hud->showHUD();
  auto& help = g.hud->helpButton();
  double restScale = help.xScale;
  // Runs frames up to toMs and reports rotation seen from fromMs on. Movement before that is
  // passed over, and the next call goes on from where the clock stands.
  auto wiggledBetween = [&](double fromMs, double toMs) {
    bool moved = false;
    while (t.clock.millis() < toMs) {
      t.frame();
      if (t.clock.millis() >= fromMs && help.rotation != 0) moved = true;
    }
    return moved;
  };
  double start = t.clock.millis();
  g.doMirrorMode();
  g.hud->restartHelpWiggle();
  EXPECT_FALSE(wiggledBetween(start, start + 29000));
  g.doMirrorMode();  // the next question at 29 s
  g.hud->restartHelpWiggle();
  double q2 = t.clock.millis();
  // A timer left from the first question would fire about 1 s into this stretch, so the check also
  // shows that the restart replaced it.
  EXPECT_FALSE(wiggledBetween(q2, q2 + 30100));
  EXPECT_TRUE(wiggledBetween(q2 + 30100, q2 + 31200));
  EXPECT_EQ(help.rotation, 0);
  EXPECT_NEAR(help.xScale, restScale, 1e-9);
  EXPECT_TRUE(wiggledBetween(q2 + 60100, q2 + 61200)) << "and every 30 s while the player stays";
}

TEST(Hud, ShowAndHideAndAndroidKeepsHelpHidden) {
  for (std::string platform : {"Linux", "Android"}) {
    SCOPED_TRACE(platform);
    TestGame t(TestGameOptions{.platform = platform});
    nog::Game& g = t.g();
    EXPECT_EQ(g.hud->timeText().alpha, 0) << "hidden at start-up";
    g.hud->showHUD();
    EXPECT_EQ(g.hud->timeText().alpha, 1);
    EXPECT_EQ(g.hud->livesText().alpha, 1);
    double help = platform == "Android" ? 0 : 1;
    EXPECT_EQ(g.hud->helpButton().alpha, help);
    EXPECT_EQ(g.hud->helpOverlay().alpha, help);
    g.hud->hideHUD();
    EXPECT_EQ(g.hud->livesText().alpha, 0);
  }
}

TEST(Hud, HelpCapturesTheScreenThenSaysItCannotShare) {
  TestGame t;
  t.addStandInScene("Question1");
  t.startRun(1);
  nog::Game& g = t.g();
  auto& help = g.hud->helpButton();
  eng::Bounds b = help.contentBounds();
  t.tap(b.centerX(), b.centerY());
  ASSERT_TRUE(t.rt.alerts.isOpen());
  EXPECT_EQ(t.events("alert").back(),
            "Help?|Ask your friends for help - they might catch something you've missed!|Later|Sure!");
  EXPECT_TRUE(t.rt.alerts.choose("Sure!"));
  // No renderer in this test: the capture is attempted, then the platform says it cannot share.
  EXPECT_EQ(t.events("alert").back(), "Can't Share|This device isn't able to share.|Dismiss");
  t.rt.alerts.choose("Dismiss");

  t.system.setCanShare(true);
  t.tap(b.centerX(), b.centerY());
  t.rt.alerts.choose("Sure!");
  // The first attempt, made while the device could not share, left no entry, so the one share
  // comes from this second tap.
  ASSERT_EQ(t.system.shares().size(), 1u);
  EXPECT_EQ(t.system.shares()[0].text,
            "Can you figure this out?! I'm stuck here in The Noggintrap Halloween!");
  EXPECT_EQ(t.system.shares()[0].url, g.config.storeUrl);
  EXPECT_TRUE(t.system.shares()[0].imagePath.ends_with("needhelp.jpg"));
}

TEST(RunState, SequencerWalksThirtyQuestionsThenTheReportCard) {
  TestGame t;
  t.settleScene();
  nog::Game& g = t.g();
  for (int i = 1; i <= 30; ++i) t.addStandInScene("Question" + std::to_string(i));
  t.addStandInScene("gamecomplete");
  g.run->startRunAt(1, false);
  t.settleScene();
  // 29 steps lead from question 1 to 30; each change is allowed to finish before the next is asked
  // for.
  for (int i = 0; i < 29; ++i) g.questionmanager->gotoNextQuestion(), t.settleScene();
  EXPECT_EQ(t.rt.scenes.current(), "Question30");
  g.questionmanager->gotoNextQuestion();
  EXPECT_EQ(lastSceneAsked(t), "gamecomplete");
  EXPECT_FALSE(g.run->isClockRunning());
  t.settleScene();
  g.questionmanager->init();
  g.questionmanager->startAt(12);
  t.settleScene();
  g.questionmanager->gotoPreviousQuestion();
  t.settleScene();
  EXPECT_EQ(t.rt.scenes.current(), "Question11");
  g.questionmanager->startAt(27);
  t.settleScene();
  // Without an argument it goes back one, 12 to 11; here it goes back four, 27 to 23.
  g.questionmanager->gotoPreviousQuestion(4);
  EXPECT_EQ(lastSceneAsked(t), "Question23");
}

TEST(RunState, RanksAndExperience) {
  TestGame t;
  nog::Ranks& r = *t.g().rankmanager;
  EXPECT_EQ(r.getCurrentRankName(), "Rank 1");
  EXPECT_FALSE(r.getCurrentRankDescription());
  EXPECT_EQ(*r.getNextRankXP(), 100);
  // 150 passes the 100 points needed for rank 2; further down, 150 + 2250 = 2400 reaches rank 5.
  r.updateXP(150);
  EXPECT_EQ(r.getCurrentRankNumber(), 2);
  EXPECT_EQ(r.getCurrentXP(), 150);
  r.updateXP(0.5);
  EXPECT_EQ(r.getCurrentXP(), 150);
  r.updateXP(2250);
  EXPECT_EQ(r.getCurrentRankNumber(), 5);
  EXPECT_EQ(*r.getCurrentRankDescription(), "None");
  // Even at a higher rank the test never asks for questions that do not exist.
  t.g().questionmanager->init();
  EXPECT_EQ(t.g().questionmanager->getLastQuestionNumber(), 30);

  nog::Run& gt = *t.g().run;
  EXPECT_EQ(gt.getBestTime(), 0);
  gt.updateLives(-2);
  gt.updateTime(7);
  // useRevive fills the lives, 3 here, back up to 5 and leaves the time alone, while resetData
  // sets the time to 0.
  gt.useRevive();
  EXPECT_EQ(gt.getLives(), 5);
  EXPECT_EQ(gt.getTime(), 7);
  gt.resetData();
  EXPECT_EQ(gt.getTime(), 0);
  TestGame testing(TestGameOptions{.configure = [](nog::BuildOptions& b) { b.testingMode = true; }});
  EXPECT_EQ(testing.g().run->getLives(), 1000);
}

TEST(RunState, EditedOrDamagedNumbersInTheStoreStillGiveAThirtyQuestionRun) {
  struct Case {
    double storedRank;
    int rank;
    bool logged;
    double storedBest;
    int best;
  };
  // A fraction is cut off without a log line, 2.5 to 2 and 108.9 to 108. Ranks below 1 become 1
  // and 1e300 becomes 15, both logged. A best time of 1e300 ends at the largest int, and -5 passes
  // through unchanged.
  for (const Case& c : {Case{2.5, 2, false, 108.9, 108}, Case{0, 1, true, -5, -5}, Case{-40, 1, true, 0, 0},
                        Case{1e300, 15, true, 1e300, 2147483647}}) {
    SCOPED_TRACE(c.storedRank);
    TestGame first;
    first.g().settings->saveVar(nog::keys::PlayerRank, c.storedRank);
    first.g().settings->saveVar(nog::keys::BestTime, c.storedBest);
    TestGame t(TestGameOptions{.dataDir = first.dir.path / "data"});
    nog::Game& g = t.g();
    EXPECT_EQ(g.rankmanager->getCurrentRankNumber(), c.rank);
    EXPECT_EQ(g.questionmanager->getLastQuestionNumber(), 30);
    EXPECT_EQ(t.log.logged("PlayerRank"), c.logged);
    EXPECT_EQ(g.run->getBestTime(), c.best);
    EXPECT_EQ(g.settings->loadNumber(nog::keys::PlayerRank, 0), c.storedRank) << "the stored value is kept";
    t.addStandInScene("Question3");
    t.settleScene();
    g.run->startRunAt(3, false);
    t.settleScene();
    EXPECT_EQ(t.rt.scenes.current(), "Question3");
  }
}
