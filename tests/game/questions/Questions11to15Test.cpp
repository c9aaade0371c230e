// Questions 11 to 15.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "QuestionTestKit.h"
#include "game/content/PictureWords.h"
#include "game/services/SoundManager.h"

using nog::test::Questions;
using nog::test::TitleCase;

namespace {

// Plays Questions 11 to 15 with taps, swipes and stepped time, then checks lives, scene changes,
// sounds and object states. Name lookups search the scene now shown, so show comes before them,
// and tests that loop over cases call it again to start a fresh run on the same game. The swipe
// helper alternates frames and moves, and the row sweeps build on it. Tests that count clicks call
// withSounds after show and before the presses they count.
class Questions11to15 : public Questions {
 protected:
  void withSounds() {
    t.g().shouldPlaySounds = true;
    t.g().soundmanager->loadSFX();
  }
  int clicks() {
    // Searching with rfind from position 0 can match only at the start, so whatever an entry holds
    // after the file name is ignored. The total covers the whole log returned, so to isolate one
    // press, take the count before it.
    auto s = t.events("sound");
    return static_cast<int>(std::count_if(
        s.begin(), s.end(), [](const std::string& e) { return e.rfind("Sounds/test2.wav", 0) == 0; }));
  }
  std::shared_ptr<nog::Bomb> bomb() { return std::dynamic_pointer_cast<nog::Bomb>(find("bomb")); }
  // A missing name is already a recorded failure in find; the default point only lets the test run
  // on. The centre is measured at the call, so ask again after the object has moved.
  eng::Point centreOf(const std::string& name) {
    auto o = find(name);
    if (!o) return {};
    eng::Bounds b = o->contentBounds();
    return {b.centerX(), b.centerY()};
  }
  void tapAt(eng::Point p) { t.tap(p.x, p.y); }
  void move(eng::Point p) { t.rt.touch.send(eng::Phase::Move, p); }
  /// One finger from `from` to `to`, a move every `stepUnits` of the way and a frame between.
  void swipe(eng::Point from, eng::Point to, double stepUnits) {
    t.press(from.x, from.y);
    const double len = std::hypot(to.x - from.x, to.y - from.y);
    // Rounding up keeps moves no longer than stepUnits: 100 units at 12 gives 9 moves of about
    // 11.1. The minimum of 1 keeps a zero-length swipe from dividing by zero below.
    const int n = std::max(1, static_cast<int>(std::ceil(len / stepUnits)));
    for (int i = 1; i <= n; ++i) {
      t.frame();
      move({from.x + (to.x - from.x) * i / n, from.y + (to.y - from.y) * i / n});
    }
    t.release(to.x, to.y);
    t.frame();
  }
  std::string candy(int k) { return "candy " + std::to_string(k); }
  /// Row 0..6 swept from left of its first candy to right of its last (the top row's last candy
  /// lies partly under the help button: the finger collects it on the part that shows).
  void sweepRow(int row) {
    // Candies are numbered from 1, seven to a row: row 3 runs from 3 * 7 + 1 = 22 to 28. Both ends
    // are looked up before the finger lands, so they must still be in the scene.
    eng::Point l = centreOf(candy(row * 7 + 1)), r = centreOf(candy(row * 7 + 7));
    swipe({l.x - 40, l.y}, {r.x + 40, r.y}, 12);
  }
  // A candy counts once it has left the scene or has stopped listening for touches. This uses
  // named rather than find because find would record a failure for a candy that is rightly gone.
  bool collected(int k) {
    auto c = nog::test::named(scene(), candy(k));
    return !c || !c->hasTouchListener();
  }
  int collectedCount() {
    int n = 0;
    for (int k = 1; k <= 49; ++k) n += collected(k);
    return n;
  }
  std::string title() {
    auto text = std::dynamic_pointer_cast<eng::Text>(find("question text"));
    return text ? text->text() : "";
  }
};

// --- Titles ------------------------------------------------------------------------------------

TEST_F(Questions11to15, TitlesAreSetAtTheirSizesAndFitTheScreen) {
  const double q11Top = t.g().HEIGHT / 2 - 40;  // it flashes in the middle before it goes up
  // The numbers are the size above questionTextSize, the wrap width and the line count. Only
  // Question 11 gives a top edge; the others fall back to questionTitlePosition in expectTitle.
  for (TitleCase c : {TitleCase{11, 26, 390, 2, q11Top},
                      {12, 6, 390, 1},
                      {13, 8, 390, 2},
                      {14, 6, 390, 1},
                      {15, 8, 0, 1}}) {
    SCOPED_TRACE("Question" + std::to_string(c.question));
    show(c.question);
    expectTitle(c);
  }
}

// --- Question 11 -------------------------------------------------------------------------------

TEST_F(Questions11to15, Q11TitleFlashesAndEndsInTheQuestionColourBeforeTheCandiesCome) {
  show(11);  // 400 ms into the scene: two of the ten flashes are over
  nog::Game& g = t.g();
  auto text = find("question text");
  int switches = 0;
  bool purple = false;
  double r = text->fill().color.r;
  while (!nog::test::named(scene(), "candy grid") && t.clock.millis() < 10000) {
    tapBackground();  // presses on empty space cost nothing, before the grid too
    // A switch is a change in the red channel since the last look. Two of the ten flashes have
    // passed by now, which leaves the 8 expected below.
    if (text->fill().color.r != r) ++switches, r = text->fill().color.r;
    purple = purple || std::abs(r - 146 / 255.0) < 1e-9;
  }
  EXPECT_EQ(switches, 8);
  EXPECT_TRUE(purple);
  EXPECT_EQ(r, g.questionColour.r);
  EXPECT_EQ(text->alpha, 0);
  ASSERT_TRUE(bomb());
  EXPECT_EQ(bomb()->count(), 6);
  EXPECT_EQ(scene().children().back(), bomb());  // above the HUD
  tapBackground();
  EXPECT_EQ(lives(), 5);
}

TEST_F(Questions11to15, Q11OneSwipeCollectsEveryCandyUnderItsPathAndSevenSweepAllOfThem) {
  show(11);
  withSounds();
  // Added to the 400 ms that show leaves behind, this makes 1950 ms, by which the candies must be
  // there to be looked up.
  t.advance(1550);
  // Row 4 from beyond its first candy to beyond its last: those seven and no others.
  eng::Point a = centreOf(candy(22)), b = centreOf(candy(28));
  swipe({a.x - 40, a.y}, {b.x + 40, b.y}, 12);
  for (int k = 22; k <= 28; ++k) EXPECT_TRUE(collected(k)) << k;
  EXPECT_EQ(collectedCount(), 7);
  EXPECT_EQ(clicks(), 7);
  // Row index 3, candies 22 to 28, is left out because it has just been collected. The 7 clicks so
  // far and 6 * 7 = 42 more make 49.
  for (int row : {0, 1, 2, 4, 5, 6}) sweepRow(row);
  EXPECT_EQ(lastScene(), "Question12");
  EXPECT_EQ(clicks(), 49);
  EXPECT_EQ(lives(), 5);
}

TEST_F(Questions11to15, Q11TheBombDecidesOnTheLastCandy) {
  for (bool inTime : {true, false}) {
    SCOPED_TRACE(inTime ? "49th candy with the bomb at 1" : "bomb with one candy left");
    show(11);
    withSounds();
    t.advance(1550);
    // Every candy but the middle one: six rows swept, and the rest of the middle row pressed.
    for (int row : {0, 1, 2, 4, 5, 6}) sweepRow(row);
    for (int k : {22, 23, 24, 26, 27, 28}) tapAt(centreOf(candy(k)));
    // Six swept rows give 42 and the six taps make 48, so candy 25 alone is left to decide the
    // round.
    ASSERT_EQ(collectedCount(), 48);
    while (bomb()->count() > 1) t.frame();
    if (inTime) {
      tapAt(centreOf(candy(25)));
      EXPECT_EQ(lastScene(), "Question12");
      // Long enough for a bomb standing at 1 to go off if the last candy had not stopped it.
      t.advance(2000);
      EXPECT_EQ(lives(), 5);
      auto sounds = t.events("sound");
      EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                              [](const std::string& s) { return s.find("bomb") != std::string::npos; }),
                0);
    } else {
      t.advance(1100);
      EXPECT_EQ(lives(), 0);
      EXPECT_TRUE(secondChanceOpen());
    }
  }
}

