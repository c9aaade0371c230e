// The contract every question scene keeps, checked over every question in the table, and shown to
// catch a scene that breaks it and to spare a scene that forgets its stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "QuestionTestKit.h"
#include "game/questions/Questions.h"
#include "game/run/questionmanager.h"

using nog::test::named;
using nog::test::TestGame;

namespace {

// What a question draws above the HUD, or keeps running on its last life, by design.
struct Exception {
  int question = 0;
  std::vector<std::string> aboveHud;   ///< names of the children after the HUD, in order
  bool keepsTweensOnLastLife = false;  ///< flights under way finish under the second chance
};

const std::vector<Exception> kExceptions = {
    {8, {"webs", "question text", "bomb"}},
    {14, {"bomb"}},
    {17, {"outer glow", "darkness"}},
    {18, {"balloon row", "bomb"}},
    {23, {"bomb"}},
};

Exception exceptionFor(int question) {
  for (const Exception& e : kExceptions)
    if (e.question == question) return e;
  return {question};
}

// Everything that runs by itself, and what stands on the Stage beside the scenes.
struct Running {
  size_t timers = 0, tweens = 0, frames = 0, motion = 0, stageChildren = 0;
  bool operator==(const Running&) const = default;
};

Running running(TestGame& t) {
  return {t.rt.timers.activeCount(), t.rt.tweens.activeCount(), t.rt.frames.count(),
          t.rt.motion.listenerCount(), t.g().stage().children().size()};
}

std::string describe(const Running& r) {
  std::ostringstream s;
  s << r.timers << " timers, " << r.tweens << " tweens, " << r.frames << " frame listeners, " << r.motion
    << " motion listeners, " << r.stageChildren << " objects on the Stage";
  return s.str();
}

const char* const kBare = "QuestionBareStandIn";

// A question scene with nothing of its own: what the HUD, the overlays and the run leave running.
eng::GroupPtr bareScene(nog::Game& g) {
  nog::QuestionScene scene(g, {"Bare"});
  scene.backgroundCostsALife();
  return scene.finish();
}

// Scenes the checks run on: a question of the table by number, or a stand-in registered by name.
struct Target {
  int question = 0;
  std::string scene;
  std::function<eng::GroupPtr(nog::Game&)> build;
};

std::unique_ptr<TestGame> showTarget(const Target& target, bool mirror) {
  auto t = std::make_unique<TestGame>();
  nog::Game& g = t->g();
  g.rt.scenes.add(kBare, [&g] { return bareScene(g); });
  if (target.build) g.rt.scenes.add(target.scene, [&g, b = target.build] { return b(g); });
  t->startRun(target.question > 0 ? target.question : 1, mirror);
  if (target.question == 0) {
    g.gotoScene(target.scene);
    t->settleScene();
  }
  return t;
}

// Long enough for every one-off tween and delay of a scene to have ended.
constexpr double kLongWaitMs = 6000;

// The second chance after a wrong action with one life left, then a long wait.
Running afterLastLife(const Target& target, bool* overlayOpened = nullptr) {
  auto t = showTarget(target, false);
  t->g().gametracker->updateLives(1 - t->g().getLives());
  auto live = t->g().helper->shownQuestion;
  if (live) live->wrong();
  if (overlayOpened) *overlayOpened = t->findText(nog::test::kSecondChance) != nullptr;
  t->advance(kLongWaitMs);
  return running(*t);
}

// The scene replaced by a bare one, then a long wait.
Running afterRemoval(const Target& target) {
  auto t = showTarget(target, false);
  t->advance(200);
  t->g().gotoScene(kBare);
  t->settleScene();
  t->advance(kLongWaitMs);
  return running(*t);
}

const Target kBareTarget{0, kBare, nullptr};

// Every way `target` breaks the contract, in words; empty when it keeps it.
std::vector<std::string> contractFailures(const Target& target) {
  std::vector<std::string> failures;
  const Exception ex = exceptionFor(target.question);
  {
    auto t = showTarget(target, false);
    nog::Game& g = t->g();
    auto group = t->rt.scenes.currentGroup().lock();
    const auto& kids = group->children();
    auto bg = kids.empty() ? nullptr : kids.front();
    if (!bg || bg->kind() != eng::DisplayObject::Kind::Image ||
        static_cast<eng::Image&>(*bg).file() != g.BG_NAME)
      failures.push_back("the background is not the first child");
    if (!named(*group, "question text")) failures.push_back("no question text");
    auto hud = std::find(kids.begin(), kids.end(), g.HUD);
    if (hud == kids.end()) {
      failures.push_back("no HUD");
    } else {
      std::vector<std::string> above;
      for (auto it = hud + 1; it != kids.end(); ++it) above.push_back((*it)->name);
      if (above != ex.aboveHud) failures.push_back("unexpected objects above the HUD");
    }
  }
  {
    auto t = showTarget(target, true);
    if (t->g().stage().xScale != -1) failures.push_back("mirror mode does not flip the Stage");
  }
  {
    bool opened = false;
    Running got = afterLastLife(target, &opened), want = afterLastLife(kBareTarget);
    if (!opened) failures.push_back("the last life does not open the second chance");
    if (ex.keepsTweensOnLastLife) got.tweens = want.tweens;
    if (got != want)
      failures.push_back("under the second chance: " + describe(got) + " instead of " + describe(want));
  }
  {
    Running got = afterRemoval(target), want = afterRemoval(kBareTarget);
    if (got != want)
      failures.push_back("after the scene is replaced: " + describe(got) + " instead of " + describe(want));
  }
  return failures;
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += "\n  " + x;
  return s;
}

TEST(QuestionTable, EveryBuiltQuestionIsRegisteredUnderItsNameInOrderFromOne) {
  TestGame t;
  auto table = nog::questionTable();
  ASSERT_FALSE(table.empty());
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].number, static_cast<int>(i) + 1);
    EXPECT_TRUE(t.rt.scenes.has(nog::QuestionManager::sceneName(table[i].number))) << table[i].number;
  }
  EXPECT_LE(table.size(), static_cast<size_t>(nog::QuestionManager::kSceneCount));
}

