// The question sequencer moves only with a scene change that was accepted.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "TestGame.h"
#include "game/run/QuestionSequence.h"
#include "game/run/Run.h"
#include "game/shell/Hud.h"

using nog::test::TestGame;

namespace {

/// Stand-ins for every question scene and the report card, replacing whatever the game
/// registered: each inserts the HUD and flips the Stage, as a question does.
void useStandInQuestions(TestGame& t) {
  auto standIn = [&t] {
    auto group = t.rt.display.newGroup();
    group->insert(t.g().HUD);
    t.g().doMirrorMode();
    t.g().hud->restartHelpWiggle();
    return group;
  };
  for (int n = 1; n <= nog::QuestionSequence::kSceneCount; ++n)
    t.rt.scenes.add(nog::QuestionSequence::sceneName(n), standIn);
  t.rt.scenes.add("gamecomplete", standIn);
}

size_t sceneEvents(const TestGame& t) {
  return t.events("scene").size();
}

}  // namespace

TEST(Sequencer, AMoveRefusedWhileAChangeRunsKeepsTheQuestion) {
  using Qm = nog::QuestionSequence;
  struct Case {
    const char* what;
    int startAt;
    std::function<bool(Qm&)> first;   // starts a change (a right answer, a second chance)
    std::function<bool(Qm&)> second;  // asked before the change ends
    double secondAfterMs;             // 0: in the same frame; else from a timer, as a bomb's action
    int expected;                     // the question once both were asked
  };
  const Case cases[] = {
      {"two right answers in one frame", 3, [](Qm& q) { return q.gotoNextQuestion(); },
       [](Qm& q) { return q.gotoNextQuestion(); }, 0, 4},
      {"a bomb's on-zero action while the next question comes in", 8,
       [](Qm& q) { return q.gotoNextQuestion(); }, [](Qm& q) { return q.gotoNextQuestion(); }, 20, 9},
      {"a reload while the next question comes in", 12, [](Qm& q) { return q.gotoNextQuestion(); },
       [](Qm& q) { return q.reloadCurrentQuestion(); }, 0, 13},
      {"a right answer while the reload of a second chance runs", 17,
       [](Qm& q) { return q.reloadCurrentQuestion(); }, [](Qm& q) { return q.gotoNextQuestion(); }, 20, 17},
      {"a step back while the next question comes in", 27, [](Qm& q) { return q.gotoNextQuestion(); },
       [](Qm& q) { return q.gotoPreviousQuestion(4); }, 0, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    useStandInQuestions(t);
    t.startRun(c.startAt);
    Qm& qm = *t.g().questionmanager;
    ASSERT_EQ(qm.getCurrentQuestionNumber(), c.startAt);
    size_t before = sceneEvents(t);

    EXPECT_TRUE(c.first(qm));
    std::optional<bool> secondBegan;
    if (c.secondAfterMs == 0)
      secondBegan = c.second(qm);
    else
      t.rt.timers.after(c.secondAfterMs, [&] { secondBegan = c.second(qm); });
    t.advance(c.secondAfterMs);
    ASSERT_TRUE(t.rt.scenes.isChanging());
    EXPECT_EQ(secondBegan, std::optional<bool>(false));
    EXPECT_EQ(qm.getCurrentQuestionNumber(), c.expected);
    EXPECT_EQ(sceneEvents(t), before + 1);
    EXPECT_TRUE(t.log.logged("ignored: a change is running"));

    // Once the change has ended the sequence goes on from where it stood.
    t.settleScene();
    EXPECT_EQ(t.rt.scenes.current(), Qm::sceneName(c.expected));
    EXPECT_TRUE(qm.gotoNextQuestion());
    EXPECT_EQ(qm.getCurrentQuestionNumber(), c.expected + 1);
  }
}

TEST(Sequencer, TheLastRightAnswerDuringAChangeLeavesTheRunGoing) {
  TestGame t;
  useStandInQuestions(t);
  t.startRun(29);
  nog::QuestionSequence& qm = *t.g().questionmanager;
  ASSERT_TRUE(qm.gotoNextQuestion());
  EXPECT_FALSE(qm.gotoNextQuestion());
  EXPECT_EQ(qm.getCurrentQuestionNumber(), 30);
  EXPECT_TRUE(t.g().run->isClockRunning());
  EXPECT_EQ(t.g().hud->timeText().alpha, 1);
  EXPECT_EQ(t.events("scene").back(), "Question30");

  t.settleScene();
  ASSERT_TRUE(qm.gotoNextQuestion());
  EXPECT_EQ(t.events("scene").back(), "gamecomplete");
  EXPECT_FALSE(t.g().run->isClockRunning());
  EXPECT_EQ(t.g().hud->timeText().alpha, 0);
}

TEST(Sequencer, AStepBackBeforeTheFirstQuestionGoesNowhere) {
  TestGame t;
  useStandInQuestions(t);
  t.startRun(2);
  nog::QuestionSequence& qm = *t.g().questionmanager;
  size_t before = sceneEvents(t);
  EXPECT_FALSE(qm.gotoPreviousQuestion(3));
  EXPECT_EQ(qm.getCurrentQuestionNumber(), 2);
  EXPECT_EQ(sceneEvents(t), before);
}