// --- Question 12 -------------------------------------------------------------------------------

TEST_F(Questions11to15, Q12AShakeAfterLostLivesMixesThePotionAndNothingCostsALifeAfterIt) {
  show(12);
  withSounds();
  ASSERT_TRUE(t.tapText("Stir it"));
  tapNamed("potion");
  EXPECT_EQ(lives(), 3);
  auto potion = find("potion");
  const double restX = potion->x, restY = potion->y;
  // The two presses above, on the answer text and on the potion, cost a life each. The shake
  // itself must click within the next frame.
  t.rt.motion.shake();
  t.frame();
  EXPECT_EQ(clicks(), 1);
  t.frames(2);
  EXPECT_NE(std::hypot(potion->x - restX, potion->y - restY), 0);
  EXPECT_EQ(find("background")->x, t.g().WIDTH / 2);  // the potion alone shakes
  ASSERT_TRUE(t.tapText("Blend it"));
  tapBackground();
  t.rt.motion.shake();
  // By now the potion must be back exactly where it rested while the scene still holds; the next
  // 800 ms bring the change.
  t.advance(1200);
  EXPECT_EQ(potion->x, restX);
  EXPECT_EQ(potion->y, restY);
  EXPECT_EQ(lives(), 3);
  EXPECT_EQ(lastScene(), "Question12");
  t.advance(800);
  EXPECT_EQ(lastScene(), "Question13");
  // One click came with the first shake. Everything after it, the second shake included, adds just
  // one more.
  EXPECT_EQ(clicks(), 2);
}

