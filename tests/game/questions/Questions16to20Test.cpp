// Questions 16 to 20.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "QuestionTestKit.h"
#include "engine/widgets/TextField.h"
#include "game/content/PictureWords.h"
#include "game/content/TypedWords.h"
#include "game/questions/Question17.h"
#include "game/services/SoundManager.h"

using nog::test::named;
using nog::test::Questions;
using nog::test::TitleCase;

namespace {

// --- The contract ----------------------------------------------------------------------------

// The lines are the room each scene leaves below its title.
TEST_F(Questions, Q16to20TitlesAreSetAtTheirSizesAndFitTheirRoom) {
  for (TitleCase c :
       {TitleCase{16, 4, 390, 1}, {17, 10, 390, 1}, {18, 12, 390, 2}, {19, 8, 390, 1}, {20, 9, 390, 1}}) {
    SCOPED_TRACE("Question" + std::to_string(c.question));
    show(c.question);
    expectTitle(c);
  }
}

// --- Question 16 -----------------------------------------------------------------------------

struct Q16 : Questions {
  // The field is a child of the stage, not of the scene's group, so the search starts at the
  // stage. Through named, a missing field gives null without a failure, and the caller decides
  // what that means.
  std::shared_ptr<eng::TextField> field() {
    return std::dynamic_pointer_cast<eng::TextField>(named(t.g().stage(), "answer field"));
  }
  // The order matters: the tap gives the field focus and empties its prompt, then the text
  // arrives, and enter submits it. The ASSERT leaves only this helper, so after a missing field
  // the calling test still runs on.
  void submit(const std::string& text) {
    auto f = field();
    ASSERT_TRUE(f);
    tapObject(*f);
    t.rt.textInput.text(text);
    t.rt.textInput.enter();
    t.frame();
  }
  // Counts direct children of the stage only, so it can tell one field from two, which a search
  // for the first match could not.
  size_t fieldsOnStage() {
    size_t n = 0;
    for (const auto& c : t.g().stage().children()) n += c->name == "answer field";
    return n;
  }
};

TEST_F(Q16, ThePlaceNameInAnyCaseIsRightAndAnyOtherSpacingCostsALife) {
  const std::string place = nog::content::SIGN_PLACE_NAME;
  std::string lower = place, upper = place, mixed = place;
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  for (size_t i = 0; i < mixed.size(); i += 2) mixed[i] = static_cast<char>(::toupper(mixed[i]));
  struct Case {
    std::string typed;
    bool right;
  };
  // The wrong entries differ from the name by a space before it, a space after it, two spaces put
  // in after its sixth character, or a lost first letter. The cut at 6 needs a name of at least
  // six characters, since substr throws when it starts past the end.
  const std::vector<Case> cases{{place, true},
                                {lower, true},
                                {upper, true},
                                {mixed, true},
                                {" " + place, false},
                                {place + " ", false},
                                {place.substr(0, 6) + "  " + place.substr(6), false},
                                {place.substr(1), false},
                                {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("typed \"" + c.typed + "\"");
    // A fresh run for each case brings the lives back to 5, so a wrong entry reads 4 however many
    // wrong ones came before.
    show(16);
    submit(c.typed);
    EXPECT_FALSE(t.rt.textInput.active()) << "every submission closes the keyboard";
    if (c.right) {
      EXPECT_EQ(lastScene(), "Question17");
      EXPECT_EQ(lives(), 5);
      EXPECT_EQ(fieldsOnStage(), 0u) << "the right answer takes the field away at once";
    } else {
      EXPECT_EQ(lives(), 4);
      EXPECT_EQ(t.rt.scenes.current(), "Question16");
      EXPECT_EQ(fieldsOnStage(), 1u);
    }
  }
}

TEST_F(Q16, TheFieldInvitesATapAndEmptiesWhenEditingBegins) {
  show(16);
  auto f = field();
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->text().empty());
  EXPECT_EQ(f->parent(), &t.g().stage()) << "the field floats above the scene";
  EXPECT_EQ(t.g().stage().children().back(), f);
  tapObject(*f);
  EXPECT_TRUE(f->hasFocus());
  EXPECT_EQ(f->text(), "");
  // A press beside the field, on the backdrop, the ghost or the background, costs a life.
  eng::Bounds backdrop = find("text field backdrop")->contentBounds();
  // Six units inside the backdrop's top edge, where the press misses the field lying over it.
  t.tap(backdrop.centerX(), backdrop.yMin + 6);
  EXPECT_EQ(lives(), 4);
  tapNamed("ghost");
  EXPECT_EQ(lives(), 3);
  tapBackground();
  EXPECT_EQ(lives(), 2);
}

TEST_F(Q16, TheRainbowPhraseCostsNothingAndTheOverlayOutlivesTheRun) {
  show(16);
  t.g().shouldPlaySounds = true;
  t.g().soundmanager->loadSFX();
  // The overlay belongs to the game and not to the scene, so this reference still holds after the
  // run has been left for the menu.
  nog::RainbowScreen& rainbow = *t.g().rainbowscreen;
  submit(nog::content::RAINBOW_PHRASE);
  EXPECT_EQ(lives(), 5);
  EXPECT_EQ(t.rt.scenes.current(), "Question16");
  EXPECT_TRUE(rainbow.isRunning());
  ASSERT_FALSE(t.events("sound").empty());
  EXPECT_EQ(t.events("sound").back().rfind("Sounds/test2.wav", 0), 0u);
  // Two seconds are about 120 frames, so the check for more than 100 leaves some slack. The second
  // phrase must bring that count back below 5 without stopping the overlay.
  t.advance(2000);
  const int counted = rainbow.frameCounter();
  EXPECT_GT(counted, 100);

  // Again, in other letters: the count starts over, the overlay runs on.
  std::string shout = nog::content::RAINBOW_PHRASE;
  std::transform(shout.begin(), shout.end(), shout.begin(), ::toupper);
  submit(shout);
  EXPECT_LT(rainbow.frameCounter(), 5);
  EXPECT_EQ(lives(), 5);

  submit(nog::content::SIGN_PLACE_NAME);
  t.settleScene();
  EXPECT_EQ(t.rt.scenes.current(), "Question17");
  t.g().gotoScene("menu");
  t.advance(10000);
  EXPECT_TRUE(rainbow.isRunning());
  EXPECT_GT(rainbow.cover()->alpha, 0.2);
}

TEST_F(Q16, NoFieldIsLeftBehindHoweverTheSceneIsLeft) {
  // The last life: the field goes before the second chance opens, and the ghost stops.
  show(16);
  setLives(1);
  // Kept from before the last life goes, so that its rotation can be compared across the three
  // seconds that follow.
  auto ghost = find("ghost");
  submit("Nowhere");
  EXPECT_TRUE(secondChanceOpen());
  EXPECT_EQ(fieldsOnStage(), 0u);
  double r = ghost->rotation;
  t.advance(3000);
  EXPECT_EQ(ghost->rotation, r);
  // A reload after the second chance brings exactly one field back.
  ASSERT_TRUE(t.tapText("Yes"));
  t.settleScene();
  EXPECT_EQ(t.rt.scenes.current(), "Question16");
  EXPECT_EQ(fieldsOnStage(), 1u);
  // A quit to the menu, not through the scene's own paths.
  t.g().gotoScene("menu");
  t.settleScene();
  EXPECT_EQ(fieldsOnStage(), 0u);
}

// --- Question 17 -----------------------------------------------------------------------------

TEST(Q17Lantern, IsCalmOnlyWhenSlowAndNearlyUprightAtOnce) {
  // Both limits are inclusive: a speed of 5 either way and 10 degrees from the nearest whole turn.
  // So 350 counts as -10 and is calm, 349.5 as -10.5 and is not, and 717 lies 3 short of two
  // turns. A slow lantern at a wide angle fails, and so does a fast one that is upright.
  struct Case {
    double speed, angle;
    bool calm;
  };
  // Angles read within half a turn of upright: a lantern that has turned over hangs at 357.
  for (Case c : {Case{0, 0, true},
                 {5, 10, true},
                 {-5, -10, true},
                 {0, 365, true},
                 {0, -5, true},
                 {0, -365, true},
                 {0, 355, true},
                 {0, 357, true},
                 {0, -357, true},
                 {0, 350, true},
                 {0, 349.5, false},
                 {0, 717, true},
                 {0, 180, false},
                 {5.01, 0, false},
                 {-6, 3, false},
                 {0, 10.5, false},
                 {6, 365, false},
                 {6, 357, false},
                 {0, 720, true}}) {
    EXPECT_EQ(nog::lanternIsCalm(c.speed, c.angle), c.calm) << c.speed << " deg/s at " << c.angle;
  }
}

struct Q17 : Questions {
  // Where the lantern's centre stands beside its pivot, in the scene's own units.
  double offset() { return find("lantern")->x - find("lantern pivot")->x; }
  // The vector keeps length 1: a gx of 0.7 gives a z of about -0.714, and 0 gives a device lying
  // flat. gx must stay within -1 to 1, or the root is not a number. The tilt lasts until the next
  // call.
  void tilt(double gx) { t.rt.motion.setGravity(gx, 0, -std::sqrt(1 - gx * gx)); }
};

TEST_F(Q17, ThePushSwingsTheLanternAndItNeverCalmsByItself) {
  show(17);
  auto lantern = find("lantern");
  double lo = lantern->rotation, hi = lantern->rotation;
  // Twenty seconds at 60 frames a second. The widest angles on both sides are kept, to show a real
  // swing as well as the lack of a calm moment.
  for (int i = 0; i < 60 * 20; ++i) {
    t.frame();
    lo = std::min(lo, lantern->rotation), hi = std::max(hi, lantern->rotation);
  }
  EXPECT_LT(lo, -25);
  EXPECT_GT(hi, 20);
  EXPECT_EQ(t.rt.scenes.current(), "Question17");
  EXPECT_EQ(lastScene(), "Question17");
}

TEST_F(Q17, ATiltPullsTheLanternTowardsTheTiltedSide) {
  // Each call shows the question again and measures one second after setting the tilt. The tilted
  // results are compared with the level one rather than with 0, because the opening push already
  // moves the lantern.
  auto after = [&](double gx) {
    show(17);
    tilt(gx);
    t.advance(1000);
    return offset();
  };
  double left = after(-0.7), level = after(0), right = after(0.7);
  EXPECT_LT(left, level - 20);
  EXPECT_GT(right, level + 20);
}

// A player tilting a phone well over who sees the lantern 150 ms late: whenever it has just swung
// out from under its pivot, a fifth of a second tilted against the swing, then level for 0.4 s.
TEST_F(Q17, ShortFullTiltsAgainstTheSwingCalmTheLantern) {
  for (bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "mirrored" : "normal");
    show(17, mirror);
    std::vector<double> seen;
    int pressFrames = 0, restFrames = 0, frames = 0;
    constexpr int kReactFrames = 9;
    while (lastScene() == "Question17" && frames < 60 * 30) {
      // The offset is in the scene's units, which mirror mode flips on the screen, so the sign is
      // turned to match what the player sees.
      seen.push_back(mirror ? -offset() : offset());  // as the screen shows it
      const size_t n = seen.size();
      // Three states share this chain. A tilt lasts 12 frames (0.2 s), its end starts 24 level
      // frames (0.4 s), and only when both counters are at 0 is a new tilt considered.
      if (pressFrames > 0 && --pressFrames == 0)
        tilt(0), restFrames = 24;
      else if (restFrames > 0)
        --restFrames;
      else if (n > kReactFrames + 3) {
        // The player sees the sample from 9 frames ago, 150 ms at 60 a second. Speed is the change
        // over three frames times 20, since three frames are a twentieth of a second: from 2 to 5
        // is 60 units a second. The guard above ensures the oldest index exists.
        double off = seen[n - 1 - kReactFrames], speed = (off - seen[n - 4 - kReactFrames]) * 20;
        // A key pulls towards its side of the screen, mirrored or not.
        if (off > 3 && off < 25 && speed > 4) tilt(-0.7), pressFrames = 12;
        if (off < -3 && off > -25 && speed < -4) tilt(0.7), pressFrames = 12;
      }
      t.frame();
      ++frames;
    }
    EXPECT_EQ(lastScene(), "Question18") << "still swinging after " << frames / 60.0 << " s";
    EXPECT_EQ(lives(), 5);
    // The tilt sits in the runtime and not in the scene, so it is levelled before the mirrored
    // round starts.
    tilt(0);
  }
}

