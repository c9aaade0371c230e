// The game-mode choice and the medal gallery.
#include <gtest/gtest.h>

#include "TestGame.h"
#include "game/run/QuestionSequence.h"
#include "game/run/Run.h"
#include "game/services/SoundManager.h"
#include "game/shell/Hud.h"
#include "game/store/SettingKeys.h"
#include "game/store/Settings.h"

using nog::test::TestGame;

namespace {

// Just the file, without the number that follows it in the log; soundsOf() adds the blank between
// them.
constexpr const char* kClick = "Sounds/test2.wav";
constexpr const char* kSecondary = "Sounds/button.wav";

/// A game with sounds on, showing `scene`.
void showScene(TestGame& t, const char* scene) {
  t.g().shouldPlaySounds = true;
  t.g().soundmanager->loadSFX();
  t.settleScene();
  // An ASSERT in a helper leaves only the helper. The test that called it goes on, although it is
  // marked as failed.
  ASSERT_TRUE(t.g().gotoScene(scene));
  t.settleScene();
  t.log.clear();
}

// Counts the entries that begin with the file and a blank, whatever number follows. The blank
// keeps a longer name with the same beginning from matching.
size_t soundsOf(const TestGame& t, const std::string& file) {
  size_t n = 0;
  for (const auto& s : t.events("sound"))
    if (s.rfind(file + " ", 0) == 0) ++n;
  return n;
}

/// What the first question saw while it was being built.
struct AtChange {
  bool built = false;
  bool mirror = false;
  int time = -1, lives = -1;
  bool clockRunning = false, hudShown = false;
  size_t clicks = 0, analytics = 0;
};

}  // namespace

TEST(GameMode, RunStartsInTheOrderOfItsSteps) {
  struct Case {
    const char* tile;
    bool mirror;
    size_t clicksBeforeChange;
    const char* event;
  };
  for (const Case c :
       {Case{"Normal", false, 0, "PreGame_Normal"}, Case{"Mirror", true, 1, "PreGame_Mirror"}}) {
    SCOPED_TRACE(c.tile);
    TestGame t;
    AtChange seen;
    // Registered before the press that leads to it. The snapshot is taken first, before this
    // builder flips the Stage or touches the HUD, so it holds exactly what the start of the run
    // had done by then.
    t.rt.scenes.add("Question1", [&t, &seen] {
      nog::Game& g = t.g();
      seen = {true,
              g.wantsMirrorMode,
              g.run->getTime(),
              g.run->getLives(),
              g.run->isClockRunning(),
              g.hud->timeText().alpha == 1,
              soundsOf(t, kClick),
              t.analytics.events().size()};
      auto group = t.rt.display.newGroup();
      group->insert(g.HUD);
      g.doMirrorMode();
      g.hud->restartHelpWiggle();
      return group;
    });
    showScene(t, "pregame");
    // Starts from the opposite mode and from used-up values, so the checks hold only if the press
    // sets all of them itself.
    t.g().wantsMirrorMode = !c.mirror;
    t.g().run->updateTime(77);  // left over from an earlier run
    t.g().run->updateLives(-3);

    ASSERT_TRUE(t.tapText(c.tile));
    ASSERT_TRUE(seen.built);
    EXPECT_EQ(seen.mirror, c.mirror);
    EXPECT_EQ(seen.time, 0);
    EXPECT_EQ(seen.lives, 5);
    EXPECT_TRUE(seen.clockRunning);
    EXPECT_TRUE(seen.hudShown);
    // The order differs by mode: Normal sounds its click after the scene change and Mirror before
    // it. Both end with one click, and both send their analytics event after the change.
    EXPECT_EQ(seen.clicks, c.clicksBeforeChange);
    EXPECT_EQ(seen.analytics, 0u);
    EXPECT_EQ(soundsOf(t, kClick), 1u);
    ASSERT_EQ(t.analytics.events().size(), 1u);
    EXPECT_EQ(t.analytics.events()[0], (eng::AnalyticsEvent{c.event, std::nullopt}));
    t.settleScene();
    EXPECT_EQ(t.rt.scenes.current(), "Question1");
    EXPECT_EQ(t.g().stage().xScale, c.mirror ? -1 : 1);
  }
}

TEST(GameMode, EnteringResetsTheQuestionSequence) {
  TestGame t;
  t.addStandInScene("Question7");
  // Moves the sequence on to 7 first; on a game that had never left question 1 the reset could not
  // be seen.
  t.startRun(7);
  ASSERT_EQ(t.g().questionmanager->getCurrentQuestionNumber(), 7);
  t.g().gotoScene("pregame");
  EXPECT_EQ(t.g().questionmanager->getCurrentQuestionNumber(), 1);
}

