// Questions 6 to 10.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QuestionTestKit.h"
#include "engine/widgets/PushButton.h"
#include "game/content/HiddenWords.h"
#include "game/content/PictureWords.h"
#include "game/run/QuestionSequence.h"
#include "game/run/Run.h"
#include "game/services/SoundManager.h"

using nog::test::named;
using nog::test::Questions;
using nog::test::TestGame;
using nog::test::TestGameOptions;

namespace {

// Names of the scene's children from the bottom up, a group's children in brackets after it.
std::string layers(const eng::Group& g, const eng::ObjectPtr& hud) {
  // Only the child named "counter" is opened up; other groups, such as the witches or the webs,
  // are listed by name alone because their contents vary or are many. The HUD is matched by
  // pointer before any name is read.
  std::string s;
  for (const auto& c : g.children()) {
    if (!s.empty()) s += ", ";
    if (c == hud) {
      s += "HUD";
      continue;
    }
    s += c->name;
    if (c->name == "counter") s += " [" + layers(static_cast<const eng::Group&>(*c), hud) + "]";
  }
  return s;
}

// --- The contract ----------------------------------------------------------------------------

struct SceneCase {
  // The title row also supplies the question number to show; the string is compared with what
  // layers() builds, so its commas and brackets have to match exactly.
  nog::test::TitleCase title;
  const char* layers;
};

TEST_F(Questions, Q6to10TitlesAndLayers) {
  const SceneCase cases[] = {
      {{6, 2, 380, 1}, "background, question text, witches, HUD"},
      {{7, 4, 390, 1}, "background, question text, left tombstone, right tombstone, hidden tombstone, HUD"},
      {{8, 10, 390, 1}, "background, hidden word, HUD, webs, question text, bomb"},
      {{9, 3, 390, 1},
       "background, question text, cat, eyes, left button, right button, left arrow, right arrow, HUD"},
      {{10, 6, 390, 1},
       "background, question text, counter [counter minus, counter plus, counter number], submit button, "
       "sign, HUD"},
  };
  for (const SceneCase& c : cases) {
    SCOPED_TRACE("Question" + std::to_string(c.title.question));
    show(c.title.question);
    EXPECT_EQ(layers(scene(), t.g().HUD), c.layers);
    expectTitle(c.title);
  }
}

// --- Question 6 ------------------------------------------------------------------------------

class Question6 : public Questions {
 protected:
  eng::Group& witches() { return static_cast<eng::Group&>(*find("witches")); }
  std::string title() { return std::static_pointer_cast<eng::Text>(find("question text"))->text(); }
  // Waits for a witch well inside the screen and presses it, as a player would.
  bool catchOne() {
    nog::Game& g = t.g();
    // Gives a witch up to 600 frames to come 100 units inside either side and 60 below the top,
    // where a press is sure to land on the screen. The first one found is pressed, and the method
    // returns at once, because a catch may change the very list being walked.
    for (int i = 0; i < 600; ++i) {
      for (const auto& w : witches().children()) {
        eng::Bounds b = w->contentBounds();
        if (b.centerX() > g.minVisibleX + 100 && b.centerX() < g.maxVisibleX - 100 &&
            b.centerY() > g.minVisibleY + 60) {
          t.tap(b.centerX(), b.centerY());
          return true;
        }
      }
      t.frame();
    }
    return false;
  }
};

TEST_F(Question6, TenCatchesLeadOnAndTheTitleCountsDown) {
  for (bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "mirror" : "normal");
    show(6, mirror);
    EXPECT_EQ(title(), "Catch 10 witches!");
    // Eight catches leave 2 to go and nine leave 1, where the word turns singular. The title is
    // not read after the tenth, when the scene moves on.
    for (int caught = 1; caught <= 10; ++caught) {
      ASSERT_TRUE(catchOne()) << "catch " << caught;
      if (caught == 8) {
        EXPECT_EQ(title(), "Catch 2 witches!");
      }
      if (caught == 9) {
        EXPECT_EQ(title(), "Catch 1 witch!");
      }
    }
    EXPECT_EQ(lives(), 5);
    EXPECT_EQ(lastScene(), "Question7");
  }
}