// The arrow keys as the answer sheet tells them: first pumped the way the lantern moves until it
// has turned right over, then held against its motion and let go as it stops, by a player who
// sees it 150 ms late. It comes to rest whole turns from where it started, and that counts.
TEST_F(Q17, TheArrowKeysHeldAgainstTheSwingCalmTheLanternEvenAfterItTurnedOver) {
  using Arrow = eng::KeyTilt::Arrow;
  for (bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "mirrored" : "normal");
    show(17, mirror);
    auto lantern = find("lantern");
    eng::KeyTilt& keys = t.rt.keyTilt;
    std::optional<Arrow> held;
    // Keeps at most one key down: the old key is let go before the new one is pressed, no value
    // means no key, and asking for the key already held changes nothing.
    auto hold = [&](std::optional<Arrow> key) {
      if (held == key) return;
      if (held) keys.set(*held, false);
      if (key) keys.set(*key, true);
      held = key;
    };
    std::vector<double> seen;  // the lantern beside its pivot as the screen shows it
    // Units a second over three frames, as seen the given number of frames ago. It reads 0 until
    // there are enough samples: with a delay of 9 the first real value needs 13.
    auto speed = [&](size_t late) {
      const size_t n = seen.size();
      return n < late + 4 ? 0 : (seen[n - 1 - late] - seen[n - 4 - late]) * 20;
    };
    int frames = 0;
    // Pushing the way the lantern already moves adds to the swing each time, until it has gone a
    // full turn. This part reads the motion without delay; only the calming below is late.
    for (; std::abs(lantern->rotation) < 360 && frames < 60 * 20; ++frames) {
      seen.push_back(mirror ? -offset() : offset());
      hold(speed(0) > 0 ? Arrow::Right : Arrow::Left);
      t.frame();
    }
    ASSERT_GE(std::abs(lantern->rotation), 360) << "not turned over after " << frames / 60.0 << " s";
    constexpr size_t kLateFrames = 9;
    constexpr double kMoving = 8;  // canvas units a second
    double lastRotation = lantern->rotation;
    for (frames = 0; lastScene() == "Question17" && frames < 60 * 60; ++frames) {
      seen.push_back(mirror ? -offset() : offset());
      const double v = speed(kLateFrames);
      std::optional<Arrow> against;
      if (v > kMoving) against = Arrow::Left;
      if (v < -kMoving) against = Arrow::Right;
      // When the motion reverses, this lets go of the old key and the next line presses the
      // opposite one in the same frame. Below 8 units a second there is no key to hold, so the
      // lantern is left to settle.
      if (held && against != held) hold(std::nullopt);
      if (!held && against) hold(against);
      // Taken before the frame, so it holds the angle just before the frame that ends the loop.
      lastRotation = lantern->rotation;
      t.frame();
    }
    // The held key is forgotten at the end of this round, so one still down would stay down in the
    // mirrored round with nothing to release it.
    hold(std::nullopt);
    EXPECT_EQ(lastScene(), "Question18") << "still swinging after " << frames / 60.0 << " s";
    // A calm lantern may be 10 degrees short of a whole turn, so 340 accepts 350 but rules out one
    // that unwound and came to rest at its starting angle.
    EXPECT_GE(std::abs(lastRotation), 340);
    EXPECT_EQ(lives(), 5);
    t.frame();
  }
}

