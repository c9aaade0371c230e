// Questions 21 to 25.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QuestionTestKit.h"
#include "engine/display/Shapes.h"
#include "game/content/HiddenWords.h"
#include "game/content/PictureWords.h"
#include "game/run/QuestionSequence.h"

using nog::test::named;
using nog::test::Questions;
using nog::test::TitleCase;

namespace {

// The titles keep to their lines: a second line would run under the sign, the buttons or the eyes.
TEST_F(Questions, Q21To25TitlesAreSetAtTheirSizesAndWidths) {
  for (TitleCase c :
       {TitleCase{21, 8, 390, 1}, {22, 10, 390, 1}, {23, 8, 370, 1}, {24, 4, 390, 1}, {25, 5, 360, 1}}) {
    SCOPED_TRACE("Question" + std::to_string(c.question));
    show(c.question);
    expectTitle(c);
    EXPECT_EQ(scene().children().back(), c.question == 23 ? find("bomb") : t.g().HUD);
  }
}

// --- Question 21 -----------------------------------------------------------------------------

TEST_F(Questions, Q21OnlyTheShortenedBoardIsRight) {
  for (bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "mirror" : "normal");
    show(21, mirror);
    nog::Game& g = t.g();
    // Canvas points of the sign outside the odd board: the boards above and below it, the pole,
    // just under the odd board, and the question text.
    const double cx = g.WIDTH / 2, cy = g.HEIGHT / 2;
    const std::vector<eng::Point> misses{{cx, cy - 94},      {cx + 40, cy - 20},
                                         {cx, cy + 17},      {cx, cy + 70},
                                         {cx, cy - 57 + 18}, {cx, g.questionTitlePosition + 12}};
    setLives(10);
    for (eng::Point p : misses) t.tap(mirror ? g.WIDTH - p.x : p.x, p.y);
    EXPECT_EQ(lives(), 10 - static_cast<int>(misses.size()));
    EXPECT_EQ(t.rt.scenes.current(), "Question21");

    tapNamed(std::string("board:") + nog::content::STREET_ODD_SHORT);
    EXPECT_EQ(lastScene(), "Question22");
    EXPECT_EQ(lives(), 10 - static_cast<int>(misses.size()));
  }
}

// --- Question 22 -----------------------------------------------------------------------------

class Question22 : public Questions {
 protected:
  void releaseWord(int k) { ASSERT_TRUE(t.tapText(nog::content::HIDDEN_WORDS[k - 1])); }
};

TEST_F(Question22, EachWordStandsAtItsPlace) {
  show(22);
  nog::Game& g = t.g();
  const std::array<eng::Point, 6> places{
      {{-155, -60}, {155, -60}, {-155, 0}, {155, 0}, {-155, 60}, {155, 60}}};
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    auto button = std::dynamic_pointer_cast<nog::AnswerButton>(
        find(std::string("answer:") + nog::content::HIDDEN_WORDS[k - 1]));
    ASSERT_TRUE(button);
    eng::Bounds b = button->btn.lock()->contentBounds();
    EXPECT_NEAR(b.centerX(), g.WIDTH / 2 + places[k - 1].x, 1e-6);
    EXPECT_NEAR(b.centerY(), g.HEIGHT / 2 + places[k - 1].y, 1e-6);
    EXPECT_NEAR(b.width(), 130 * 0.9, 1e-6);
  }
  auto mark = find("question mark");
  t.advance(5100);
  EXPECT_NEAR(mark->rotation, 1080, 1e-6);
}

TEST_F(Question22, TheRightButtonIsTheWordTheWebQuestionStored) {
  for (int stored = 1; stored <= 6; ++stored) {
    SCOPED_TRACE(stored);
    t.g().trickOrTreat = stored;
    show(22);
    releaseWord(stored % 6 + 1);
    EXPECT_EQ(lives(), 4);
    EXPECT_EQ(t.rt.scenes.current(), "Question22");
    releaseWord(stored);
    EXPECT_EQ(lastScene(), "Question23");
    EXPECT_EQ(lives(), 4);
  }
}

TEST_F(Question22, WithNothingStoredEveryButtonCostsALife) {
  ASSERT_EQ(t.g().trickOrTreat, 0);
  show(22);
  setLives(10);
  for (int k = 1; k <= 6; ++k) releaseWord(k);
  EXPECT_EQ(lives(), 4);
  EXPECT_EQ(t.rt.scenes.current(), "Question22");
  // The picture and its question mark count as background.
  tapNamed("question mark");
  tapNamed("trick or treat");
  tapBackground();
  EXPECT_EQ(lives(), 1);
}