TEST_F(Questions11to15, Q12AfterTheLastLifeStopAShakeDoesNothing) {
  show(12);
  setLives(1);
  ASSERT_TRUE(t.tapText("Whisk it"));
  ASSERT_TRUE(secondChanceOpen());
  // The scene has to give up its motion listener along with the last life, or a later shake could
  // still mix the potion and lead on.
  EXPECT_EQ(t.rt.motion.listenerCount(), 0u);
  t.rt.motion.shake();
  t.advance(2500);
  EXPECT_EQ(lastScene(), "Question12");
}

// --- Question 13 -------------------------------------------------------------------------------

TEST_F(Questions11to15, Q13EachMummyTurnsNinetyDegreesASecondTheMiddleOneBackwards) {
  show(13);
  auto left = find("left mummy"), middle = find("middle mummy");
  double l0 = left->rotation, m0 = middle->rotation;
  t.advance(1000);
  // Adding 720 before the remainder keeps a wrapped angle positive: from 300 to 30 is -270, then
  // 450, then 90. The middle mummy turns backwards, so its two angles are passed the other way
  // round.
  auto turned = [](double from, double to) { return std::fmod(to - from + 720, 360.0); };
  EXPECT_NEAR(turned(l0, left->rotation), 90, 1.6);
  EXPECT_NEAR(turned(middle->rotation, m0), 90, 1.6);
  // 600 frames are ten seconds, or 900 degrees, so each mummy passes a whole turn at least twice
  // and its wrap is tested.
  for (int i = 0; i < 600; ++i) {
    t.frame();
    EXPECT_LE(left->rotation, 360);
    EXPECT_GE(middle->rotation, -360);
  }
}

struct UprightCase {
  double left, middle, right;
  bool passes;
};