TEST_F(Q17, APressAnywhereCostsALifeAndTheLastOneFreezesTheRoom) {
  show(17);
  tapNamed("lantern");
  EXPECT_EQ(lives(), 4);
  tapBackground();
  EXPECT_EQ(lives(), 3);
  auto dark = find("darkness");
  std::set<double> alphas;
  // Twenty samples over two seconds; the set keeps distinct values, so more than three of them
  // means the light really changes.
  for (int i = 0; i < 20; ++i) {
    t.advance(100);
    alphas.insert(dark->alpha);
    EXPECT_GE(dark->alpha, 0.1 - 1e-9);
    EXPECT_LE(dark->alpha, 0.3 + 1e-9);
  }
  EXPECT_GT(alphas.size(), 3u) << "the light flickers";

  setLives(1);
  tapBackground();
  EXPECT_TRUE(secondChanceOpen());
  auto lantern = find("lantern");
  double x = lantern->x, r = lantern->rotation, a = dark->alpha;
  // Tilted only after the last life, when a room still running would swing the lantern away from
  // its saved place.
  tilt(0.7);
  t.advance(2000);
  EXPECT_EQ(lantern->x, x);
  EXPECT_EQ(lantern->rotation, r);
  EXPECT_EQ(dark->alpha, a);
  tilt(0);
}