TEST_F(Question6, WitchesCrossFromEitherSideFacingTheirWayAndGoAtTheFarSide) {
  show(6);
  // The addresses serve only as identities from one frame to the next and are never followed.
  std::map<const eng::DisplayObject*, double> lastX;
  std::set<std::string> flights;
  size_t most = 0;
  for (int i = 0; i < 60 * 12; ++i) {
    t.frame();
    std::map<const eng::DisplayObject*, double> nowX;
    for (const auto& w : witches().children()) {
      nowX[w.get()] = w->x;
      auto before = lastX.find(w.get());
      // A direction needs two positions, so a witch seen for the first time, or one that has not
      // moved, is skipped.
      if (before == lastX.end() || before->second == w->x) continue;
      const bool rightwards = w->x > before->second;
      // The picture faces left; a witch flying to the right is mirrored.
      flights.insert(std::string(rightwards ? "rightwards" : "leftwards") +
                     (w->xScale == (rightwards ? -1 : 1) ? ", facing its way" : ", facing back"));
    }
    // Replaced as a whole, so witches that have left drop out of the comparison.
    lastX = nowX;
    most = std::max(most, witches().numChildren());
  }
  // Equality with the full set demands both directions and at the same time rules out a single
  // frame of a witch facing back.
  EXPECT_EQ(flights, (std::set<std::string>{"rightwards, facing its way", "leftwards, facing its way"}));
  // At most three flights of up to 1.5 s overlap, one started every 0.5 s: arrived witches go.
  EXPECT_LE(most, 4u);
  EXPECT_EQ(lives(), 5);
}

TEST_F(Question6, BackgroundCostsALifeAndOnlyTheLastOneStopsTheSpawning) {
  show(6);
  // With two lives, the first press shows that an ordinary loss leaves the spawning alone and the
  // second takes the last life.
  setLives(2);
  tapBackground();
  EXPECT_EQ(lives(), 1);
  t.advance(1000);
  EXPECT_GT(witches().numChildren(), 0u);  // still coming

  tapBackground();
  EXPECT_TRUE(secondChanceOpen());
  // Flights under way end at the far side; no new witch comes.
  t.advance(2000);
  EXPECT_EQ(witches().numChildren(), 0u);
  // Three further seconds would have brought six new witches at one every 0.5 s.
  t.advance(3000);
  EXPECT_EQ(witches().numChildren(), 0u);
}

// --- Question 7 ------------------------------------------------------------------------------

TEST_F(Questions, Q7BothTombstoneImagesAndTheBackgroundCostALife) {
  show(7);
  tapNamed("left tombstone");
  tapNamed("right tombstone");
  tapBackground();
  // Three wrong presses from 5 lives, one for each thing pressed.
  EXPECT_EQ(lives(), 2);
  EXPECT_EQ(t.rt.scenes.current(), "Question7");
}

struct Screen {
  int w, h;
  bool mirror;
};

// The hidden target lies over the small tombstone of the background picture, enough of it is on
// screen to be seen and pressed, and a press on what shows of it is right.
TEST(Question7Target, CoincidesWithThePicturesTombstoneOnEveryScreen) {
  for (Screen s : {Screen{960, 640, false},
                   {960, 640, true},
                   {1024, 768, false},
                   {1024, 768, true},
                   {1136, 640, false},
                   {1136, 640, true}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + (s.mirror ? " mirror" : ""));
    // The screen size is fixed when the game is set up, so each case gets a game of its own.
    TestGame t(TestGameOptions{.screenW = s.w, .screenH = s.h});
    t.startRun(7, s.mirror);
    auto group = t.rt.scenes.currentGroup().lock();
    auto target = named(*group, "hidden tombstone");
    auto bg = named(*group, "background");
    ASSERT_TRUE(target && bg);
    // Where the picture's tombstone stands: 45 units from the picture's left edge, 275 from its top.
    eng::Point stone = bg->worldMatrix().apply({45 - 570 / 2.0, 275 - 380 / 2.0});
    // The picture measures 570 by 380 around its centre, so the stone's local point is (45 - 285,
    // 275 - 190) = (-240, 85). The background's matrix carries it to the screen, mirroring
    // included.
    eng::Bounds b = target->contentBounds();
    EXPECT_NEAR(b.centerX(), stone.x, 1e-6);
    EXPECT_NEAR(b.centerY(), stone.y, 1e-6);

    const eng::ScreenFit& fit = t.rt.display.fit();
    // The part of the target within the visible range. With a target from -20 to 40 and a visible
    // left edge at 0, 40 units show.
    const double shownW = std::min(b.xMax, fit.maxVisibleX) - std::max(b.xMin, fit.minVisibleX);
    EXPECT_GE(shownW, 25);
    // The middle of the visible part, 20 in that example; the target's own centre could be too
    // near the edge or beyond it.
    const double x = (std::min(b.xMax, fit.maxVisibleX) + std::max(b.xMin, fit.minVisibleX)) / 2;
    t.tap(x, b.centerY());
    EXPECT_EQ(t.g().run->getLives(), 5);
    EXPECT_EQ(t.log.eventsOf("scene").back(), "Question8");
  }
}