TEST_F(Question22, ASecondChanceKeepsTheRightButton) {
  t.g().trickOrTreat = 4;
  show(22);
  setLives(1);
  releaseWord(1);
  ASSERT_TRUE(secondChanceOpen());
  ASSERT_TRUE(t.tapText("Yes"));
  t.settleScene();
  ASSERT_EQ(t.rt.scenes.current(), "Question22");
  EXPECT_EQ(t.g().trickOrTreat, 4);
  releaseWord(4);
  EXPECT_EQ(lastScene(), "Question23");
}

// --- Question 23 -----------------------------------------------------------------------------

class Question23 : public Questions {
 protected:
  void join(int from, int to) {
    for (int k = from; k <= to; ++k) tapNamed("dot " + std::to_string(k));
  }
  std::shared_ptr<nog::Bomb> bomb() { return std::dynamic_pointer_cast<nog::Bomb>(find("bomb")); }
};

TEST_F(Question23, JoiningInOrderDrawsALineToEachDot) {
  show(23);
  nog::Game& g = t.g();
  join(1, 3);
  EXPECT_EQ(lives(), 5);
  auto lines = std::static_pointer_cast<eng::Group>(find("lines"));
  ASSERT_EQ(lines->children().size(), 3u);
  // Dot points from the coffin's centre; lines run 4 below them, the first one without length.
  const eng::Point coffin{g.WIDTH / 2, g.HEIGHT / 2 - 10};
  const std::array<eng::Point, 3> dots{{{20, 80}, {40, 40}, {60, 0}}};
  for (size_t i = 0; i < 3; ++i) {
    auto line = std::static_pointer_cast<eng::Line>(lines->children()[i]);
    const eng::Point a = dots[i == 0 ? 0 : i - 1], b = dots[i];
    ASSERT_EQ(line->points().size(), 2u);
    EXPECT_EQ(line->points()[0].x, coffin.x + a.x);
    EXPECT_EQ(line->points()[0].y, coffin.y + a.y + 4);
    EXPECT_EQ(line->points()[1].x, coffin.x + b.x);
    EXPECT_EQ(line->points()[1].y, coffin.y + b.y + 4);
  }
  // The title is out of the way while dots are joined; the next dot shows, the one after not yet.
  EXPECT_EQ(find("question text")->alpha, 0);
  EXPECT_EQ(find("dot 4")->alpha, 1);
  EXPECT_EQ(find("dot 5")->alpha, 0);
}

TEST_F(Question23, MissingTheNextDotCostsALifeWhileDotsRemain) {
  show(23);
  join(1, 4);
  tapNamed("dot 2");  // joined: it answers no more
  EXPECT_EQ(lives(), 4);
  tapNamed("dot 12");  // not shown yet: the press lands on the background
  EXPECT_EQ(lives(), 3);
  tapBackground();
  EXPECT_EQ(lives(), 2);
  join(5, 5);  // the game goes on at the dot that is due
  EXPECT_EQ(find("dot 6")->alpha, 1);
  EXPECT_EQ(lives(), 2);
}

TEST_F(Question23, AfterTheLastDotOnlyTheCoffinAnswers) {
  show(23);
  join(1, 20);
  ASSERT_EQ(lives(), 5);
  auto b = bomb();
  EXPECT_FALSE(b->isCounting());
  EXPECT_EQ(b->alpha, 0);
  EXPECT_EQ(find("coffin")->alpha, 1);
  EXPECT_EQ(find("dots")->alpha, 0);
  EXPECT_EQ(find("lines")->alpha, 0);
  auto title = std::static_pointer_cast<eng::Text>(find("question text"));
  EXPECT_EQ(title->alpha, 1);
  EXPECT_NE(title->text().find("coffin"), std::string::npos);

  tapBackground();
  t.tap(t.g().WIDTH / 2 - 110, t.g().HEIGHT / 2 - 90);  // where dot 14 stood
  t.advance(11000);                                     // long past the bomb's zero
  EXPECT_EQ(lives(), 5);
  EXPECT_EQ(t.rt.scenes.current(), "Question23");
  tapNamed("coffin");
  EXPECT_EQ(lastScene(), "Question24");
}

TEST_F(Question23, TheBombAfterNineteenDotsTakesEveryLife) {
  show(23);
  setLives(3);
  join(1, 19);
  ASSERT_EQ(lives(), 3);
  t.advance(10000);
  EXPECT_EQ(lives(), 0);
  EXPECT_TRUE(secondChanceOpen());
}

TEST_F(Question23, TheLastLifeFreezesTheBomb) {
  show(23);
  t.advance(2000);
  setLives(1);
  tapBackground();
  ASSERT_TRUE(secondChanceOpen());
  auto b = bomb();
  const int count = b->count();
  t.advance(9000);
  EXPECT_EQ(b->count(), count);
  EXPECT_FALSE(b->hasReachedZero());
}

// --- Question 24 -----------------------------------------------------------------------------

