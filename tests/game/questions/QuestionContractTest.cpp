// The contract every question scene keeps, checked over every question in the table through each
// question's own wrong action, and shown to catch a scene that breaks it (one that leaves a timer
// running, one whose wrong path skips the last-life stop) and to spare a scene that forgets its
// stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "QuestionTestKit.h"
#include "engine/widgets/ScrollView.h"
#include "game/content/HiddenWords.h"
#include "game/questions/Questions.h"
#include "game/run/QuestionSequence.h"
#include "game/run/Run.h"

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
    {8, {"webs", "question text", "bomb"}}, {14, {"bomb"}}, {17, {"outer glow", "darkness"}},
    {18, {"balloon row", "bomb"}},          {23, {"bomb"}},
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

// A player's hands on the scene shown: what the wrong actions below press, type and wait for.
struct Hands {
  TestGame& t;

  // Anywhere on the Stage: a scene may keep an object above itself (a text field).
  std::shared_ptr<eng::DisplayObject> find(const std::string& name) const {
    auto o = named(t.g().stage(), name);
    EXPECT_TRUE(o) << "no object named " << name;
    return o;
  }
  void tapObject(const eng::DisplayObject& o) const {
    const eng::Bounds b = o.contentBounds();
    t.tap(b.centerX(), b.centerY());
  }
  void tapNamed(const std::string& name) const {
    if (auto o = find(name)) tapObject(*o);
  }
  void tapText(const std::string& text) const { EXPECT_TRUE(t.tapText(text)) << text; }
  // A point of the background clear of everything else (bottom edge, left of the HUD heart).
  void tapBackground() const { t.tap(t.g().WIDTH / 2 - 100, t.g().maxVisibleY - 8); }
  std::string title() const { return std::static_pointer_cast<eng::Text>(find("question text"))->text(); }
  // Runs frames until a life goes (or the run's lives are all gone), for at most `ms`.
  void untilALifeGoes(double ms) const {
    const int lives = t.g().run->getLives();
    const double until = t.clock.millis() + ms;
    while (t.g().run->getLives() == lives && t.clock.millis() < until) t.frame();
  }
};

// What costs a life in each question, done through input as a player does it: a press, a drag, a
// typed answer or waiting. Empty where nothing costs a life.
using WrongAction = std::function<void(const Hands&)>;

const std::map<int, WrongAction>& wrongActions() {
  static const std::map<int, WrongAction> actions = {
      {1, [](const Hands& h) { h.tapText("Boo!"); }},
      {2, [](const Hands& h) { h.tapNamed("tile 1"); }},
      {3, [](const Hands& h) { h.tapNamed("plain skeleton 2"); }},
      {4,
       [](const Hands& h) {
         // A no button is reached by flicking its strip to its end; one strip of three holds yes.
         for (int k = 1; k <= 2; ++k) {
           auto strip = std::static_pointer_cast<eng::ScrollView>(h.find("strip " + std::to_string(k)));
           nog::test::flickStrip(h.t, *strip);
           if (auto no = named(strip->content(), "no button")) return h.tapObject(*no);
         }
       }},
      {5, [](const Hands& h) { h.tapText("STOP!"); }},  // far below the mark
      {6, [](const Hands& h) { h.tapBackground(); }},
      {7, [](const Hands& h) { h.tapNamed("left tombstone"); }},
      {8, nullptr},
      {9,
       [](const Hands& h) {
         // The button on the side the eyes do not look to.
         const bool left = std::static_pointer_cast<eng::Image>(h.find("eyes"))->file() == "Cat_eyesleft.png";
         h.tapNamed(left ? "right arrow" : "left arrow");
       }},
      {10, [](const Hands& h) { h.tapText("Submit"); }},     // the counter still at 0
      {11, [](const Hands& h) { h.untilALifeGoes(8000); }},  // the bomb goes off
      {12, [](const Hands& h) { h.tapText("Stir it"); }},
      {13, [](const Hands& h) { h.tapBackground(); }},
      {14, [](const Hands& h) { h.tapNamed("white reaper"); }},  // the orange one comes first
      {15,
       [](const Hands& h) {
         // Counted down to one, the packet shows blank: a press on it now is wrong.
         for (int i = 0; i < 6; ++i) h.tapNamed("seed packet");
       }},
      {16,
       [](const Hands& h) {
         h.tapNamed("answer field");
         h.t.rt.input.text("Nowhere");
         h.t.rt.input.key(eng::Key::Enter);
         h.t.frame();
       }},
      {17, [](const Hands& h) { h.tapNamed("lantern"); }},
      {18,
       [](const Hands& h) {
         h.t.advance(820);  // the balloons have grown
         std::string title = h.title();
         std::replace(title.begin(), title.end(), '\n', ' ');
         const char* places[] = {"outer left", "inner left", "inner right", "outer right"};
         int named = 1;
         for (int k = 0; k < 4; ++k)
           if (title.find(places[k]) != std::string::npos) named = k + 1;
         h.tapNamed("balloon " + std::to_string(named % 4 + 1));
       }},
      {19, [](const Hands& h) { h.untilALifeGoes(4000); }},  // a pumpkin lands
      {20, [](const Hands& h) { h.tapNamed("chocolate bar"); }},
      {21, [](const Hands& h) { h.tapBackground(); }},
      {22, [](const Hands& h) { h.tapText(nog::content::HIDDEN_WORDS[0]); }},  // nothing stored
      {23, [](const Hands& h) { h.tapBackground(); }},
      {24, [](const Hands& h) { h.tapBackground(); }},
      {25, [](const Hands& h) { h.tapText("Submit"); }},  // the counter still at 0
      {26,
       [](const Hands& h) {
         for (int k = 1; k <= 2; ++k) {
           auto skull = h.find("skull " + std::to_string(k));
           skull->xScale = skull->yScale = k == 1 ? 1.25 : 1.2;
         }
         h.tapNamed("skull 2");
       }},
      {27, [](const Hands& h) { h.tapBackground(); }},
      {28, [](const Hands& h) { h.tapBackground(); }},
      {29, [](const Hands& h) { h.tapNamed("first word"); }},  // dropped where it lay, off the door
      {30,
       [](const Hands& h) {
         // A hat picked, the shuffle to its end, then another hat.
         const std::string asked = h.title();
         h.tapNamed("hat 2");
         for (int i = 0; i < 60 * 8 && h.title() == asked; ++i) h.t.frame();
         h.t.advance(1500);
         h.tapNamed("hat 1");
       }},
  };
  return actions;
}

