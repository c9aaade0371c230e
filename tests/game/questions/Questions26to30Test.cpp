// Questions 26 to 30, and the end of the run after the last one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "QuestionTestKit.h"
#include "game/run/QuestionSequence.h"
#include "game/run/Run.h"
#include "game/services/SoundManager.h"
#include "game/shell/Hud.h"

using nog::test::named;
using nog::test::Questions;
using nog::test::TitleCase;

namespace {

// --- The contract ----------------------------------------------------------------------------

TEST_F(Questions, Q26to30TitlesAreSetAtTheirSizesAndFitOnOneLineBetweenTheHudCorners) {
  // The number in each row picks the scene to show, and the whole row then goes to expectTitle as
  // the expected layout. The trace names the question, so a failure in the shared check can be
  // told apart.
  for (TitleCase c :
       {TitleCase{26, 5, 360, 1}, {27, 8, 390, 1}, {28, 4, 390, 1}, {29, 2, 0, 1}, {30, 8, 390, 1}}) {
    SCOPED_TRACE("Question" + std::to_string(c.question));
    show(c.question);
    expectTitle(c);
  }
}

// --- Question 26 -----------------------------------------------------------------------------

class Question26 : public Questions {
 protected:
  std::shared_ptr<eng::DisplayObject> skull(int k) { return find("skull " + std::to_string(k)); }
  // Both axes are written because the skulls scale evenly, which the pulse test below checks frame
  // by frame. The value lasts only until a running pulse writes its own.
  void setScale(int k, double s) {
    auto o = skull(k);
    o->xScale = o->yScale = s;
  }
};

// A tie at the top. 1.25 lies above the pulse ceiling of 1.2, so none of the other three skulls
// can be bigger, and either of the tied two has to be accepted. A rule that picked one winner by
// number would fail for one of the presses.
TEST_F(Question26, TwoSkullsOfTheSameScaleAreBothRight) {
  for (int pressed : {1, 2}) {
    SCOPED_TRACE(pressed);
    show(26);
    t.advance(500);
    // Above any scale a pulse reaches; the pulses move them again only at the next frame.
    setScale(1, 1.25), setScale(2, 1.25);
    tapNamed("skull " + std::to_string(pressed));
    EXPECT_EQ(lives(), 5);
    EXPECT_EQ(lastScene(), "Question27");
  }
}

TEST_F(Question26, ASmallerSkullCostsALifeAndThePulsesGoOn) {
  show(26);
  t.advance(500);
  // 1.2499 is still bigger than any pulsing skull but 0.0001 short of skull 1, so the press is
  // wrong only if the scales are compared without a generous tolerance.
  setScale(1, 1.25), setScale(2, 1.2499);
  tapNamed("skull 2");
  EXPECT_EQ(lives(), 4);
  EXPECT_EQ(t.rt.scenes.current(), "Question26");
  // The scale is sampled after the wrong press; a different value 300 ms later shows that the
  // pulse survived the lost life.
  double s = skull(2)->xScale;
  t.advance(300);
  EXPECT_NE(skull(2)->xScale, s);
  EXPECT_FALSE(secondChanceOpen());
}

TEST_F(Question26, EachSkullPulsesOnItsOwnAndTheBiggestChanges) {
  show(26);
  std::set<int> biggest;
  // Both start outside the range they measure, so a run without samples fails the checks at the
  // end instead of passing them.
  double lowest = 10, highest = 0;
  // 720 frames, twelve seconds at 60 frames a second.
  for (int i = 0; i < 60 * 12; ++i) {
    t.frame();
    // The comparison below is strict, so on a tie the lower-numbered skull counts as the biggest.
    int best = 1;
    for (int k = 1; k <= 5; ++k) {
      auto o = skull(k);
      EXPECT_EQ(o->xScale, o->yScale);
      if (o->xScale > skull(best)->xScale) best = k;
      // Frames 0 to 60 are left out, so the scales the skulls start from do not count towards the
      // range.
      if (i > 60) lowest = std::min(lowest, o->xScale), highest = std::max(highest, o->xScale);
    }
    biggest.insert(best);
  }
  // At least three different skulls must have led at some time, so the right answer cannot be
  // learnt as a fixed position.
  EXPECT_GE(biggest.size(), 3u);
  // The first two checks bound the pulse, with slack for rounding; the last two demand that it
  // uses most of that range. A pulse between 0.85 and 1.0 would satisfy the bounds and still fail
  // both of the others.
  EXPECT_GE(lowest, 0.7 - 1e-9);
  EXPECT_LE(highest, 1.2 + 1e-9);
  EXPECT_LT(lowest, 0.8);
  EXPECT_GT(highest, 1.1);
}

TEST_F(Question26, TheLastLifeFreezesThePulsesAndTheBackgroundCostsNothing) {
  show(26);
  tapBackground();
  EXPECT_EQ(lives(), 5);
  setLives(1);
  // 0.5 lies below the pulse floor of 0.7, so skull 3 cannot be the biggest and the press is sure
  // to take the last life.
  setScale(3, 0.5);
  tapNamed("skull 3");
  EXPECT_TRUE(secondChanceOpen());
  std::array<double, 5> before{};
  for (int k = 1; k <= 5; ++k) before[k - 1] = skull(k)->xScale;
  t.advance(2000);
  // Exact equality is meant: two seconds after the stop, not even a small step of a pulse may have
  // been applied.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(skull(k)->xScale, before[k - 1]) << k;
}

// --- Question 27 -----------------------------------------------------------------------------

class Question27 : public Questions {
 protected:
  // Stand-ins for the questions a warp passes through that this build lacks.
  void SetUp() override {
    // Scenes are registered for the whole sequence before each test, because the tests here warp
    // back as far as question 4 and walk forward again one question at a time.
    for (int n = 1; n <= nog::QuestionSequence::kSceneCount; ++n)
      t.addStandInScene(nog::QuestionSequence::sceneName(n));
  }
  void tapZone(const std::string& zone) { tapNamed("warp zone " + zone); }
  int question() { return t.g().questionmanager->getCurrentQuestionNumber(); }
};

TEST_F(Question27, ZoneALeadsOnAndEveryOtherZoneWarpsBackWithoutALife) {
  struct Case {
    const char* zone;
    int question;
  };
  // Zones B to F lead back to every fourth question, 4 to 20; only A goes past 27.
  for (Case c : {Case{"A", 28}, {"B", 4}, {"C", 8}, {"D", 12}, {"E", 16}, {"F", 20}}) {
    SCOPED_TRACE(c.zone);
    show(27);
    setLives(3);
    t.g().shouldPlaySounds = true;
    t.g().soundmanager->loadSFX();
    // Counted after the sounds are loaded and just before the press, so the difference is what the
    // press alone played.
    size_t clicks = t.events("sound").size();
    tapZone(c.zone);
    t.settleScene();
    EXPECT_EQ(question(), c.question);
    EXPECT_EQ(t.rt.scenes.current(), nog::QuestionSequence::sceneName(c.question));
    EXPECT_EQ(lives(), 3);
    auto sounds = t.events("sound");
    // Fatal on a mismatch, since back() on an empty list is undefined.
    ASSERT_EQ(sounds.size(), clicks + 1);
    // Searching backwards from position 0 can match only at the very start, so whatever follows
    // the file name in the event is ignored.
    EXPECT_EQ(sounds.back().rfind("Sounds/test2.wav", 0), 0u) << sounds.back();
  }
}

TEST_F(Question27, AWarpBackKeepsTheClockRunningAndLeadsThroughQuestion27Again) {
  show(27);
  setLives(2);
  t.advance(7000);
  // The run clock counts whole seconds, so the 7000 ms above must show as 7 or more.
  const int before = t.g().run->getTime();
  ASSERT_GE(before, 7);
  tapZone("B");
  t.settleScene();
  ASSERT_EQ(t.rt.scenes.current(), "Question4");
  // Neither reset nor jumped: a clock at 7 before the warp must read 7 or 8 after it. The later
  // check, two seconds on, shows that it is also still running.
  EXPECT_GE(t.g().run->getTime(), before);
  EXPECT_LE(t.g().run->getTime(), before + 1);
  EXPECT_EQ(lives(), 2);
  t.advance(2000);
  EXPECT_GE(t.g().run->getTime(), before + 2);
  // From question 4 it takes 23 steps to reach 27. Each scene change has to settle before the next
  // is asked for.
  for (int n = 5; n <= 27; ++n) {
    t.g().questionmanager->gotoNextQuestion();
    t.settleScene();
  }
  ASSERT_EQ(t.rt.scenes.current(), "Question27");
  tapZone("A");
  t.settleScene();
  EXPECT_EQ(t.rt.scenes.current(), "Question28");
  EXPECT_EQ(lives(), 2);
}

TEST_F(Question27, ThePressOnARimOutsideTheFrontImageIsABackgroundPress) {
  show(27);
  auto front = find("warp zone C"), back = find("warp zone C back");
  // Square on, a point 43 units right of the centre lies on the back image only (45 against 40.5).
  front->rotation = back->rotation = 0;
  // The front image is drawn at scale 0.9, which gives the 45 * 0.9 = 40.5; 43 falls in the rim
  // between the two. Both images were turned square first because they rotate all the time and a
  // turned image has other bounds.
  t.tap(back->contentBounds().centerX() + 43, back->contentBounds().centerY());
  EXPECT_EQ(lives(), 4);
  EXPECT_EQ(t.rt.scenes.current(), "Question27");
  tapBackground();
  EXPECT_EQ(lives(), 3);
}

TEST_F(Question27, TheZonesTurnUntilTheLastLife) {
  show(27);
  auto frontA = find("warp zone A"), backA = find("warp zone A back");
  double f = frontA->rotation, b = backA->rotation;
  t.frames(10);
  // One degree a frame for the front image and 0.7 the other way for the back one, so ten frames
  // give 10 and -7.
  EXPECT_NEAR(frontA->rotation - f, 10, 1e-9);
  EXPECT_NEAR(backA->rotation - b, -7, 1e-9);
  EXPECT_NEAR(frontA->xScale, 0.9, 1e-9);
  EXPECT_NEAR(frontA->alpha, 0.85, 1e-9);
  setLives(1);
  tapBackground();
  ASSERT_TRUE(secondChanceOpen());
  // Sampled again after the stop; from here on the angle must not change at all.
  f = frontA->rotation;
  t.advance(1000);
  EXPECT_EQ(frontA->rotation, f);
}

TEST_F(Question27, InMirrorModeZoneAStandsAtTheRightEdge) {
  show(27, true);
  // The target of the run moves with the mirroring, so zone A is compared with each of the other
  // zones and then pressed to show that it still leads on.
  double a = find("warp zone A")->contentBounds().centerX();
  for (const char* z : {"B", "C", "D", "E", "F"})
    EXPECT_GT(a, find(std::string("warp zone ") + z)->contentBounds().centerX());
  EXPECT_NEAR(a, t.g().WIDTH / 2 + 170, 1e-9);
  tapZone("A");
  t.settleScene();
  EXPECT_EQ(t.rt.scenes.current(), "Question28");
}

// --- Question 28 -----------------------------------------------------------------------------

class Question28 : public Questions {
 protected:
  // The count of candies outside the bag: 0 until the shake.
  size_t candies() { return std::static_pointer_cast<eng::Group>(find("candies"))->children().size(); }
};

TEST_F(Question28, AShakeInAnyOrientationEmptiesTheBagAndGoesOnThreeSecondsLater) {
  struct Gravity {
    double x, y, z;
  };
  // Flat, on its side, upright, tilted and face down: the shake must be found whatever axis
  // gravity lies on.
  for (Gravity gr : {Gravity{0, 0, -1}, {1, 0, 0}, {0, -1, 0}, {-0.7, 0.7, 0}, {0, 0, 1}}) {
    SCOPED_TRACE(std::to_string(gr.x) + " " + std::to_string(gr.y) + " " + std::to_string(gr.z));
    show(28);
    auto bag = find("bag");
    const double restX = bag->x, restY = bag->y;
    t.rt.motion.setGravity(gr.x, gr.y, gr.z);
    // Turning the device is not a shake. The new gravity gets five frames to settle, and the bag
    // must still be full.
    t.frames(5);
    EXPECT_EQ(candies(), 0u);
    t.g().shouldPlaySounds = true;
    t.g().soundmanager->loadSFX();
    size_t clicks = t.events("sound").size();
    t.rt.motion.shake();
    t.frame();
    EXPECT_EQ(candies(), 20u);
    EXPECT_EQ(t.events("sound").size(), clicks + 1);
    t.advance(500);
    // The distance covers both axes, so it does not matter which way the bag is swinging at this
    // moment.
    EXPECT_NE(std::hypot(bag->x - restX, bag->y - restY), 0);
    // A second shake starts nothing more.
    t.rt.motion.shake();
    // 2500 ms after the shake: the bag is back exactly at rest and the scene still stands. The 500
    // ms that follow complete the three seconds.
    t.advance(2000);
    EXPECT_EQ(candies(), 20u);
    EXPECT_EQ(bag->x, restX);
    EXPECT_EQ(bag->y, restY);
    EXPECT_EQ(t.rt.scenes.current(), "Question28");
    t.advance(500);
    // One sound at the shake and one on moving on; the second shake added none.
    EXPECT_EQ(t.events("sound").size(), clicks + 2);
    EXPECT_EQ(lastScene(), "Question29");
    EXPECT_EQ(lives(), 5);
  }
}

TEST_F(Question28, EveryCandyHasFlownOffTheTopBeforeTheRunGoesOn) {
  show(28);
  t.rt.motion.shake();
  t.frame();
  auto layer = std::static_pointer_cast<eng::Group>(find("candies"));
  auto bag = find("bag");
  // The candies start inside the bag: 20 units below its position and at most 40 to either side.
  for (const auto& c : layer->children()) {
    EXPECT_NEAR(c->y, bag->y + 20, 1e-9);
    EXPECT_LE(std::abs(c->x - bag->x), 40);
    EXPECT_EQ(c->width(), 72);
  }
  // Stops 50 ms short of the scene change, so the end of the flight can be checked while the layer
  // is still on show. The end lies 120 units above the visible top, well over a candy's width of
  // 72.
  t.advance(2950);
  ASSERT_EQ(t.rt.scenes.current(), "Question28");
  for (const auto& c : layer->children()) EXPECT_NEAR(c->y, t.g().minVisibleY - 120, 1e-9);
}

TEST_F(Question28, PressesCostALifeOnlyBeforeTheShake) {
  show(28);
  tapNamed("bag");
  tapBackground();
  EXPECT_EQ(lives(), 3);
  // The same two presses as above follow once the shake has answered the question, and now they
  // are free.
  t.rt.motion.shake();
  t.frame();
  tapNamed("bag");
  tapBackground();
  EXPECT_EQ(lives(), 3);
}

TEST_F(Question28, AfterTheLastLifeStopAShakeDoesNothing) {
  show(28);
  t.g().shouldPlaySounds = true;
  t.g().soundmanager->loadSFX();
  setLives(1);
  tapBackground();
  ASSERT_TRUE(secondChanceOpen());
  // Counted after the press that took the last life, so its own sound is not mistaken for one of
  // the shake.
  size_t sounds = t.events("sound").size();
  t.rt.motion.shake();
  // Longer than the three seconds a counted shake needs to move on, so a late scene change would
  // show up too.
  t.advance(4000);
  EXPECT_EQ(candies(), 0u);
  EXPECT_EQ(t.events("sound").size(), sounds);
  EXPECT_EQ(t.rt.scenes.current(), "Question28");
}

// --- Question 29 -----------------------------------------------------------------------------

class Question29 : public Questions {
 protected:
  std::shared_ptr<eng::DisplayObject> word() { return find("first word"); }
  // Presses the word at its centre, moves it so that its centre is at (x, y), lets go there.
  void dragWordTo(double x, double y) {
    auto w = word();
    t.press(w->x, w->y);
    t.frame();
    // A halfway stop makes the drag two moves with a frame after each, closer to a finger than a
    // single jump.
    t.rt.touch.send(eng::Phase::Move, {(w->x + x) / 2, (w->y + y) / 2});
    t.frame();
    t.rt.touch.send(eng::Phase::Move, {x, y});
    t.frame();
    t.release(x, y);
    t.frame();
  }
};

TEST_F(Question29, TheFirstWordAndTheRestReadAsOneLine) {
  show(29);
  nog::Game& g = t.g();
  auto w = std::static_pointer_cast<eng::Text>(word());
  auto rest = std::static_pointer_cast<eng::Text>(find("question text"));
  EXPECT_EQ(w->text(), "Enter");
  EXPECT_EQ(w->fontSize(), g.questionTextSize + 2);
  EXPECT_EQ(w->fill().color.r, g.questionColour.r);
  EXPECT_NEAR(w->contentBounds().yMin, g.questionTitlePosition, 1e-9);
  EXPECT_NEAR(rest->contentBounds().yMin, g.questionTitlePosition, 1e-9);
  EXPECT_EQ(rest->text().find_first_not_of(' '), rest->text().find("the haunted house!"));
  ASSERT_GT(rest->text().find_first_not_of(' '), 0u);
  // The word stands where the whole line, set in one piece, would put it: its left edge one
  // line-width before the rest's right edge, and the gap it stands in is no narrower than the
  // word and its space.
  auto whole = g.display().newText("Enter the haunted house!", g.TEXT, w->fontSize());
  auto tail = g.display().newText("the haunted house!", g.TEXT, w->fontSize());
  eng::Bounds wb = w->contentBounds(), rb = rest->contentBounds();
  EXPECT_NEAR(wb.xMin, rb.xMax - whole->width(), 1e-6);
  EXPECT_GE(rb.xMax - tail->width(), wb.xMax);
  EXPECT_GE(wb.xMin, rb.xMin - 1e-6);
  // The gap is wider than needed by less than one blank.
  auto blank = g.display().newText(" ", g.TEXT, w->fontSize());
  EXPECT_LT(wb.xMin - rb.xMin, blank->width());
}

TEST_F(Question29, LayersFromTheBottom) {
  show(29);
  std::vector<std::string> names;
  // The HUD is recognised by its pointer, so the test does not depend on the name it carries.
  for (const auto& c : scene().children()) names.push_back(c == t.g().HUD ? "HUD" : c->name);
  EXPECT_EQ(names, (std::vector<std::string>{"background", "question text", "haunted house", "first word",
                                             "door", "HUD"}));
  auto door = find("door");
  auto house = find("haunted house");
  // The door is a fully transparent target of 35 by 46 units laid over the door in the house
  // picture, hence the offsets from the house.
  EXPECT_EQ(door->alpha, 0);
  EXPECT_NEAR(door->x, house->x - 16, 1e-9);
  EXPECT_NEAR(door->y, house->y + 97, 1e-9);
  EXPECT_EQ(door->width(), 35);
  EXPECT_EQ(door->height(), 46);
}

TEST_F(Question29, ADropWhoseBoundsOnlyTouchTheDoorPasses) {
  show(29);
  eng::Bounds door = find("door")->contentBounds();
  // The word is dragged by its centre, so half its height turns a wanted bottom edge into a drop
  // point: a centre at door.yMin - h / 2 puts the bottom edge on door.yMin.
  const double h = word()->contentBounds().yMax - word()->contentBounds().yMin;
  // One unit short of the door: a life, and the word stays where it was dropped.
  dragWordTo(door.centerX(), door.yMin - h / 2 - 1);
  EXPECT_EQ(lives(), 4);
  EXPECT_EQ(t.rt.scenes.current(), "Question29");
  EXPECT_NEAR(word()->contentBounds().yMax, door.yMin - 1, 1e-6);
  // Dragged again from there, down until its bottom edge meets the door's top edge.
  auto w = word();
  dragWordTo(door.centerX(), door.yMin - h / 2);
  // The pointer taken before the drop is used here, because the right drop starts the change to
  // the next scene.
  EXPECT_NEAR(w->contentBounds().yMax, door.yMin, 1e-6);
  EXPECT_EQ(lives(), 4);
  EXPECT_EQ(lastScene(), "Question30");
}

TEST_F(Question29, ATapOnTheWordAndPressesOnTheHouseCostALife) {
  show(29);
  auto w = word();
  const double x = w->x, y = w->y;
  // A press without a move ends as a drop on the spot: it misses the door, costs a life and must
  // not shift the word.
  tapNamed("first word");
  EXPECT_EQ(lives(), 4);
  EXPECT_EQ(w->x, x);
  EXPECT_EQ(w->y, y);
  // Three more wrong presses bring 4 lives down to 1, which keeps clear of the stop at the last
  // life.
  tapNamed("door");
  tapNamed("haunted house");
  tapBackground();
  EXPECT_EQ(lives(), 1);
  EXPECT_EQ(t.rt.scenes.current(), "Question29");
}

TEST_F(Question29, TheWordStaysInsideTheClampsWhileDragged) {
  show(29);
  nog::Game& g = t.g();
  dragWordTo(g.minVisibleX + 40, g.maxVisibleY + 50);
  auto w = word();
  // The drag aimed 50 units below the screen; the clamp holds the word's bottom edge 50 units
  // above the visible bottom instead.
  EXPECT_NEAR(w->y, g.maxVisibleY - w->height() / 2 - 50, 1e-9);
  EXPECT_EQ(lives(), 4);
  // The lowest the word can go still reaches the door.
  dragWordTo(find("door")->x, g.maxVisibleY);
  EXPECT_EQ(lastScene(), "Question30");
}

// --- Question 30 -----------------------------------------------------------------------------

class Question30 : public Questions {
 protected:
  std::shared_ptr<eng::DisplayObject> hat(int k) { return find("hat " + std::to_string(k)); }
  // Returns a copy, so a title saved before the shuffle can be compared with the text after it
  // changes.
  std::string title() { return std::static_pointer_cast<eng::Text>(find("question text"))->text(); }
  // Runs frames until the question is asked again; false when it never is.
  bool untilAsked(const std::string& before) {
    // At most 480 frames, eight seconds. The title is looked at before each frame, so no frame is
    // spent once it has changed.
    for (int i = 0; i < 60 * 8; ++i) {
      if (title() != before) return true;
      t.frame();
    }
    return false;
  }
};

TEST_F(Question30, ThePickedHatIsRightWhereverItStands) {
  for (int picked = 1; picked <= 3; ++picked) {
    SCOPED_TRACE(picked);
    show(30);
    const std::string before = title();
    tapNamed("hat " + std::to_string(picked));
    ASSERT_TRUE(untilAsked(before));
    t.advance(1500);  // every hat at home
    // Moved by hand below the others, clear of them, it is still the right hat.
    auto h = hat(picked);
    // The hats' home height is HEIGHT / 2 - 20, so this spot is 120 units below them. Being right
    // here shows that the answer follows the hat and not the place.
    h->x = t.g().WIDTH / 2, h->y = t.g().HEIGHT / 2 + 100;
    t.tap(h->x, h->y + 30);
    EXPECT_EQ(lives(), 5);
    EXPECT_EQ(lastScene(), "gamecomplete");
  }
}

TEST_F(Question30, TheShuffleEndsWithEveryHatAtHomeAndAnotherHatCostsALife) {
  show(30);
  nog::Game& g = t.g();
  std::array<double, 3> homeX{};
  for (int k = 1; k <= 3; ++k) homeX[k - 1] = hat(k)->x;
  const std::string before = title();
  tapNamed("hat 2");
  auto text = std::static_pointer_cast<eng::Text>(find("question text"));
  bool left = false;
  // Within a second there must be one frame in which all three hats are away from home at once;
  // otherwise the shuffle leaves one standing and gives it away.
  for (int i = 0; i < 60 && !left; ++i) {
    t.frame();
    left = hat(1)->x != homeX[0] && hat(2)->x != homeX[1] && hat(3)->x != homeX[2];
  }
  EXPECT_TRUE(left);
  ASSERT_TRUE(untilAsked(before));
  // Asked again on one line, as wide as the first question at most.
  EXPECT_EQ(text->layout().lines.size(), 1u);
  EXPECT_LE(text->layout().width, 330);
  t.advance(1500);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(hat(k)->x, homeX[k - 1], 1e-9) << k;
    EXPECT_NEAR(hat(k)->y, g.HEIGHT / 2 - 20, 1e-9) << k;
  }
  // Each wrong hat costs one life, 5 to 3, and the question stays open for the right one.
  tapNamed("hat 1");
  tapNamed("hat 3");
  EXPECT_EQ(lives(), 3);
  EXPECT_EQ(t.rt.scenes.current(), "Question30");
  tapNamed("hat 2");
  EXPECT_EQ(lives(), 3);
}