// --- Question 18 -----------------------------------------------------------------------------

struct Q18 : Questions {
  int target() {
    std::string title = std::static_pointer_cast<eng::Text>(find("question text"))->text();
    // The title may break its line inside a place name, and "outer left" would not be found across
    // a line break. The result is 1 to 4, so "inner right" gives 3. With no match, a failure is
    // recorded and 1 is returned, so callers still have a valid balloon.
    std::replace(title.begin(), title.end(), '\n', ' ');
    const char* places[] = {"outer left", "inner left", "inner right", "outer right"};
    for (int k = 0; k < 4; ++k)
      if (title.find(places[k]) != std::string::npos) return k + 1;
    ADD_FAILURE() << "no place in " << title;
    return 1;
  }
  void pressBalloon(int k) {
    t.advance(820);  // grown
    tapNamed("balloon " + std::to_string(k));
  }
};

TEST_F(Q18, TenPopsOfTheNamedBalloonLeadOnWhileWrongOnesCostALifeAndKeepTheCount) {
  show(18);
  t.g().shouldPlaySounds = true;
  t.g().soundmanager->loadSFX();
  auto bomb = std::static_pointer_cast<nog::Bomb>(find("bomb"));
  std::vector<int> targets;
  // The waits matter: ten right presses and one wrong one at 820 ms each take about 9 s, while the
  // bomb is known to be at zero 10.5 s after show.
  for (int pop = 1; pop <= 10; ++pop) {
    SCOPED_TRACE("pop " + std::to_string(pop));
    const int k = target();
    targets.push_back(k);
    if (pop == 4) {
      // Picks the next balloon along, with 4 going round to 1, so it is always a wrong one.
      pressBalloon(k % 4 + 1);
      EXPECT_EQ(lives(), 4);
      EXPECT_EQ(target(), k) << "a wrong press leaves the row";
    }
    pressBalloon(k);
    if (pop < 10) {
      EXPECT_TRUE(named(scene(), "balloon burst")) << "a burst where the balloon was";
      EXPECT_EQ(t.rt.scenes.current(), "Question18");
    }
    EXPECT_EQ(t.events("sound").back().rfind("Sounds/BalloonPop.wav", 0), 0u);
  }
  EXPECT_EQ(lastScene(), "Question19") << "ten pops, one wrong press between them";
  EXPECT_EQ(lives(), 4);
  EXPECT_FALSE(bomb->isCounting());
  EXPECT_FALSE(bomb->hasReachedZero());
  // Each row is drawn anew; the same place may come twice in a row.
  bool repeated = false;
  // Ten pops give nine neighbouring pairs, and one equal pair is enough to show that the last
  // place is not barred from the next draw.
  for (size_t i = 1; i < targets.size(); ++i) repeated |= targets[i] == targets[i - 1];
  EXPECT_TRUE(repeated);
}