// --- Question 8 ------------------------------------------------------------------------------

TEST_F(Questions, Q8BombLeadsOnUntouchedAndExplodesOverTheNextQuestion) {
  show(8);
  t.g().shouldPlaySounds = true;
  t.g().soundmanager->loadSFX();
  // The bomb started with the scene, the scene change (400 ms) ago.
  t.advance(4500);
  EXPECT_EQ(t.rt.scenes.current(), "Question8");
  t.advance(150);
  EXPECT_EQ(lastScene(), "Question9");
  EXPECT_EQ(lives(), 5);
  t.settleScene();
  auto sounds = t.events("sound");
  // Fatal, because size() - 2 is unsigned and would wrap around on a shorter list.
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_EQ(sounds[sounds.size() - 2].rfind("Sounds/test2.wav", 0), 0u);  // the click, then the bang
  EXPECT_EQ(sounds.back().rfind("Sounds/BombExplosion.wav", 0), 0u) << sounds.back();
  EXPECT_EQ(t.rt.scenes.current(), "Question9");
}

TEST_F(Questions, Q8NothingCostsALifeAndWebsMoveAnywhere) {
  show(8);
  nog::Game& g = t.g();
  auto webs = std::static_pointer_cast<eng::Group>(find("webs"));
  ASSERT_EQ(webs->numChildren(), 77u);
  tapBackground();
  tapNamed("hidden word");
  t.tap(g.WIDTH / 2, g.HEIGHT / 2);
  tapNamed("bomb");
  tapNamed("question text");
  EXPECT_EQ(lives(), 5);

  // A web dragged off the screen goes there: no edge clamps.
  auto web = t.rt.display.hitTest(t.rt.display.stage(), {g.WIDTH / 2, g.HEIGHT - 60});
  ASSERT_TRUE(web);
  ASSERT_EQ(web->parent(), webs.get());
  // Bounds without any size, used as a point: the centre is the press position itself.
  eng::Bounds b{g.WIDTH / 2, g.HEIGHT - 60, g.WIDTH / 2, g.HEIGHT - 60};
  double x0 = web->x;
  t.press(b.centerX(), b.centerY());
  // Ten moves of 30 units, one a frame, add up to 300. The web must cover exactly the same
  // distance.
  for (int i = 1; i <= 10; ++i) {
    t.frame();
    t.rt.touch.send(eng::Phase::Move, {b.centerX() + 30 * i, b.centerY()});
  }
  t.release(b.centerX() + 300, b.centerY());
  EXPECT_NEAR(web->x, x0 + 300, 1e-9);
  EXPECT_GT(web->contentBounds().xMin, g.maxVisibleX);
  EXPECT_EQ(lives(), 5);
}

TEST_F(Questions, Q8EveryBuildDrawsAFreshWordAndTheLastOneStays) {
  std::set<int> seen;
  // Stops as soon as all six words have turned up, and gives the draw 40 visits at most.
  for (int visit = 0; visit < 40 && seen.size() < 6; ++visit) {
    show(8);
    int k = t.g().trickOrTreat;
    ASSERT_GE(k, 1);
    ASSERT_LE(k, 6);
    seen.insert(k);
    auto word = std::static_pointer_cast<eng::Text>(find("hidden word"));
    // The stored number counts from 1 and the word list from 0.
    EXPECT_EQ(word->text(), nog::content::HIDDEN_WORDS[k - 1]);
    EXPECT_EQ(word->fontSize(), 28);
    EXPECT_GE(word->x, 40);
    EXPECT_LE(word->x, 380);
    EXPECT_GE(word->y, 70);
    EXPECT_LE(word->y, 165);
  }
  EXPECT_EQ(seen.size(), 6u);
  // Leaving the question keeps the word it hid.
  show(8);
  int last = t.g().trickOrTreat;
  // Past the five seconds of the bomb, so the question has been left by itself when the number is
  // read again.
  t.advance(5500);
  EXPECT_EQ(t.rt.scenes.current(), "Question9");
  EXPECT_EQ(t.g().trickOrTreat, last);
}

// --- Question 9 ------------------------------------------------------------------------------