TEST(QuestionContract, EveryQuestionKeepsIt) {
  for (const nog::QuestionEntry& q : nog::questionTable()) {
    SCOPED_TRACE(nog::QuestionManager::sceneName(q.number));
    auto failures = contractFailures({q.number, nog::QuestionManager::sceneName(q.number), nullptr});
    EXPECT_TRUE(failures.empty()) << joined(failures);
  }
}

// A scene that starts its work behind the scene's back, through the runtime's own timers.
eng::GroupPtr leakingScene(nog::Game& g) {
  nog::QuestionScene scene(g, {"Leaking"});
  scene.backgroundCostsALife();
  g.timers().every(100, [](int) {});
  return scene.finish();
}

TEST(QuestionContract, CatchesATimerLeftRunning) {
  auto failures = contractFailures({0, "QuestionLeakingStandIn", leakingScene});
  ASSERT_EQ(failures.size(), 2u) << joined(failures);
  EXPECT_NE(failures[0].find("under the second chance"), std::string::npos);
  EXPECT_NE(failures[1].find("after the scene is replaced"), std::string::npos);
}

// A scene that runs everything a question can run and never stops any of it itself.
eng::GroupPtr carelessScene(nog::Game& g) {
  nog::QuestionScene scene(g, {"Careless"});
  const nog::LiveScenePtr& live = scene.live();
  scene.backgroundCostsALife();
  auto spinner = g.display().newRect(100, 100, 20, 20);
  spinner->name = "spinner";
  eng::Handle<eng::DisplayObject> h = scene.add(spinner);
  live->every(50, [](int) {});
  live->after(60000, [] {});
  live->onFrame([] {});
  live->onMotion([](const eng::MotionEvent&) {});
  live->tween(h, {.rotation = 360}, {.timeMs = 100000});
  auto bomb = live->bomb(30, [] {});
  scene.add(bomb);
  return scene.finish();
}

TEST(QuestionContract, ASceneThatForgetsEveryStopLeavesNothingRunning) {
  auto failures = contractFailures({0, "QuestionCarelessStandIn", carelessScene});
  EXPECT_TRUE(failures.empty()) << joined(failures);
}

// The scene's own extra stop runs on the last life, and what it keeps outside its group goes when
// the scene is left any other way.
TEST(QuestionContract, StopsAndLeaveActionsRunOnceEach) {
  auto stops = std::make_shared<int>(0), leaves = std::make_shared<int>(0);
  Target target{0, "QuestionCountingStandIn", [stops, leaves](nog::Game& g) {
                  nog::QuestionScene scene(g, {"Counting"});
                  scene.live()->onStop([stops] { ++*stops; });
                  scene.live()->onLeave([leaves] { ++*leaves; });
                  return scene.finish();
                }};
  afterLastLife(target);
  EXPECT_EQ(*stops, 1);
  EXPECT_EQ(*leaves, 0);
  afterRemoval(target);
  EXPECT_EQ(*stops, 1);
  EXPECT_EQ(*leaves, 1);
}

}  // namespace