TEST_F(Q18, EveryRowStandsUnderTheBombAndTheBurstGoes) {
  show(18);
  const auto& kids = scene().children();
  ASSERT_GE(kids.size(), 3u);
  EXPECT_EQ(kids.back()->name, "bomb");
  EXPECT_EQ(kids[kids.size() - 2]->name, "balloon row");
  pressBalloon(target());
  // A pop brings a new row, which must go in below the bomb and not on top of it.
  EXPECT_EQ(scene().children().back()->name, "bomb");
  t.advance(300);
  EXPECT_FALSE(named(scene(), "balloon burst"));
}

TEST_F(Q18, InMirrorModeTheOuterLeftBalloonStandsAtTheRightEnd) {
  show(18, true);
  t.advance(900);
  // The names keep the places of the unflipped scene, so balloon 1 stands to the right of balloon
  // 4 here. The press that follows shows that the title's words still lead to the right balloon.
  EXPECT_GT(find("balloon 1")->contentBounds().centerX(), find("balloon 4")->contentBounds().centerX());
  pressBalloon(target());
  EXPECT_EQ(lives(), 5);
}

TEST_F(Q18, TheBombTakesEveryLifeAtZero) {
  show(18);
  t.advance(10500);
  EXPECT_EQ(lives(), 0);
  EXPECT_TRUE(secondChanceOpen());
}

