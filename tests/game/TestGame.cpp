/*
 * Carries out the test game's larger steps: it starts runs and waits out the scene changes around
 * them, and finds visible objects through a script runner so that taps land where a script's
 * would.
 */
#include "TestGame.h"

#include "engine/fake/ScriptRunner.h"
#include "game/run/QuestionSequence.h"
#include "game/run/Run.h"
#include "game/shell/Hud.h"

namespace nog::test {

void TestGame::addStandInScene(const std::string& name) {
  if (rt.scenes.has(name)) return;
  rt.scenes.add(name, [this] {
    auto group = rt.display.newGroup();
    group->insert(g().HUD);
    g().doMirrorMode();
    g().hud->restartHelpWiggle();
    return group;
  });
}

void TestGame::startRun(int n, bool mirror) {
  settleScene();  // the change to the sound choice begun at start-up
  g().run->startRunAt(n, mirror);
  settleScene();
}

void TestGame::beginRun(bool mirror) {
  settleScene();
  g().questionmanager->init();
  g().run->beginRun(mirror);
  g().gotoScene(g().questionmanager->getFirstQuestion());
  settleScene();
}

// The driver's own rule of what a script can see and touch.
std::shared_ptr<eng::Text> TestGame::findText(const std::string& s) {
  // The cast is unchecked but passes a null pointer through, so callers must test the result.
  return std::static_pointer_cast<eng::Text>(eng::ScriptRunner(rt, clock).findText(s));
}

std::shared_ptr<eng::Image> TestGame::findImage(const std::string& file) {
  return std::static_pointer_cast<eng::Image>(eng::ScriptRunner(rt, clock).findImage(file));
}

bool TestGame::tapText(const std::string& s) {
  auto t = findText(s);
  EXPECT_TRUE(t) << "no visible text \"" << s << "\"";
  // The expectation above records a failure without leaving the function, so this return keeps a
  // null pointer from being used.
  if (!t) return false;
  eng::Bounds b = t->contentBounds();
  tap(b.centerX(), b.centerY());
  return true;
}

}  // namespace nog::test