TEST_F(Question30, PressesDuringTheShuffleAndOnTheBackgroundDoNothing) {
  show(30);
  const std::string before = title();
  tapBackground();
  tapNamed("hat 1");
  // Six rounds of 300 ms keep pressing all three hats for 1.8 seconds of the shuffle. The pick
  // must remain hat 1 from the first press, although hat 3 is pressed last.
  for (int i = 0; i < 6; ++i) {
    t.advance(300);
    for (int k = 1; k <= 3; ++k) tapNamed("hat " + std::to_string(k));
  }
  EXPECT_EQ(title(), before);
  EXPECT_EQ(lives(), 5);
  EXPECT_EQ(t.rt.scenes.current(), "Question30");
  ASSERT_TRUE(untilAsked(before));
  t.advance(1500);
  tapNamed("hat 1");
  EXPECT_EQ(lives(), 5);
  EXPECT_EQ(lastScene(), "gamecomplete");
}

TEST_F(Question30, AnsweringTheLastQuestionEndsTheRunOnTheReportCard) {
  show(30);
  nog::Game& g = t.g();
  const std::string before = title();
  tapNamed("hat 3");
  ASSERT_TRUE(untilAsked(before));
  // Pressed as soon as the question is asked again, without the wait for the hats to come home
  // that the other tests make.
  tapNamed("hat 3");
  t.settleScene();
  EXPECT_EQ(t.rt.scenes.current(), "gamecomplete");
  EXPECT_EQ(g.hud->livesText().alpha, 0);
  // The clock must have stopped with the run: three more seconds may not change it.
  const int time = g.run->getTime();
  t.advance(3000);
  EXPECT_EQ(g.run->getTime(), time);
}

}  // namespace
