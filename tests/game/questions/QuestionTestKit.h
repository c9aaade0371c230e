#pragma once
// What every question test uses: a game on fakes showing one question, and ways to find, press
// and count on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "TestGame.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/widgets/ScrollView.h"
#include "game/effects/RainbowScreen.h"
#include "game/effects/Shake.h"
#include "game/kit/AnswerButton.h"
#include "game/kit/Bomb.h"
#include "game/kit/Counter.h"
#include "game/questions/QuestionScene.h"
#include "game/run/Run.h"
#include "game/shell/Hud.h"

namespace nog::test {

inline const char* const kSecondChance = "Want a second chance?";

/// The first object named `name` below `root`, depth first.
inline std::shared_ptr<eng::DisplayObject> named(const eng::Group& root, const std::string& name) {
  for (const auto& c : root.children()) {
    if (c->name == name) return c;
    if (c->kind() == eng::DisplayObject::Kind::Group)
      if (auto r = named(static_cast<const eng::Group&>(*c), name)) return r;
  }
  return nullptr;
}

/// Flicks the finger along a strip towards its end, as a player would, letting it glide after
/// each flick, until it has reached its end. The finger lands on the strip clear of the others
/// and of where the button ends.
inline void flickStrip(TestGame& t, const eng::ScrollView& strip) {
  double a = strip.rotation * std::numbers::pi / 180;
  // Stage coordinates, then through the Stage's own flip to the screen.
  eng::Point dir{std::cos(a), std::sin(a)};
  eng::Point from{strip.x + 95 * dir.x, strip.y + 95 * dir.y};
  auto toScreen = [&](eng::Point p) {
    const eng::Group& s = t.g().stage();
    return eng::Point{s.x + s.xScale * p.x, p.y};
  };
  for (int flick = 0; flick < 4; ++flick) {
    t.rt.touch.send(eng::Phase::Press, toScreen(from));
    for (int i = 1; i <= 6; ++i) {
      t.frame();
      t.rt.touch.send(eng::Phase::Move, toScreen({from.x - 40 * i * dir.x, from.y - 40 * i * dir.y}));
    }
    t.rt.touch.send(eng::Phase::Release, toScreen({from.x - 240 * dir.x, from.y - 240 * dir.y}));
    t.advance(2500);
  }
}

/// What a question's title is when the scene has just been built.
struct TitleCase {
  int question;
  double sizeUp;     ///< above questionTextSize
  double wrapWidth;  ///< 0: one line, not wrapped
  size_t lines;      ///< the lines it takes: the room the scene leaves below it
  /// Where its top edge stands, when not at questionTitlePosition.
  std::optional<double> top = std::nullopt;
};

class Questions : public ::testing::Test {
 protected:
  void show(int n, bool mirror = false) {
    t.startRun(n, mirror);
    ASSERT_EQ(t.rt.scenes.current(), "Question" + std::to_string(n));
  }
  eng::Group& scene() { return *t.rt.scenes.currentGroup().lock(); }
  std::shared_ptr<eng::DisplayObject> find(const std::string& name) {
    auto o = named(scene(), name);
    EXPECT_TRUE(o) << "no object named " << name;
    return o;
  }
  void tapObject(const eng::DisplayObject& o) {
    eng::Bounds b = o.contentBounds();
    t.tap(b.centerX(), b.centerY());
  }
  void tapNamed(const std::string& name) {
    if (auto o = find(name)) tapObject(*o);
  }
  int lives() { return t.g().run->getLives(); }
  void setLives(int n) { t.g().run->updateLives(n - lives()); }
  std::string lastScene() {
    auto s = t.events("scene");
    return s.empty() ? "" : s.back();
  }
  bool secondChanceOpen() { return t.findText(kSecondChance) != nullptr; }
  // A point of the background clear of everything else (bottom edge, left of the HUD heart).
  void tapBackground() { t.tap(t.g().WIDTH / 2 - 100, t.g().maxVisibleY - 8); }
  /// Checks the title of the question shown against `c`: size, width, colour, place, lines, and
  /// clear of the run clock and the help button (the two swap corners in mirror mode) where it
  /// stands as high as they do.
  void expectTitle(const TitleCase& c) {
    Game& g = t.g();
    auto title = std::dynamic_pointer_cast<eng::Text>(find("question text"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->fontSize(), g.questionTextSize + c.sizeUp);
    EXPECT_EQ(title->wrapWidth(), c.wrapWidth);
    EXPECT_EQ(title->align(), eng::Align::Center);
    EXPECT_EQ(title->fill().color.r, g.questionColour.r);
    const eng::Bounds b = title->contentBounds();
    EXPECT_NEAR(b.yMin, c.top.value_or(g.questionTitlePosition), 1e-9);
    EXPECT_NEAR(b.centerX(), g.WIDTH / 2, 1e-9);
    EXPECT_EQ(title->layout().lines.size(), c.lines) << title->text();
    if (c.wrapWidth > 0) {
      EXPECT_LE(title->layout().width, c.wrapWidth) << title->text();
    }
    const eng::Bounds help = g.hud->helpButton().contentBounds();
    const eng::Bounds clock = g.HUD->children().front()->contentBounds();
    if (b.yMin < std::max(help.yMax, clock.yMax)) {
      const double corner = std::max(clock.xMax - g.minVisibleX, g.maxVisibleX - help.xMin);
      const double half = title->layout().width / 2;
      EXPECT_LT(b.centerX() + half, g.maxVisibleX - corner) << title->text();
      EXPECT_GT(b.centerX() - half, g.minVisibleX + corner) << title->text();
    }
  }
  /// The live side of the question shown.
  LiveScenePtr live() { return t.g().shownQuestion; }

  TestGame t;
};

}  // namespace nog::test
