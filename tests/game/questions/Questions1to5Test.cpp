// Questions 1 to 5.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "QuestionTestKit.h"
#include "engine/widgets/ScrollView.h"
#include "game/effects/ProgressBar.h"
#include "game/run/QuestionSequence.h"
#include "game/services/SoundManager.h"
#include "game/shell/Hud.h"

using nog::test::flickStrip;
using nog::test::named;
using nog::test::Questions;
using nog::test::TestGame;
using nog::test::TestGameOptions;
using nog::test::TitleCase;

namespace {

// --- The contract ----------------------------------------------------------------------------

TEST_F(Questions, TitlesAreSetAtTheirSizesAndWidths) {
  // Only the first entry names TitleCase. The loop deduces the list's element type from it, and
  // the bare braces after it give the compiler nothing to deduce from.
  for (TitleCase c :
       {TitleCase{1, 12, 360, 1}, {2, 7, 370, 2}, {3, 10, 390, 1}, {4, 10, 390, 2}, {5, 3, 370, 1}}) {
    SCOPED_TRACE("Question" + std::to_string(c.question));
    show(c.question);
    nog::Game& g = t.g();
    eng::Group& s = scene();
    auto bg = s.children().front();
    // Guards the unchecked static_cast on the next line, which is valid only if this child really
    // is an Image.
    ASSERT_EQ(bg->kind(), eng::DisplayObject::Kind::Image);
    EXPECT_EQ(static_cast<eng::Image&>(*bg).file(), "Background.png");
    EXPECT_EQ(bg->width(), 570);
    EXPECT_EQ(bg->height(), 380);
    EXPECT_EQ(bg->x, g.WIDTH / 2);
    EXPECT_EQ(bg->y, g.HEIGHT / 2);

    expectTitle(c);
    // The background is the first child and the HUD the last, so whatever the question itself adds
    // stands between them in the child order.
    EXPECT_EQ(s.children().back(), g.HUD);
  }
}

// --- Question 1 ------------------------------------------------------------------------------

TEST_F(Questions, Q1TopButtonIsRightWhateverTheGhostsDo) {
  // Each wait catches the ghosts at another moment of their swing, from the very start to 5 s in,
  // and the tap has to get through every time.
  for (int waitMs : {0, 1500, 5000}) {
    SCOPED_TRACE(waitMs);
    show(1);
    t.g().shouldPlaySounds = true;
    t.g().soundmanager->loadSFX();
    t.advance(waitMs);
    ASSERT_TRUE(t.tapText("What are ghosts?"));
    EXPECT_EQ(lastScene(), "Question2");
    EXPECT_EQ(lives(), 5);
    auto sounds = t.events("sound");
    ASSERT_FALSE(sounds.empty());
    // rfind with position 0 can match only at the very start, so this is a "starts with" test and
    // ignores whatever the event holds after the file name.
    EXPECT_EQ(sounds.back().rfind("Sounds/test2.wav", 0), 0u) << sounds.back();  // the default click
  }
}

TEST_F(Questions, Q1OnlyTheTopAnswerIsPhrasedAsAQuestion) {
  show(1);
  int questions = 0;
  for (const auto& c : scene().children())
    if (auto b = std::dynamic_pointer_cast<nog::AnswerButton>(c)) {
      const std::string& label = b->label->text();
      // The comparison adds 0 or 1. back() needs a non-empty string, so every answer button must
      // carry some text.
      questions += label.back() == '?';
    }
  EXPECT_EQ(questions, 1);
}

TEST_F(Questions, Q1GhostsKeepSwingingFromSideToSide) {
  show(1);
  auto left = find("left ghost"), right = find("right ghost");
  double lMin = 0, lMax = 0, rMin = 0, rMax = 0;
  // 1200 frames, about 20 s at 60 frames a second. The extremes start at 0, inside the limits
  // checked below, so a ghost that never moves fails.
  for (int i = 0; i < 60 * 20; ++i) {
    t.frame();
    lMin = std::min(lMin, left->rotation), lMax = std::max(lMax, left->rotation);
    rMin = std::min(rMin, right->rotation), rMax = std::max(rMax, right->rotation);
  }
  EXPECT_LT(lMin, -5);
  EXPECT_GT(lMax, 5);
  EXPECT_LT(rMin, -5);
  EXPECT_GT(rMax, 5);
}

TEST_F(Questions, Q1WrongAnswersCostALifeAndTheLastOneFreezesTheGhosts) {
  show(1);
  tapBackground();
  EXPECT_EQ(lives(), 4);
  ASSERT_TRUE(t.tapText("Two ghosts"));
  EXPECT_EQ(lives(), 3);
  EXPECT_EQ(t.rt.scenes.current(), "Question1");

  // With two lives left a wrong answer leaves the ghosts rocking.
  setLives(2);
  ASSERT_TRUE(t.tapText("Boo!"));
  auto left = find("left ghost"), right = find("right ghost");
  double l = left->rotation, r = right->rotation;
  t.advance(300);
  // One ghost may happen to be back at its old angle after 300 ms, so movement in either of them
  // is enough.
  EXPECT_TRUE(left->rotation != l || right->rotation != r);
  EXPECT_FALSE(secondChanceOpen());

  // The last life: both ghosts stop before the second chance opens over them.
  ASSERT_TRUE(t.tapText("Spooky pals"));
  EXPECT_EQ(lives(), 0);
  EXPECT_TRUE(secondChanceOpen());
  // The angles are read again after the last life has gone. Exact equality 5 s later then shows
  // that no swing is still running.
  l = left->rotation, r = right->rotation;
  t.advance(5000);
  EXPECT_EQ(left->rotation, l);
  EXPECT_EQ(right->rotation, r);
}

// --- Question 2 ------------------------------------------------------------------------------

TEST_F(Questions, Q2OnlyTheTwelfthTileIsRight) {
  for (int k = 1; k <= 11; ++k) {
    SCOPED_TRACE("tile " + std::to_string(k));
    // Each tile gets a visit of its own. The check for 4 lives after every wrong tile holds
    // because show() starts again with five.
    show(2);
    tapNamed("tile " + std::to_string(k));
    EXPECT_EQ(lives(), 4);
    EXPECT_EQ(t.rt.scenes.current(), "Question2");
  }
  show(2);
  tapNamed("tile 12");
  EXPECT_EQ(lives(), 5);
  EXPECT_EQ(lastScene(), "Question3");
}

TEST_F(Questions, Q2ShowsTrueDayCountsButForHalloweensMonthAtItsOwnPlace) {
  show(2);
  // Joins the two texts of tile k into one string such as "January 31". The casts are unchecked,
  // so the tile must be a Group and its "month" and "days" children Texts.
  auto month = [&](int k) {
    auto tile = std::static_pointer_cast<eng::Group>(find("tile " + std::to_string(k)));
    return std::static_pointer_cast<eng::Text>(named(*tile, "month"))->text() + " " +
           std::static_pointer_cast<eng::Text>(named(*tile, "days"))->text();
  };
  const char* want[] = {"January 31",   "February 28", "March 31",    "April 30",
                        "May 31",       "June 30",     "July 31",     "August 31",
                        "September 30", "October 30",  "November 30", "October 31"};
  // Tiles count from 1 and the array from 0. Tile 10 has October with 30 days, one too few, and
  // tile 12 has October again with its true 31 where December would stand.
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(month(k), want[k - 1]) << "tile " << k;
  // Tile 12 stands bottom right.
  eng::Bounds b12 = find("tile 12")->contentBounds(), b6 = find("tile 6")->contentBounds();
  EXPECT_NEAR(b12.centerX(), b6.centerX(), 1e-9);
  EXPECT_GT(b12.centerY(), b6.centerY());
}

TEST_F(Questions, Q2PressesBesideTheTilesCostNothing) {
  show(2);
  eng::Bounds a = find("tile 1")->contentBounds(), b = find("tile 2")->contentBounds();
  // Halfway between the right edge of tile 1 and the left edge of tile 2, so the two must be
  // neighbours in a row with space between them.
  t.tap((a.xMax + b.xMin) / 2, a.centerY());  // the gap between two tiles
  tapBackground();
  EXPECT_EQ(lives(), 5);
  EXPECT_EQ(t.rt.scenes.current(), "Question2");
}

// --- Question 3 ------------------------------------------------------------------------------

TEST_F(Questions, Q3OddSkeletonIsRightAndPlainOnesCostALife) {
  show(3);
  tapNamed("plain skeleton 2");
  EXPECT_EQ(lives(), 4);
  tapBackground();
  EXPECT_EQ(lives(), 3);
  tapNamed("odd skeleton");
  EXPECT_EQ(lastScene(), "Question4");
}

TEST_F(Questions, Q3OddSkeletonVisitsEverySlotAcrossReloads) {
  std::set<long> slots;
  // Stops once all four slots have been seen. If the slots are equally likely, the chance that 40
  // visits miss one is about 4 × (3/4)^40, or 4 in 100,000.
  for (int visit = 0; visit < 40 && slots.size() < 4; ++visit) {
    show(3);
    // Rounding to whole units keeps tiny floating-point differences from counting one slot twice.
    slots.insert(std::lround(find("odd skeleton")->contentBounds().centerX()));
    // The four skeletons always fill the four slots.
    std::set<long> all;
    for (const char* n : {"plain skeleton 1", "plain skeleton 2", "odd skeleton", "plain skeleton 3"})
      all.insert(std::lround(find(n)->contentBounds().centerX()));
    // A set drops duplicates, so four entries mean that no two skeletons share a slot.
    EXPECT_EQ(all.size(), 4u);
  }
  EXPECT_EQ(slots.size(), 4u);
}

// --- Question 4 ------------------------------------------------------------------------------

TEST_F(Questions, Q4NoButtonCostsOneLifeAndTapesCostNothing) {
  show(4);
  // Presses on the tapes (the middle, where the strips cross, and each strip's arms).
  t.tap(t.g().WIDTH / 2, t.g().HEIGHT / 2 - 10);
  t.tap(t.g().WIDTH / 2 - 150, t.g().HEIGHT / 2 - 10);
  tapBackground();
  EXPECT_EQ(lives(), 5);

  int yes = 0;
  for (int k = 1; k <= 3; ++k) {
    auto sv = std::static_pointer_cast<eng::ScrollView>(find("strip " + std::to_string(k)));
    // Every strip is flicked before any button is tapped, because the buttons start far off screen
    // and a tap needs them in view.
    flickStrip(t, *sv);
    if (named(sv->content(), "yes button")) yes = k;
  }
  // With no yes button found, the loop below would skip no strip and ask all three for a no
  // button.
  ASSERT_NE(yes, 0);
  for (int k = 1; k <= 3; ++k) {
    if (k == yes) continue;
    auto sv = std::static_pointer_cast<eng::ScrollView>(find("strip " + std::to_string(k)));
    auto no = named(sv->content(), "no button");
    ASSERT_TRUE(no);
    tapObject(*no);
    EXPECT_EQ(t.rt.scenes.current(), "Question4");
    t.advance(1000);
  }
  EXPECT_EQ(lives(), 3);  // one each
  EXPECT_FALSE(secondChanceOpen());

  // The flicks brought the yes button on screen, where a tap finds it by its picture.
  auto button = t.findImage("CautionTapeButton_yes.png");
  ASSERT_TRUE(button);
  tapObject(*button);
  EXPECT_EQ(lastScene(), "Question5");
}

TEST_F(Questions, Q4YesStripIsDrawnAtRandom) {
  std::set<std::string> holders;
  // Ends early once each of the three strips has held the yes button. Thirty visits only bound the
  // search.
  for (int visit = 0; visit < 30 && holders.size() < 3; ++visit) {
    show(4);
    for (int k = 1; k <= 3; ++k) {
      auto sv = std::static_pointer_cast<eng::ScrollView>(find("strip " + std::to_string(k)));
      if (named(sv->content(), "yes button")) holders.insert(sv->name);
    }
  }
  EXPECT_EQ(holders.size(), 3u);
}

struct ScreenCase {
  int w, h;
  bool mirror;
};

// A plain TEST, not the fixture, because the screen size is given when a TestGame is built and
// each case needs its own. The sizes have ratios of 1.5, 1.33 and about 1.78, each run normally
// and mirrored.
TEST(Question4Strips, EachScrollEndsWithItsButtonOnScreenAndClearOfTheHud) {
  for (ScreenCase c : {ScreenCase{960, 640, false},
                       {960, 640, true},
                       {1024, 768, false},
                       {1024, 768, true},
                       {1136, 640, false},
                       {1136, 640, true}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.mirror ? " mirror" : ""));
    TestGame t(TestGameOptions{.screenW = c.w, .screenH = c.h});
    t.startRun(4, c.mirror);
    nog::Game& g = t.g();
    auto sceneGroup = t.rt.scenes.currentGroup().lock();
    ASSERT_TRUE(sceneGroup);
    const eng::ScreenFit& fit = t.rt.display.fit();
    // What the buttons must stay clear of: the help button, the lives text and, picked out by file
    // name among the HUD's children, the hearts.
    std::vector<eng::Bounds> hud{g.hud->helpButton().contentBounds(), g.hud->livesText().contentBounds()};
    for (const auto& child : g.HUD->children())
      if (auto img = std::dynamic_pointer_cast<eng::Image>(child); img && img->file() == "HUD_livesheart.png")
        hud.push_back(img->contentBounds());

    for (int k = 1; k <= 3; ++k) {
      SCOPED_TRACE("strip " + std::to_string(k));
      auto sv = std::static_pointer_cast<eng::ScrollView>(named(*sceneGroup, "strip " + std::to_string(k)));
      ASSERT_TRUE(sv);
      // The window is 120 longer than the visible width, which leaves room for the tilt: a visible
      // width of 480 gives 600, and at 30 degrees that still spans about 520 across.
      EXPECT_EQ(sv->width(), fit.maxVisibleX - fit.minVisibleX + 120);
      EXPECT_EQ(sv->rotation, (std::array<double, 3>{30, -30, 0})[k - 1]);
      auto button = sv->content().children().back();

      // At rest the button is far out of sight.
      EXPECT_GT(std::abs(button->contentBounds().centerX() - g.WIDTH / 2), 2000);

      // Far beyond any real content, so the view has to stop at its own end. The next line shows
      // that it travelled, and the bounds checks that it did not overshoot.
      sv->scrollToPosition(-1e9, 0);
      EXPECT_LT(sv->getContentPosition().x, -4000);
      eng::Bounds b = button->contentBounds();
      EXPECT_GE(b.xMin, fit.minVisibleX);
      EXPECT_LE(b.xMax, fit.maxVisibleX);
      EXPECT_GE(b.yMin, fit.minVisibleY);
      EXPECT_LE(b.yMax, fit.maxVisibleY);
      // ... and no further than that: the button, the content's end, still stands on the side
      // of the screen its strip runs to (the right, seen through the Stage's mirror).
      double stageX = c.mirror ? g.WIDTH - b.centerX() : b.centerX();
      // The mirror turns x into WIDTH - x. With a WIDTH of 480, a mirrored button at 100 counts as
      // 380, which is beyond the limit of 280.
      EXPECT_GT(stageX, g.WIDTH / 2 + 40);
      // Inside the window, which clips the strip.
      eng::Point centre = sv->contentToLocal({b.centerX(), b.centerY()});
      // Measured in the strip's own coordinates, which undo its tilt, so one comparison with the
      // width serves all three angles. The 1e-9 allows for rounding.
      EXPECT_LE(centre.x + 30, sv->width() + 1e-9);
      // Not under the HUD, and the top-most touch target all over it: the strip's own window
      // (not a strip crossing above it) hands the touch to the button.
      auto overlaps = [&](const eng::Bounds& o) {
        // Boxes overlap only if they do so on both axes. The strict comparisons let edges touch.
        return b.xMin < o.xMax && o.xMin < b.xMax && b.yMin < o.yMax && o.yMin < b.yMax;
      };
      for (const auto& h : hud) EXPECT_FALSE(overlaps(h));
      for (eng::Point p : {eng::Point{0, 0}, {20, 0}, {-20, 0}, {0, 20}, {0, -20}}) {
        eng::Point at{b.centerX() + p.x, b.centerY() + p.y};
        auto top = t.rt.display.hitTest(t.rt.display.stage(), at);
        ASSERT_TRUE(top);
        EXPECT_EQ(top->parent(), sv.get()) << top->name;
        // A second hit test, begun at the strip's content, shows that the button itself lies at
        // this point and not just its window.
        EXPECT_EQ(t.rt.display.hitTest(sv->content(), at), button);
      }
    }
  }
}