class Question24 : public Questions {
 protected:
  void pressBat(int k) { tapNamed("bat " + std::to_string(k)); }
  eng::Point batAt(int k) {
    eng::Bounds b = find("bat " + std::to_string(k))->contentBounds();
    return {b.centerX(), b.centerY()};
  }
  /// A press and a release a frame later, as `from` makes them.
  void pressBat(int k, eng::TouchFrom from) {
    const eng::Point p = batAt(k);
    t.rt.input.touch(eng::Phase::Press, p, 1, from);
    t.frame();
    t.rt.input.touch(eng::Phase::Release, p, 1, from);
    t.frame();
  }
  double y(int k) { return find("bat " + std::to_string(k))->y; }
  bool passed() { return t.g().questionmanager->getCurrentQuestionNumber() == 25; }
};

TEST_F(Question24, ThreeBatsPressedWithin350MsPass) {
  show(24);
  t.advance(700);
  pressBat(1);
  t.advance(120);
  pressBat(2);
  t.advance(120);
  EXPECT_FALSE(passed());
  pressBat(3);
  EXPECT_TRUE(passed());
  EXPECT_EQ(lives(), 5);
}

// A mouse is one pointer that must travel from bat to bat: a bat it stills waits a second before
// flying again. A finger's stays still a third of a second (a tap takes two frames here).
TEST_F(Question24, AMouseClickStillsABatForASecondAndAFingersPressForAThird) {
  using eng::TouchSource;
  struct Case {
    TouchSource source;
    double gapMs;
    bool passes;
  };
  for (Case c : {Case{TouchSource::Mouse, 300, true},
                 {TouchSource::Mouse, 430, true},
                 {TouchSource::Mouse, 550, false},
                 {TouchSource::Mouse, 1100, false},
                 {TouchSource::Finger, 120, true},
                 {TouchSource::Finger, 300, false}}) {
    SCOPED_TRACE((c.source == TouchSource::Mouse ? "mouse, " : "finger, ") + std::to_string(c.gapMs) +
                 " ms apart");
    show(24);
    t.advance(700);
    for (int k = 1; k <= 3; ++k) {
      if (k > 1) t.advance(c.gapMs);
      pressBat(k, {c.source, 0});
    }
    EXPECT_EQ(passed(), c.passes);
    EXPECT_EQ(lives(), 5);
  }
}

TEST_F(Question24, ThreeFingersAtOnceStillTheThreeBats) {
  show(24);
  t.advance(700);
  const std::array<eng::Point, 3> at{batAt(1), batAt(2), batAt(3)};
  for (int k = 1; k <= 3; ++k)
    t.rt.input.touch(eng::Phase::Press, at[k - 1], 1, {eng::TouchSource::Finger, k});
  EXPECT_TRUE(passed());
  t.frame();
  for (int k = 1; k <= 3; ++k)
    t.rt.input.touch(eng::Phase::Release, at[k - 1], 1, {eng::TouchSource::Finger, k});
  EXPECT_EQ(lives(), 5);
}

TEST_F(Question24, TheSameBatTwiceDoesNotStillTheOthers) {
  show(24);
  pressBat(1);
  pressBat(1);
  pressBat(2);
  EXPECT_FALSE(passed());
  const double y3 = y(3);
  t.advance(200);
  EXPECT_NE(y(3), y3);  // the third bat flies on
  EXPECT_EQ(t.rt.scenes.current(), "Question24");
}

TEST_F(Question24, ASecondPressGivesAStillBatAFreshWait) {
  // Pressed again 250 ms after its first press, bat 1 is still 500 ms after it; without that
  // second press it has flown off by then.
  for (bool renewed : {true, false}) {
    SCOPED_TRACE(renewed ? "renewed" : "pressed once");
    show(24);
    t.advance(500);
    pressBat(1);
    const double stillAt = y(1);
    t.advance(250);
    if (renewed) pressBat(1);
    t.advance(renewed ? 250 : 283);
    EXPECT_EQ(y(1) == stillAt, renewed);
    pressBat(2);
    pressBat(3);
    EXPECT_EQ(passed(), renewed);
  }
}

// Nothing covers the middle of a bat while it flies, so each can be pressed where it is seen.
TEST_F(Question24, EachBatAnswersAtItsMiddleThroughoutItsFlight) {
  show(24);
  eng::Display& display = t.rt.display;
  for (int f = 0; f < 60 * 4; ++f) {
    t.frame();
    for (int k = 1; k <= 3; ++k) {
      auto bat = find("bat " + std::to_string(k));
      eng::Bounds b = bat->contentBounds();
      auto top = display.hitTest(display.stage(), {b.centerX(), b.centerY()});
      ASSERT_EQ(top, bat) << "frame " << f;
    }
  }
}

