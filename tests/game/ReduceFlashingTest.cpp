// "Reduce flashing": the switch on the sound choice and its stored key, and the four effects it
// calms (the bomb's flash, the lost-life flash, the rainbow's colour changes, a flickering light),
// each watched frame by frame in both settings.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TestGame.h"
#include "game/effects/Flicker.h"
#include "game/effects/RainbowScreen.h"
#include "game/effects/Shake.h"
#include "game/kit/Bomb.h"
#include "game/run/Run.h"
#include "game/services/SoundManager.h"
#include "game/store/SettingKeys.h"
#include "game/store/Settings.h"

namespace nog::test {
namespace {

/// The Stage's child called `name`, if any.
std::shared_ptr<eng::DisplayObject> onStage(Game& g, const std::string& name) {
  for (const auto& c : g.stage().children())
    if (c->name == name) return c;
  return nullptr;
}

/// What a full-screen layer adds to the screen's brightness on one frame: its alpha times how far
/// its colour's luminance lies from mid grey (0 when the layer is absent).
double brightness(const std::shared_ptr<eng::DisplayObject>& o) {
  if (!o) return 0;
  const eng::Color c = o->fill().color;
  return o->alpha * (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b - 0.5);
}

/// A per-frame series of a layer's brightness.
struct Trace {
  std::vector<double> v;
  /// The largest change from one frame to the next.
  double maxStep() const {
    double m = 0;
    for (size_t i = 1; i < v.size(); ++i) m = std::max(m, std::abs(v[i] - v[i - 1]));
    return m;
  }
  /// How often the brightness turns from rising to falling or back, ignoring changes below eps.
  int reversals(double eps = 1e-6) const {
    int n = 0, dir = 0;
    for (size_t i = 1; i < v.size(); ++i) {
      const double d = v[i] - v[i - 1];
      if (std::abs(d) < eps) continue;
      const int now = d > 0 ? 1 : -1;
      if (dir != 0 && now != dir) ++n;
      dir = now;
    }
    return n;
  }
};

Trace watch(TestGame& t, double ms, const std::function<double()>& sample) {
  Trace tr;
  tr.v.push_back(sample());
  const double until = t.clock.millis() + ms;
  while (t.clock.millis() < until) {
    t.frame();
    tr.v.push_back(sample());
  }
  return tr;
}

const eng::Color kWhite{1, 1, 1, 1};

// ---- the setting ----

TEST(ReduceFlashing, OffOnAFreshStoreTurnedOnBySwitchOrNameAndRememberedAcrossLaunches) {
  TestGame first;
  first.settleScene();
  EXPECT_FALSE(first.g().reduceFlashing());
  EXPECT_TRUE(first.findText("Reduce flashing"));
  EXPECT_FALSE(first.findImage("OverlayCheck.png")) << "no tick while off";

  first.tapText("Reduce flashing");
  EXPECT_TRUE(first.g().reduceFlashing());
  EXPECT_TRUE(first.findImage("OverlayCheck.png"));
  EXPECT_EQ(first.events("setting").back(), "REDUCEFLASHING 1");

  const auto dir = first.dir.path / "data";
  {
    TestGame second(TestGameOptions{.dataDir = dir});
    second.settleScene();
    EXPECT_TRUE(second.g().reduceFlashing());
    EXPECT_TRUE(second.findImage("OverlayCheck.png")) << "the switch shows the stored state";
    // The square button turns it off again.
    auto sw = second.findImage("SquareButton.png");
    ASSERT_TRUE(sw);
    second.tap(sw->contentBounds().centerX(), sw->contentBounds().centerY());
    EXPECT_FALSE(second.g().reduceFlashing());
    EXPECT_EQ(second.events("setting").back(), "REDUCEFLASHING 0");
  }
  TestGame third(TestGameOptions{.dataDir = dir});
  EXPECT_FALSE(third.g().reduceFlashing());
}

TEST(ReduceFlashing, OnlyAStoredOneCountsAsOn) {
  TestGame first;
  const auto dir = first.dir.path / "data";
  for (Value v : {Value(2), Value("1"), Value(0.5), Value(1)}) {
    SCOPED_TRACE(formatValue(v));
    first.g().settings->saveVar(keys::ReduceFlashing, v);
    TestGame next(TestGameOptions{.dataDir = dir});
    EXPECT_EQ(next.g().reduceFlashing(), v.isNumber() && v.number() == 1);
  }
}

TEST(ReduceFlashing, TheSwitchHidesWithTheSoundButtonsOnceSoundsAreChosen) {
  TestGame t;
  t.settleScene();
  t.tapText("Reduce flashing");
  t.tapText("Off");
  EXPECT_FALSE(t.findText("Reduce flashing"));
  EXPECT_FALSE(t.findImage("OverlayCheck.png"));
  EXPECT_FALSE(t.findImage("SquareButton.png"));
  EXPECT_TRUE(t.g().reduceFlashing());
}

// ---- the effects, in both settings ----

struct Effects : ::testing::TestWithParam<bool> {
  TestGame t;
  Game& g = t.g();
  bool gentle = GetParam();
  void SetUp() override {
    t.settleScene();
    g.setReduceFlashing(gentle);
  }
};

TEST_P(Effects, BombFlashIsWhiteAndSuddenNormallyAndASoftGlowGently) {
  g.shouldPlaySounds = true;
  g.soundmanager->loadSFX();
  auto bomb = makeNewBomb(g, 1, nullptr);
  g.stage().insert(bomb);
  t.advance(990);  // just before zero; the explosion follows 1 ms after it
  bool sawWhite = false, sawFlash = false, sawShake = false;
  Trace tr = watch(t, 1600, [&] {
    auto f = onStage(g, "bomb flash");
    if (f) sawFlash = true;
    if (f && f->alpha > 0 && f->fill().color == kWhite) sawWhite = true;
    if (g.shakenew->isRunning()) sawShake = true;
    return brightness(f);
  });
  EXPECT_TRUE(sawFlash);
  EXPECT_FALSE(onStage(g, "bomb flash")) << "the flash removes itself";
  // The rest of the explosion is the same in both settings.
  EXPECT_TRUE(sawShake);
  EXPECT_EQ(t.events("sound"), std::vector<std::string>{"Sounds/BombExplosion.wav 1"});
  EXPECT_EQ(g.stage().x, 0);
  if (!gentle) {
    EXPECT_TRUE(sawWhite);
    EXPECT_GT(tr.maxStep(), 0.4) << "a white flash at full strength at once";
  } else {
    EXPECT_FALSE(sawWhite);
    EXPECT_LT(tr.maxStep(), 0.02);
    EXPECT_LE(tr.reversals(), 1) << "one swell and one fade";
  }
}

TEST_P(Effects, LostLifeFlashDarkensAtOnceNormallyAndFadesInAtMostOnceASecondGently) {
  t.startRun(1);
  auto flashes = [&] {
    int n = 0;
    for (const auto& c : g.stage().children()) n += c->name == "lost-life flash";
    return n;
  };
  auto sample = [&] { return brightness(onStage(g, "lost-life flash")); };
  Trace tr{{sample()}};
  g.run->loseLife(1);
  const auto first = onStage(g, "lost-life flash");
  ASSERT_TRUE(first);
  EXPECT_DOUBLE_EQ(first->alpha, gentle ? 0 : 0.25);
  EXPECT_TRUE(t.findImage("LoseLife.png")) << "the heart flies in both settings";
  tr.v.push_back(sample());
  for (double v : watch(t, 200, sample).v) tr.v.push_back(v);
  g.run->loseLife(1);  // a second wrong press 200 ms later
  EXPECT_EQ(flashes(), gentle ? 1 : 2);
  EXPECT_TRUE(t.findImage("LoseLife.png"));
  for (double v : watch(t, 1000, sample).v) tr.v.push_back(v);
  EXPECT_EQ(flashes(), 0);
  g.run->loseLife(1);  // more than a second after the first: flashes again
  EXPECT_EQ(flashes(), 1);
  EXPECT_EQ(g.run->getLives(), 2);
  if (gentle)
    EXPECT_LT(tr.maxStep(), 0.02);
  else
    EXPECT_GT(tr.maxStep(), 0.07) << "darkened at once";
}

TEST_P(Effects, RainbowChangesColourFourTimesASecondNormallyAndOnceASecondGently) {
  RainbowScreen& rainbow = *g.rainbowscreen;
  rainbow.create({.duration = 1e11, .colorChangeTime = 250});  // as the easter egg starts it
  t.advance(1000);                                             // faded in
  int changes = 0, last = rainbow.lastColorIndex();
  Trace tr = watch(t, 4000, [&] {
    if (rainbow.lastColorIndex() != last) ++changes, last = rainbow.lastColorIndex();
    return brightness(rainbow.cover().lock());
  });
  EXPECT_TRUE(rainbow.isRunning());
  if (!gentle) {
    EXPECT_NEAR(changes, 16, 1);
  } else {
    EXPECT_NEAR(changes, 4, 1);
    EXPECT_LE(tr.reversals(), 3 * 4) << "no more than three turns of brightness a second";
  }
}

TEST_P(Effects, AFlickeringLightJumpsNormallyAndDriftsNearItsRestGently) {
  auto dark = g.display().newRect(g.WIDTH / 2, g.HEIGHT / 2, g.WIDTH + 20, g.HEIGHT + 20);
  dark->setFillColor(0, 0, 0);
  dark->alpha = 0.2;
  dark->name = "darkness";
  g.stage().insert(dark);
  auto flicker = std::make_shared<Flicker>(g, dark, 0.2);
  // As a dark room does it: a new random alpha every 100 ms.
  auto timer = g.timers().every(100, [this, flicker](int) { flicker->set(g.mRand(10, 30) / 100.0); });
  double lo = 1, hi = 0;
  Trace tr = watch(t, 3000, [&] {
    lo = std::min(lo, dark->alpha), hi = std::max(hi, dark->alpha);
    return brightness(dark);
  });
  g.timers().cancel(timer);
  if (!gentle) {
    EXPECT_GT(hi - lo, 0.1);
    EXPECT_GT(tr.reversals(), 3 * 3);
  } else {
    EXPECT_GE(lo, 0.2 - 0.025 - 1e-9);
    EXPECT_LE(hi, 0.2 + 0.025 + 1e-9);
    EXPECT_LE(tr.reversals(), 3 * 3);
    EXPECT_LT(tr.maxStep(), 0.005);
  }
  dark->removeSelf();
  flicker->set(0.3);  // its object gone: nothing happens
}

TEST_P(Effects, TheLanternRoomFlickersNormallyAndDriftsGently) {
  t.startRun(17);
  std::shared_ptr<eng::DisplayObject> dark;
  std::function<void(eng::Group&)> walk = [&](eng::Group& grp) {
    for (const auto& c : grp.children()) {
      if (c->name == "darkness") dark = c;
      if (c->kind() == eng::DisplayObject::Kind::Group) walk(static_cast<eng::Group&>(*c));
    }
  };
  walk(g.stage());
  ASSERT_TRUE(dark);
  double lo = 1, hi = 0;
  Trace tr = watch(t, 3000, [&] {
    lo = std::min(lo, dark->alpha), hi = std::max(hi, dark->alpha);
    return brightness(dark);
  });
  EXPECT_EQ(t.rt.scenes.current(), "Question17") << "the swinging lantern is still to be calmed";
  if (!gentle) {
    EXPECT_GT(hi - lo, 0.1);
    EXPECT_GT(tr.reversals(), 3 * 3);
  } else {
    EXPECT_GE(lo, 0.175 - 1e-9);
    EXPECT_LE(hi, 0.225 + 1e-9);
    EXPECT_LE(tr.reversals(), 3 * 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, Effects, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gentle" : "AsDesigned"; });

TEST(ReduceFlashing, TurnedOffAFlickerJumpsAgainAtOnce) {
  TestGame t;
  Game& g = t.g();
  auto dark = g.display().newRect(0, 0, 10, 10);
  dark->alpha = 0.2;
  g.stage().insert(dark);
  Flicker flicker(g, dark, 0.2);
  g.setReduceFlashing(true);
  flicker.set(0.3);
  t.frames(3);
  EXPECT_GT(dark->alpha, 0.2);
  EXPECT_LT(dark->alpha, 0.225) << "on its way to 0.225, a quarter of the swing";
  g.setReduceFlashing(false);
  flicker.set(0.1);
  EXPECT_DOUBLE_EQ(dark->alpha, 0.1);
  t.frames(30);
  EXPECT_DOUBLE_EQ(dark->alpha, 0.1) << "the gentle drift was cancelled";
}

}  // namespace
}  // namespace nog::test