// --- Question 5 ------------------------------------------------------------------------------

class Question5 : public Questions {
 protected:
  // A visit that has just begun: the temperature stands at 1 + (ms since the scene was built) / 30.
  void fresh() {
    show(5);
    // Rebuilds the scene so that the time since building is practically zero. The two checks must
    // come before the 60 ms wait, which is two steps of 30 ms and moves the reading on.
    t.g().questionmanager->reloadCurrentQuestion();
    EXPECT_EQ(reading(), "1");
    EXPECT_NEAR(progress(), 0.5, 1e-9);
    t.advance(60);  // the end of the scene change, after which touches count
  }
  std::string reading() { return std::static_pointer_cast<eng::Text>(find("reading"))->text(); }
  double progress() {
    return std::static_pointer_cast<nog::ProgressBar>(find("temperature bar"))->getProgress();
  }
  // Holds the stop button down until the reading shows `T`, then lifts the finger.
  void stopAt(int T) {
    eng::Bounds b = find("stop button")->contentBounds();
    t.press(b.centerX(), b.centerY());
    // A reading lasts 30 ms and a frame about 17 ms, so no value is skipped. The limit of 1000
    // frames makes a reading that never comes fail instead of hanging the test.
    for (int i = 0; i < 1000 && reading() != std::to_string(T); ++i) t.frame();
    ASSERT_EQ(reading(), std::to_string(T));
    t.release(b.centerX(), b.centerY());
  }
};