TEST_F(Question24, FlappingAndBobbingStopOnTheLastLife) {
  show(24);
  auto open = std::static_pointer_cast<eng::Group>(find("bat 1"))->children().front();
  int flaps = 0;
  for (int f = 0; f < 60; ++f) {
    const bool shown = open->isVisible;
    t.frame();
    flaps += open->isVisible != shown;
  }
  EXPECT_NEAR(flaps, 10, 1);  // a wing beat every 100 ms

  setLives(1);
  tapBackground();
  ASSERT_TRUE(secondChanceOpen());
  std::array<double, 3> ys{y(1), y(2), y(3)};
  const bool frozen = open->isVisible;
  t.advance(3000);
  EXPECT_EQ((std::array<double, 3>{y(1), y(2), y(3)}), ys);
  EXPECT_EQ(open->isVisible, frozen);
}

// --- Question 25 -----------------------------------------------------------------------------

class Question25 : public Questions {
 protected:
  // A fresh visit drawn from a generator seeded with `seed` just before the scene is built.
  void visitSeeded(int64_t seed) {
    t.clock.setWallStart(seed - static_cast<int64_t>(t.clock.millis() / 1000.0));
    t.g().seedRandom();
    t.g().questionmanager->reloadCurrentQuestion();
    t.advance(60);  // the end of the scene change, after which touches count
  }
  // The eyes seen closed at some frame over `ms`: every blinking eye closes at least once in any
  // 2.5 s.
  int watchBlinks(double ms = 2600) {
    std::set<int> closed;
    for (double until = t.clock.millis() + ms; t.clock.millis() < until;) {
      t.frame();
      for (int k = 1; k <= 10; ++k) {
        auto eye = std::static_pointer_cast<eng::Group>(find("eye " + std::to_string(k)));
        if (named(*eye, "eye closed")->isVisible) closed.insert(k);
      }
    }
    return static_cast<int>(closed.size());
  }
  int value() { return std::static_pointer_cast<nog::Counter>(find("counter"))->value(); }
  void setCounter(int v) {
    while (value() < v) tapNamed("counter plus");
    while (value() > v) tapNamed("counter minus");
  }
  // The sequencer moves on only into a scene that exists.
  void SetUp() override { t.addStandInScene("Question26"); }
  bool passed() { return t.g().questionmanager->getCurrentQuestionNumber() == 26; }
};

// With this seed every eye draws 9 or 10: none blinks.
constexpr int64_t kSeedNoEyeBlinks = 1706691017;

TEST_F(Question25, WhenNoEyeBlinksTheUntouchedCounterPasses) {
  show(25);
  visitSeeded(kSeedNoEyeBlinks);
  ASSERT_EQ(watchBlinks(), 0) << "the seed no longer gives a visit without blinks";
  tapNamed("counter minus");  // the counter does not go below 0
  EXPECT_EQ(value(), 0);
  tapNamed("submit button");
  EXPECT_TRUE(passed());
  EXPECT_EQ(lives(), 5);
}

TEST_F(Question25, TheAnswerIsTheCountOfBlinkingEyesUpToAllTen) {
  show(25);
  int blinking = watchBlinks();
  // About one visit in nine has all ten blinking.
  for (int visit = 0; visit < 200 && blinking < 10; ++visit) {
    t.g().questionmanager->reloadCurrentQuestion();
    t.advance(60);
    blinking = watchBlinks();
  }
  ASSERT_EQ(blinking, 10);
  setCounter(9);
  tapNamed("submit button");
  EXPECT_EQ(lives(), 4);
  EXPECT_FALSE(passed());
  setCounter(10);
  tapNamed("submit button");
  EXPECT_TRUE(passed());
}

// The last life taken while an eye is shut: its reopening is cancelled with the blinks, so the
// eyes stand as they were under the second chance.
TEST_F(Question25, TheLastLifeStopsEveryBlinkAndReopening) {
  show(25);
  auto closedOf = [&](int k) {
    return named(*std::static_pointer_cast<eng::Group>(find("eye " + std::to_string(k))), "eye closed");
  };
  int shut = 0;
  for (int f = 0; f < 60 * 3 && shut == 0; ++f) {
    t.frame();
    for (int k = 1; k <= 10 && shut == 0; ++k)
      if (closedOf(k)->isVisible) shut = k;
  }
  ASSERT_NE(shut, 0) << "no eye blinked in 3 s";
  setLives(1);
  tapBackground();
  ASSERT_TRUE(secondChanceOpen());
  std::array<bool, 10> before{};
  for (int k = 1; k <= 10; ++k) before[k - 1] = closedOf(k)->isVisible;
  EXPECT_TRUE(before[shut - 1]);
  t.advance(3000);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(closedOf(k)->isVisible, before[k - 1]) << "eye " << k;
}

TEST_F(Question25, EyesAndBackgroundCostALife) {
  show(25);
  tapNamed("eye 1");
  tapBackground();
  EXPECT_EQ(lives(), 3);
}

}  // namespace