// Scenes the checks run on: a question of the table by number, or a stand-in registered by name,
// with what costs a life in it.
struct Target {
  int question = 0;
  std::string scene;
  std::function<eng::GroupPtr(nog::Game&)> build;
  WrongAction wrong = [](const Hands& h) { h.tapBackground(); };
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

// The second chance after the target's own wrong action with one life left, then a long wait.
Running afterLastLife(const Target& target, bool* overlayOpened = nullptr) {
  auto t = showTarget(target, false);
  t->g().run->updateLives(1 - t->g().run->getLives());
  target.wrong(Hands{*t});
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
  if (target.wrong) {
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
    EXPECT_TRUE(t.rt.scenes.has(nog::QuestionSequence::sceneName(table[i].number))) << table[i].number;
  }
  EXPECT_LE(table.size(), static_cast<size_t>(nog::QuestionSequence::kSceneCount));
}

TEST(QuestionContract, EveryQuestionKeepsIt) {
  for (const nog::QuestionEntry& q : nog::questionTable()) {
    SCOPED_TRACE(nog::QuestionSequence::sceneName(q.number));
    auto action = wrongActions().find(q.number);
    ASSERT_NE(action, wrongActions().end()) << "no wrong action for this question in the table";
    auto failures =
        contractFailures({q.number, nog::QuestionSequence::sceneName(q.number), nullptr, action->second});
    EXPECT_TRUE(failures.empty()) << joined(failures);
  }
}

// Each wrong action of the table costs one life and no more, with lives to spare.
TEST(QuestionContract, EachWrongActionCostsALife) {
  for (const auto& [question, wrong] : wrongActions()) {
    if (!wrong) continue;
    SCOPED_TRACE(nog::QuestionSequence::sceneName(question));
    auto t = showTarget({question, nog::QuestionSequence::sceneName(question), nullptr}, false);
    const int lives = t->g().run->getLives();
    wrong(Hands{*t});
    const bool bomb = question == 11;  // its bomb takes every life at once
    EXPECT_EQ(t->g().run->getLives(), bomb ? 0 : lives - 1);
    EXPECT_EQ(t->rt.scenes.current(), nog::QuestionSequence::sceneName(question));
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

// A scene whose own wrong button takes the life itself instead of through its live side, so the
// last-life stop never runs and its timer goes on under the second chance.
eng::GroupPtr skippingScene(nog::Game& g) {
  nog::QuestionScene scene(g, {"Skipping"});
  scene.live()->every(50, [](int) {});
  auto button = g.display().newRect(g.WIDTH / 2, g.HEIGHT / 2, 80, 40);
  button->name = "wrong button";
  button->setTouchListener([&g](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::Press) g.run->loseLife(1);
  });
  scene.add(button);
  return scene.finish();
}

TEST(QuestionContract, CatchesAWrongPathThatSkipsTheLastLifeStop) {
  auto failures = contractFailures(
      {0, "QuestionSkippingStandIn", skippingScene, [](const Hands& h) { h.tapNamed("wrong button"); }});
  ASSERT_EQ(failures.size(), 1u) << joined(failures);
  EXPECT_EQ(failures[0].rfind("under the second chance: 2 timers", 0), 0u) << failures[0];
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
                  scene.backgroundCostsALife();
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