TEST_F(Question5, StoppingFrom97To103IsRight) {
  // The sequencer moves on only into a scene that exists.
  t.addStandInScene("Question6");
  // Both ends of the accepted range and its middle. The ends count as right.
  for (int T : {97, 100, 103}) {
    SCOPED_TRACE(T);
    fresh();
    stopAt(T);
    EXPECT_EQ(lives(), 5);
    EXPECT_EQ(t.g().questionmanager->getCurrentQuestionNumber(), 6);
  }
}

TEST_F(Question5, StoppingOutsideCostsALifeAndRestartsFromOne) {
  // 96 and 104 are the nearest misses on either side, 10 is far too early, and 199 is the last
  // reading before the pot boils over at 200.
  for (int T : {96, 104, 10, 199}) {
    SCOPED_TRACE(T);
    fresh();
    stopAt(T);
    EXPECT_EQ(lives(), 4);
    EXPECT_EQ(t.rt.scenes.current(), "Question5");
    // The finger lifts on the frame where T first shows, so two frames, about 33 ms, take in the
    // next 30 ms step, which counts from 1 to 2.
    t.frames(2);  // the next step shows the restart
    EXPECT_EQ(reading(), "2");
    EXPECT_NEAR(progress(), 1.0, 1e-9);
  }
}