TEST_F(Questions11to15, Q13APressPassesOnlyWhenAllThreeAreWithinTenDegreesOfUpright) {
  // The limit is exclusive and measured from the nearest whole turn: 350.5 is 9.5 off and passes,
  // while 10, 350 and -350 are exactly 10 off and fail. One mummy outside the limit is enough to
  // fail.
  const UprightCase cases[] = {
      {0, 0, 0, true},    {9.5, -9.5, 350.5, true}, {360, -360, 355, true}, {10, 0, 0, false},
      {350, 0, 0, false}, {0, 0, 10.5, false},      {0, -355, 0, true},     {0, -5, 0, true},
      {0, -10, 0, false}, {0, -350, 0, false},      {0, -180, 0, false},    {5, 5, 200, false},
  };
  for (const UprightCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.middle) + " " + std::to_string(c.right));
    show(13);
    // The angles are set with no frame before the press. A mummy turns 1.5 degrees a frame, so 9.5
    // could become 11 and fail.
    find("left mummy")->rotation = c.left;
    find("middle mummy")->rotation = c.middle;
    find("right mummy")->rotation = c.right;
    // Pressed while all three still turn: the angles at the press decide.
    eng::Point p = centreOf("middle mummy");
    t.press(p.x, p.y);
    // Checked before the release, so the press itself must bring the change. A failed press on a
    // mummy costs no life.
    EXPECT_EQ(lastScene(), c.passes ? "Question14" : "Question13");
    t.release(p.x, p.y);
    EXPECT_EQ(lives(), 5);
  }
}

TEST_F(Questions11to15, Q13StoppingEachMummyWhenUprightSolvesIt) {
  show(13);
  for (const char* name : {"left mummy", "right mummy", "middle mummy"}) {
    auto m = find(name);
    for (int i = 0; i < 400; ++i) {
      // Adding 360 maps the middle mummy's negative angles into the same range: -3 becomes 357.
      // The window is 4 degrees wide, so steps of 1.5 cannot jump over it, and it leaves 8 degrees
      // to spare before the limit. The 400 frames allow 600 degrees, more than a full turn.
      double a = std::fmod(m->rotation + 360, 360.0);
      if (a < 2 || a > 358) break;
      t.frame();
    }
    tapNamed(name);
    EXPECT_EQ(lives(), 5);
  }
  EXPECT_EQ(lastScene(), "Question14");
}

TEST_F(Questions11to15, Q13TheBackgroundCostsALifeAndTheLastOneStopsTheTurning) {
  show(13);
  tapBackground();
  EXPECT_EQ(lives(), 4);
  setLives(1);
  tapBackground();
  ASSERT_TRUE(secondChanceOpen());
  auto left = find("left mummy");
  double a = left->rotation;
  // A mummy still turning would move 45 degrees in this time, so exact equality shows that it
  // stopped.
  t.advance(500);
  EXPECT_EQ(left->rotation, a);
}

// --- Question 14 -------------------------------------------------------------------------------

constexpr std::array<const char*, 12> kReapers{"orange", "white",  "orange", "white",  "white", "white",
                                               "orange", "orange", "white",  "orange", "white", "white"};

TEST_F(Questions11to15, Q14TheTitleNamesEachStepAndAWrongPressKeepsIt) {
  show(14);
  withSounds();
  // Held from here because find searches only the scene shown, and the bomb is checked after the
  // move to Question 15 has begun.
  auto b = bomb();
  for (size_t i = 0; i < kReapers.size(); ++i) {
    const std::string right = kReapers[i], other = right == "orange" ? "white" : "orange";
    EXPECT_NE(title().find(right), std::string::npos) << i << ": " << title();
    // Step 4 wants white, so the orange reaper and the background cost a life each and the title
    // must still say white. The tap after this block then completes the same step.
    if (i == 4) {
      tapNamed(other + " reaper");
      tapBackground();
      EXPECT_EQ(lives(), 3);
      EXPECT_NE(title().find(right), std::string::npos) << title();
    }
    tapNamed(right + " reaper");
  }
  EXPECT_EQ(lastScene(), "Question15");
  EXPECT_EQ(clicks(), 12);
  EXPECT_FALSE(b->isCounting());
}

