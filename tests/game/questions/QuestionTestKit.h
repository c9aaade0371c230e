#pragma once
// What every question test uses: a game on fakes showing one question, and ways to find, press
// and count on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestGame.h"
#include "engine/display/Group.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/helperfunctions.h"
#include "game/run/gametracker.h"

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
  int lives() { return t.g().getLives(); }
  void setLives(int n) { t.g().gametracker->updateLives(n - lives()); }
  std::string lastScene() {
    auto s = t.events("scene");
    return s.empty() ? "" : s.back();
  }
  bool secondChanceOpen() { return t.findText(kSecondChance) != nullptr; }
  // A point of the background clear of everything else (bottom edge, left of the HUD heart).
  void tapBackground() { t.tap(t.g().WIDTH / 2 - 100, t.g().maxVisibleY - 8); }
  /// The live side of the question shown.
  LiveScenePtr live() { return t.g().helper->shownQuestion; }

  TestGame t;
};

}  // namespace nog::test