TEST_F(Question5, ReadingAndBarFollowTheTemperature) {
  fresh();
  for (int i = 0; i < 1000 && reading() != "150"; ++i) t.frame();
  // The bar shows a percentage of 200, half the reading: 150 gives 75, just as 1 gives 0.5 in
  // fresh().
  EXPECT_NEAR(progress(), 75, 1e-9);
}

TEST_F(Question5, WaitingBoilsOverAndCostsALifeEveryTwoHundredSteps) {
  fresh();
  // fresh() has already used 60 ms, so this ends at 5930 ms, 40 ms short of the 5970 at which 1 +
  // ms / 30 reaches 200.
  t.advance(199 * 30 - 100);
  EXPECT_EQ(lives(), 5);
  t.advance(200);
  EXPECT_EQ(lives(), 4);
  // Now at about 12,100 ms. A full round of 200 steps takes 6000 ms, so the second boil-over, near
  // 11,970, has passed and the third is far off.
  t.advance(199 * 30);
  EXPECT_EQ(lives(), 3);
}

TEST_F(Question5, BoilingOverWithTheLastLifeStopsTheHeatUnderTheSecondChance) {
  fresh();
  setLives(1);
  for (int i = 0; i < 1000 && lives() == 1; ++i) t.frame();
  EXPECT_TRUE(secondChanceOpen());
  // Boiling over puts the temperature back to 1 at once, and with no lives left no further step
  // follows to raise it.
  EXPECT_EQ(reading(), "1");
  t.advance(3000);
  EXPECT_EQ(reading(), "1");
}