struct EyesCase {
  const char* eyes;
  const char* button;
  bool right;
};

TEST_F(Questions, Q9TheButtonOnTheSideTheEyesPictureNamesIsRight) {
  const EyesCase cases[] = {{"Cat_eyesleft.png", "left", true},
                            {"Cat_eyesleft.png", "right", false},
                            {"Cat_eyesright.png", "right", true},
                            {"Cat_eyesright.png", "left", false}};
  for (const EyesCase& c : cases) {
    SCOPED_TRACE(std::string(c.eyes) + ", " + c.button + " button");
    std::string file;
    // The eyes are drawn anew with each visit, so the question is shown again until the wanted
    // picture comes up. The name starts out empty, which guarantees at least one visit.
    for (int i = 0; i < 40 && file != c.eyes; ++i) {
      show(9);
      file = std::static_pointer_cast<eng::Image>(find("eyes"))->file();
    }
    ASSERT_EQ(file, c.eyes);
    // The arrow lies over its button and lets the touch through to it.
    tapNamed(std::string(c.button) + " arrow");
    if (c.right) {
      EXPECT_EQ(lives(), 5);
      EXPECT_EQ(lastScene(), "Question10");
    } else {
      EXPECT_EQ(lives(), 4);
      EXPECT_EQ(t.rt.scenes.current(), "Question9");
    }
  }
  show(9);
  tapNamed("cat");
  EXPECT_EQ(lives(), 4);
}

// --- Question 10 -----------------------------------------------------------------------------

class Question10 : public Questions {
 protected:
  void showIn(int year, int month = 6, int day = 15) {
    // The sequencer moves on only into a scene that exists.
    t.addStandInScene("Question11");
    // The date is set before the scene is shown, so the question never sees another day.
    t.clock.setLocalDate({year, month, day, 1});
    show(10);
  }
  std::shared_ptr<nog::Counter> counter() { return std::static_pointer_cast<nog::Counter>(find("counter")); }
  void press(const char* button, int times) {
    for (int i = 0; i < times; ++i) tapNamed(button);
  }
  // Plus adds 10, minus takes 1: the fewest presses to reach n from 0.
  void dial(int n) {
    // Rounds up to whole tens and then takes the surplus back: 288 needs 29 plus and 290 - 288 = 2
    // minus, 0 needs none. The counter has to stand at 0 beforehand.
    int plus = (n + 9) / 10;
    press("counter plus", plus);
    press("counter minus", plus * 10 - n);
    // A fatal failure leaves only this helper; the calling test goes on.
    ASSERT_EQ(counter()->value(), n);
  }
};

TEST_F(Question10, ThisYearsAgeIsRight) {
  showIn(2026);
  press("counter plus", 29);
  press("counter minus", 2);
  // The right answer is the year minus 1738: 288 in 2026 and 289 in 2027.
  EXPECT_EQ(counter()->value(), 288);
  tapNamed("submit button");
  EXPECT_EQ(lives(), 5);
  EXPECT_EQ(t.g().questionmanager->getCurrentQuestionNumber(), 11);
}

TEST_F(Question10, TheAnswerChangesOnNewYearsDay) {
  // One day apart, the same 289 is first wrong and then right, so the answer depends on the
  // calendar year alone and not on the day within it.
  showIn(2026, 12, 31);
  dial(289);
  tapNamed("submit button");
  EXPECT_EQ(lives(), 4);
  EXPECT_EQ(counter()->value(), 289);  // a wrong submit leaves the value

  showIn(2027, 1, 1);
  // The newly shown scene has its counter back at 0, as dial needs.
  dial(289);
  tapNamed("submit button");
  EXPECT_EQ(lives(), 5);
  EXPECT_EQ(t.g().questionmanager->getCurrentQuestionNumber(), 11);
}

TEST_F(Question10, MinusAtZeroStaysAtZeroAndTheBackgroundCostsALife) {
  showIn(2026);
  // If the value went below zero out of sight, the two presses would show up here as -2.
  press("counter minus", 2);
  EXPECT_EQ(counter()->value(), 0);
  tapNamed("submit button");
  EXPECT_EQ(lives(), 4);
  EXPECT_EQ(counter()->value(), 0);
  // The sign is no button: like the background it costs a life, which takes 4 down to 2.
  tapNamed("sign");
  tapBackground();
  EXPECT_EQ(lives(), 2);
  EXPECT_EQ(t.rt.scenes.current(), "Question10");
}

}  // namespace