// --- Question 19 -----------------------------------------------------------------------------

struct Q19 : Questions {
  // Returns a copy of the list, so a pumpkin that leaves the group when pressed does not upset the
  // loop in rescue.
  std::vector<std::shared_ptr<eng::DisplayObject>> pumpkins() {
    auto g = std::static_pointer_cast<eng::Group>(find("pumpkins"));
    return g ? g->children() : std::vector<std::shared_ptr<eng::DisplayObject>>{};
  }
  eng::Text& title() { return static_cast<eng::Text&>(*find("question text")); }
  // Presses every pumpkin already on the screen.
  void rescue() {
    // Pumpkins start above the screen; one is pressed only when its centre is more than 10 units
    // inside the visible top.
    for (const auto& p : pumpkins())
      if (p->contentBounds().centerY() > t.g().minVisibleY + 10) tapObject(*p);
  }
};

TEST_F(Q19, RescuingEveryPumpkinForEightSecondsLeadsOnWithoutAClick) {
  show(19);
  t.g().shouldPlaySounds = true;
  t.g().soundmanager->loadSFX();
  std::vector<std::string> counts;
  while (title().text() != "Good job!" && t.clock.millis() < 60000) {
    rescue();
    t.frame();
    // Notes a title only when it changes. The opening title can come first in the list, which is
    // why only the last eight entries are compared.
    if (counts.empty() || counts.back() != title().text()) counts.push_back(title().text());
  }
  EXPECT_EQ(lives(), 5);
  const std::vector<std::string> want{"7", "6", "5", "4", "3", "2", "1", "Good job!"};
  ASSERT_GE(counts.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(counts.end() - 8, counts.end()), want);
  EXPECT_EQ(title().fontSize(), t.g().questionTextSize + 20);
  EXPECT_TRUE(pumpkins().empty());
  const size_t sounds = t.events("sound").size();
  t.advance(600);
  EXPECT_NEAR(title().contentBounds().yMin, t.g().HEIGHT / 2 - 20, 1e-6);
  t.advance(1000);
  EXPECT_EQ(lastScene(), "Question20");
  EXPECT_EQ(t.events("sound").size(), sounds) << "no click on the way out";
}