TEST_F(Question5, BackgroundCostsALifeWithoutResettingAndTheLastLifeStopsTheHeat) {
  fresh();
  t.advance(600);
  tapBackground();
  EXPECT_EQ(lives(), 4);
  int before = std::stoi(reading());
  // About 660 ms of heating gives a reading near 23. Had the background press reset the
  // temperature, it would be close to 1.
  EXPECT_GT(before, 15);
  t.advance(300);
  EXPECT_GT(std::stoi(reading()), before);  // two lives and more: the heating goes on

  setLives(1);
  tapBackground();
  EXPECT_TRUE(secondChanceOpen());
  std::string frozen = reading();
  t.advance(3000);
  EXPECT_EQ(reading(), frozen);
}

TEST_F(Question5, SecondChanceReloadsTheQuestionWithFiveLivesAndAFreshTemperature) {
  fresh();
  setLives(1);
  tapBackground();
  ASSERT_TRUE(secondChanceOpen());
  ASSERT_TRUE(t.tapText("Yes"));
  t.settleScene();
  EXPECT_EQ(t.rt.scenes.current(), "Question5");
  EXPECT_EQ(lives(), 5);
  // Reading 30 takes 29 steps, or 870 ms, from a fresh start, so the limit leaves time for the
  // scene to settle.
  EXPECT_LT(std::stoi(reading()), 30);
  // Twenty more steps of 30 ms, which lift even a reading of 1 to about 21, clear of the 15
  // checked next.
  t.advance(600);
  EXPECT_GT(std::stoi(reading()), 15);  // the new visit heats again
}

}  // namespace
