// The seeded random player: repeatable, aimed at what is on screen, and stopped by broken rules.
#include "engine/fake/Monkey.h"

#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/fake/ScriptRecorder.h"
#include "engine/fake/ScriptRunner.h"
#include "engine/widgets/PushButton.h"

namespace eng {
namespace {

// Two scenes with a button each that leads to the other, one of which can open an alert.
struct MonkeyWorld {
  // The runner and the scene factories use this runtime, so it is declared first: it is built
  // before them and destroyed after them.
  test::TestRuntime t;
  ScriptRunner runner{t.rt, t.clock};
  int presses = 0;

  MonkeyWorld() {
    for (const char* name : {"one", "two"}) {
      // The factory keeps `this` and the pointer to a string literal, so a world must stay where
      // it was built for as long as its runtime lives.
      t.rt.scenes.add(name, [this, name] {
        auto g = t.rt.display.newGroup();
        auto b =
            PushButton::create(t.rt, {.defaultFile = "SingleButton.png",
                                      .width = 120,
                                      .height = 50,
                                      .label = "Go",
                                      .onRelease = [this, name] {
                                        ++presses;
                                        // The alert needs scene two and a count divisible by
                                        // three. When presses alternate from scene one, scene two
                                        // gets the even counts, so alerts come at presses 6, 12
                                        // and so on. The scene change below is asked for either
                                        // way.
                                        if (std::string(name) == "two" && presses % 3 == 0)
                                          t.rt.alerts.show("Sure?", "", {"Yes", "No"}, [](int) {});
                                        t.rt.scenes.gotoScene(std::string(name) == "one" ? "two" : "one");
                                      }});
        b->x = 240, b->y = 160;
        g->insert(b);
        return g;
      });
    }
    t.rt.scenes.gotoScene("one");
    t.advance(100);
  }
};

TEST(Monkey, TheSameSeedPlaysTheSameSessionAndItsRecordingReplaysIt) {
  std::string recorded, events[2];
  for (int run = 0; run < 2; ++run) {
    MonkeyWorld w;
    // The recorder takes the clock after the world's constructor has advanced it. The replay world
    // goes through the same constructor, so its script starts from the same state.
    ScriptRecorder recorder(0, 960, 640, w.t.clock.millis());
    w.t.rt.input.setObserver(&recorder);
    MonkeyResult r = Monkey(w.t.rt, w.runner, 42).play(400);
    EXPECT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(r.events, 400);
    EXPECT_GT(w.presses, 0) << "taps on what is shown reach the buttons";
    EXPECT_EQ(r.scenes.size(), 2u);
    for (const auto& e : w.t.log.events()) events[run] += e + "\n";
    recorder.finish();
    recorded = recorder.text();
    // The recorder dies before the world, being declared later, so the input must let go of it
    // first.
    w.t.rt.input.setObserver(nullptr);
  }
  EXPECT_EQ(events[0], events[1]);

  // No monkey plays here. The recorded input alone must bring back the same event log, line for
  // line, including scene changes and alerts.
  MonkeyWorld replay;
  Script script = Script::parse(recorded);
  ASSERT_TRUE(script.ok()) << script.error;
  EXPECT_TRUE(replay.runner.run(script).ok);
  std::string replayed;
  for (const auto& e : replay.t.log.events()) replayed += e + "\n";
  EXPECT_EQ(replayed, events[0]);
}

TEST(Monkey, ABrokenRuleEndsThePlayAndNamesTheEvent) {
  MonkeyWorld w;
  int checks = 0;
  // An empty string means the rule holds. The 25th check fails and the failed event must be 25,
  // which pins one check for each event, counted from one.
  MonkeyResult r =
      Monkey(w.t.rt, w.runner, 7,
             {.check = [&checks]() -> std::string { return ++checks == 25 ? "lives are -1" : ""; }})
          .play(1000);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failedEvent, 25);
  EXPECT_EQ(r.failure, "lives are -1");
}

TEST(Monkey, AnErrorEventIsCaughtAlsoWhereTheLogKeepsNothing) {
  for (bool keep : {true, false}) {
    MonkeyWorld w;
    w.t.log.setKeep(keep);
    int frames = 0;
    // Exactly one error is logged, at frame 600. The play's 100000 events are only an upper bound
    // that leaves time to get there.
    w.t.rt.frames.add([&] {
      if (++frames == 600) w.t.log.event("error", "boom");
    });
    MonkeyResult r = Monkey(w.t.rt, w.runner, 11).play(100000);
    EXPECT_FALSE(r.ok) << keep;
    EXPECT_EQ(r.failure, "error event: boom") << keep;
    // A log that keeps nothing holds nothing afterwards, however long the play.
    EXPECT_EQ(w.t.log.keeps(), keep);
    EXPECT_EQ(w.t.log.events().empty(), !keep);
  }
}

TEST(Monkey, TimersLeftRunningByAnythingArePilingUpAndCaught) {
  MonkeyWorld w;
  // Each frame starts another repeating timer and nothing cancels one, so the number running grows
  // by one a frame until the monkey objects.
  w.t.rt.frames.add([&w] { w.t.rt.timers.every(100000, [](int) {}); });
  MonkeyResult r = Monkey(w.t.rt, w.runner, 3).play(100000);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.failure.find("timers are running"), std::string::npos) << r.failure;
}

TEST(Monkey, TheScriptCommandHandsOverToTheMonkey) {
  MonkeyWorld w;
  Script s = Script::parse("wait 100\nmonkey 5 50\nwait 100\n");
  ASSERT_TRUE(s.ok()) << s.error;
  EXPECT_TRUE(w.runner.run(s).ok);
  // The report shows that the command's second number is the count of events to play.
  EXPECT_NE(w.runner.monkeyReport().find("50 events"), std::string::npos) << w.runner.monkeyReport();
  // A negative first number and a count of zero are refused while parsing, before anything runs.
  EXPECT_FALSE(Script::parse("monkey -1 5").ok());
  EXPECT_FALSE(Script::parse("monkey 1 0").ok());
}

}  // namespace
}  // namespace eng