TEST_F(Q19, TheCountShowsLargeAndOncePraisedNothingCostsALife) {
  show(19);
  t.advance(1000);
  EXPECT_EQ(title().text(), "7");
  EXPECT_EQ(title().fontSize(), 60);
  // Leave every pumpkin to fall; refill the lives each second so the count runs out.
  for (int s = 0; s < 7; ++s) {
    // Landed pumpkins cost lives, and running out would stop the countdown. With 7 showing after
    // the first second, seven more rounds reach the praise.
    setLives(5);
    t.advance(1000);
  }
  EXPECT_EQ(title().text(), "Good job!");
  setLives(5);
  t.advance(900);
  tapBackground();
  // Without this, the lives could be read after the scene had moved on and would prove nothing
  // about the praise.
  ASSERT_EQ(t.rt.scenes.current(), "Question19");
  EXPECT_EQ(lives(), 5) << "pumpkins still falling at the end cost nothing, nor does a press";
}

TEST_F(Q19, TwoLandingsWithTwoLivesLeftOpenTheSecondChanceOverAnEmptySky) {
  show(19);
  setLives(2);
  while (lives() > 0 && t.clock.millis() < 60000) t.frame();
  EXPECT_TRUE(secondChanceOpen());
  EXPECT_TRUE(pumpkins().empty());
  const std::string count = title().text();
  // Three seconds would bring three more counts and new pumpkins if the scene were still running.
  t.advance(3000);
  EXPECT_TRUE(pumpkins().empty()) << "no more drops under the second chance";
  EXPECT_EQ(title().text(), count) << "the countdown stopped where it was";
}

TEST_F(Q19, APressedPumpkinGoesAndCostsNothing) {
  show(19);
  t.advance(700);
  auto ps = pumpkins();
  ASSERT_FALSE(ps.empty());
  eng::Handle<eng::DisplayObject> first = ps.front();
  t.advance(300);
  tapObject(*first.lock());
  EXPECT_FALSE(first);
  t.advance(2500);
  EXPECT_LT(lives(), 5) << "the others landed";
}

// --- Question 20 -----------------------------------------------------------------------------

TEST_F(Questions, Q20TheQuestionTextIsTheBarAnywhereInItsBox) {
  t.addStandInScene("Question21");  // built elsewhere
  show(20);
  auto title = std::static_pointer_cast<eng::Text>(find("question text"));
  EXPECT_NE(title->text().find(nog::content::CHOCOLATE_BAR_NAME), std::string::npos);
  // Comparing as std::string checks the characters and not the pointers. The two names must
  // differ, or the title would not tell the bar from its wrapper.
  EXPECT_EQ(std::string(nog::content::CHOCOLATE_WRAPPER_NAME) == nog::content::CHOCOLATE_BAR_NAME, false);
  // The picture of the bar is a wrong answer and costs a life, as the background does.
  tapNamed("chocolate bar");
  EXPECT_EQ(lives(), 4);
  tapBackground();
  EXPECT_EQ(lives(), 3);
  // The blank left end of the 390-wide box, beside the words.
  eng::Bounds b = title->contentBounds();
  EXPECT_NEAR(b.width(), 390, 1e-6);
  // The words are centred and narrower than 380 in a box of 390, which leaves more than 5 blank
  // units at each end. The tap 3 units in therefore hits the box but no letter.
  EXPECT_LT(title->layout().width, 380);
  t.tap(b.xMin + 3, b.centerY());
  EXPECT_EQ(lastScene(), "Question21");
  EXPECT_EQ(lives(), 3);
}

}  // namespace