TEST(GameMode, OtherControlsLeadWhereTheySay) {
  struct Case {
    const char* control;  // a label, or "" for the back arrow
    const char* scene;
    std::vector<std::string> analytics;
  };
  const std::vector<Case> cases = {
      {"Theme", "otherthemes", {"PreGame_Themes"}},
      {"Medals", "medals", {"PreGame_Medals"}},
      {"", "menu", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    TestGame t;
    showScene(t, "pregame");
    // An empty label stands for the arrow, which has no text to search for and is pressed by its
    // position at the top right of the visible area.
    if (*c.control) {
      ASSERT_TRUE(t.tapText(c.control));
    } else {
      t.tap(t.g().maxVisibleX - 42, t.g().minVisibleY + 38);  // on the arrow, which lets touches through
    }
    EXPECT_EQ(t.events("scene"), std::vector<std::string>{c.scene});
    EXPECT_EQ(soundsOf(t, kClick), 1u);
    std::vector<std::string> names;
    for (const auto& e : t.analytics.events()) names.push_back(e.name);
    EXPECT_EQ(names, c.analytics);
    // The editions scene finds its way back through this field, so it has to be set on the way
    // there.
    if (std::string(c.scene) == "otherthemes") {
      EXPECT_EQ(t.g().goingToMoreThemesFrom, "pregame");
    }
  }
}

TEST(MedalGallery, OnlyAStoredOneCountsAsEarned) {
  TestGame t;
  nog::Settings& s = *t.g().settings;
  // Of the four stored values only the number 1 earns a medal: 2 and the text "1" must still show
  // a silhouette, as does every medal with nothing stored.
  s.saveVar(nog::keys::RankS, 1);
  s.saveVar(nog::keys::RankA, 2);
  s.saveVar(nog::keys::RankB, "1");
  s.saveVar(nog::keys::RankM, 1);
  showScene(t, "medals");
  for (char m : std::string("SABCDFZM")) {
    auto image = t.findImage(std::string("Certificate") + m + ".png");
    ASSERT_TRUE(image) << m;
    const bool earned = m == 'S' || m == 'M';
    // An earned medal keeps its full colours under a tint of 1; a tint of 10/255 darkens the
    // others almost to black.
    EXPECT_EQ(image->fill().color, earned ? eng::Color::grey(1) : eng::Color::grey(10.0 / 255)) << m;
  }
}

TEST(MedalGallery, PressTellsWhatAMedalTakes) {
  const std::vector<std::pair<char, std::string>> cases = {
      {'S', "Get a time of 108 seconds or less"},      {'A', "Get a time of 130 seconds or less"},
      {'B', "Get a time of 150 seconds or less"},      {'C', "Get a time of 170 seconds or less"},
      {'D', "Get a time of 171 seconds or worse"},     {'F', "Fail the test before reaching the end"},
      {'Z', "You need to suck at games to get this "}, {'M', "Complete the game in Mirror Mode "},
  };
  TestGame t;  // a fresh installation: every medal a silhouette, every one still answers
  showScene(t, "medals");
  ASSERT_TRUE(t.findText("Tap a medal for more information"));
  for (const auto& [medal, text] : cases) {
    auto image = t.findImage(std::string("Certificate") + medal + ".png");
    ASSERT_TRUE(image);
    t.tap(image->contentBounds().centerX(), image->contentBounds().centerY());
    EXPECT_TRUE(t.findText(text)) << medal;
    // Time passes between the presses, so each medal answers on its own; quick presses on one
    // medal are tested below.
    t.advance(200);
  }
  EXPECT_EQ(soundsOf(t, kSecondary), cases.size());
}

TEST(MedalGallery, QuickSecondPressSoundsAgainButPopsOnce) {
  TestGame t;
  showScene(t, "medals");
  auto image = t.findImage("CertificateC.png");
  ASSERT_TRUE(image);
  // The resting scale is read before the first press, because during a pop it would already be too
  // large.
  const double x = image->x, y = image->y, scale = image->xScale;
  t.press(x, y);
  t.frame();
  t.release(x, y);
  t.press(x, y);  // still popping
  t.frame();
  t.release(x, y);
  double peak = 0;
  for (int i = 0; i < 20; ++i) {
    t.frame();
    peak = std::max(peak, image->xScale);
  }
  EXPECT_EQ(soundsOf(t, kSecondary), 2u);
  // One pop adds at most 0.2 to the scale. A second one started from the enlarged size would go
  // beyond that, or leave the medal too big after the 20 frames.
  EXPECT_LE(peak, scale + 0.2 + 1e-9);
  EXPECT_NEAR(image->xScale, scale, 1e-9);
}

TEST(MedalGallery, BackReturnsToTheGameModeChoice) {
  TestGame t;
  showScene(t, "medals");
  ASSERT_TRUE(t.tapText("Back"));
  // The whole list is compared, so a detour through another scene would fail.
  EXPECT_EQ(t.events("scene"), std::vector<std::string>{"pregame"});
  EXPECT_EQ(soundsOf(t, kClick), 1u);
}