TEST_F(Questions11to15, Q14TheBombAfterElevenRightStepsTakesAllLives) {
  show(14);
  for (size_t i = 0; i < 11; ++i) tapNamed(std::string(kReapers[i]) + " reaper");
  t.advance(8000);
  EXPECT_EQ(lives(), 0);
  EXPECT_TRUE(secondChanceOpen());
  EXPECT_EQ(lastScene(), "Question14");
}

// --- Question 15 -------------------------------------------------------------------------------

TEST_F(Questions11to15, Q15TheLooseWordCoversTheKindsWordAsTheFontSetsIt) {
  show(15);
  const std::string kind = nog::content::SEED_KIND;
  // The second pass continues in the same scene, so the word is checked against the title for 6
  // packs and then for 1, where the text has a different width.
  for (int presses : {0, 5}) {
    for (int i = 0; i < presses; ++i) tapNamed("seed packet");
    auto text = std::dynamic_pointer_cast<eng::Text>(find("question text"));
    auto word = std::dynamic_pointer_cast<eng::Text>(find("loose word"));
    const std::string s = text->text();
    const size_t at = s.find(kind);
    ASSERT_NE(at, std::string::npos) << s;
    eng::Fonts& fonts = t.g().display().fonts();
    const double size = text->fontSize();
    // The rest of the line after the word, measured on its own, sits right of the word.
    const double tail = fonts.layout(t.g().TEXT, size, s.substr(at + kind.size()), 0).width;
    eng::Bounds tb = text->contentBounds(), wb = word->contentBounds();
    // Taking the tail's width from the line's right edge gives the point where the word ends: an
    // edge at 300 and a tail of 90 put it at 210. This relies on the title being a single
    // unwrapped line.
    EXPECT_NEAR(tb.xMax - tail, wb.xMax, 3) << s;
    EXPECT_NEAR(tb.yMin, wb.yMin, 1e-9);
    EXPECT_GT(wb.xMin, tb.xMin);
  }
}

TEST_F(Questions11to15, Q15CountDownToOneThenPutTheWordOnTheLabel) {
  t.addStandInScene("Question16");  // the sequencer moves on only into a scene that exists
  show(15);
  withSounds();
  const std::string kind = nog::content::SEED_KIND;
  EXPECT_EQ(title(), "Buy 6 " + kind + " seed packs!");
  // The text's word before the count reaches one is part of the title: a press costs a life.
  tapNamed("loose word");
  EXPECT_EQ(lives(), 4);
  for (int i = 0; i < 5; ++i) tapNamed("seed packet");
  EXPECT_EQ(title(), "Buy 1 " + kind + " seed pack!");
  EXPECT_EQ(find("seed packet")->alpha, 0);
  EXPECT_EQ(find("blank seed packet")->alpha, 1);
  tapNamed("seed packet");  // the blank one shows
  EXPECT_EQ(lives(), 3);

  auto word = find("loose word");
  eng::Point w = centreOf("loose word"), slot = centreOf("label slot");
  // A drop beside the label costs nothing and leaves the word visible where it lies.
  swipe(w, {slot.x + 150, slot.y + 60}, 10);
  EXPECT_EQ(word->alpha, 1);
  EXPECT_EQ(lives(), 3);
  EXPECT_EQ(find("blank seed packet")->alpha, 1);
  // The centre is read again because the word now lies where the first drop left it; the point in
  // w is out of date.
  swipe(centreOf("loose word"), slot, 10);
  EXPECT_EQ(word->alpha, 0);
  EXPECT_FALSE(word->hasTouchListener());
  EXPECT_EQ(find("seed packet")->alpha, 1);
  EXPECT_EQ(find("blank seed packet")->alpha, 0);
  const int before = clicks();
  tapNamed("seed packet");
  EXPECT_EQ(lastScene(), "Question16");
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(lives(), 3);
}

}  // namespace
