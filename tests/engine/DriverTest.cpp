/*
 * Drives an engine runtime on a fake clock with scripts given as text and checks what comes of
 * them. A script is parsed, then a ScriptRunner steps the runtime frame by frame; touches end up
 * in a list kept by a pad at the bottom of the Stage, and messages in the runtime's log. The clock
 * carries on from one run to the next within a runtime, so expected times depend on what ran
 * before. Later tests record a live session and replay it in a second runtime, compare the dumped
 * display tree with exact JSON, and check the frame statistics by hand-worked numbers.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Picture.h"
#include "TestRuntime.h"
#include "engine/core/FrameStats.h"
#include "engine/fake/ScriptRecorder.h"
#include "engine/fake/ScriptRunner.h"
#include "engine/fake/TreeDump.h"
#include "engine/sdl/PixmanRenderer.h"

using eng::Phase;
using eng::Script;
using eng::ScriptRunner;
using eng::test::TestRuntime;

namespace {

// One touch as the pad received it. The listener fills it by position, so the order of the fields
// matters; ms is the fake clock's time at delivery, not a time taken from the event.
struct Touched {
  Phase phase;
  double x, y, ms;
};

/// A runtime with one full-canvas touch target underneath everything, recording what it gets.
struct Driver : TestRuntime {
  // In order of arrival and not cleared between runs, so tests can index it: the first press is at
  // 0.
  std::vector<Touched> touches;
  // Built from the base's rt and clock, which exist before any member here. It has no hooks; tests
  // that need lives, requests or dump fields make a runner of their own on the same runtime.
  ScriptRunner runner{rt, clock};

  // The pad goes into the Stage before anything a test adds, so whatever comes later lies above it
  // and the pad gets just the touches nothing else takes. The listener keeps `this`, so a Driver
  // has to stay where it was built.
  Driver() {
    // Centred on 240, 160, it reaches from -760 to 1240 across and from -840 to 1160 down, so
    // touches at the canvas corner or in the letterbox bands still land on it.
    auto pad = rt.display.newRect(240, 160, 2000, 2000);
    pad->name = "pad";
    pad->setTouchListener([this](const eng::TouchEvent& e) {
      touches.push_back({e.phase, e.x, e.y, clock.millis()});
    });
    stage().insert(pad);
  }
  // Line numbers in the result count from the start of this text, even when the runner has run
  // other scripts before.
  eng::ScriptResult run(const std::string& text) { return runner.run(Script::parse(text)); }
  // The new text becomes the top-most child of `into`. The pointer is returned so that a test can
  // change the object after it is in the tree.
  std::shared_ptr<eng::Text> text(eng::Group& into, const std::string& s, double x, double y) {
    auto t = rt.display.newText(s, "Action Man", 16);
    t->x = x, t->y = y;
    into.insert(t);
    return t;
  }
};

}  // namespace

// The text sits two groups deep and `setup` changes the text or its direct parent, so both an
// object's own state and what it inherits are tried.
TEST(ScriptTargets, OnlyVisibleObjectsCount) {
  struct Case {
    const char* what;
    std::function<void(eng::Group& holder, eng::Text& t)> setup;
    bool visible;
  };
  // The text starts at 100, 100. A holder at y -200 puts it at -100, above the screen; a 50 x 50
  // clip leaves its centre out, while 300 x 300 takes it in. The pair at x 490 and 479 shows that
  // the centre decides: at 479 most of the text may be cut off, yet it counts.
  const Case cases[] = {
      {"plain", [](eng::Group&, eng::Text&) {}, true},
      {"own alpha 0", [](eng::Group&, eng::Text& t) { t.alpha = 0; }, false},
      {"ancestor alpha 0", [](eng::Group& g, eng::Text&) { g.alpha = 0; }, false},
      {"ancestor hidden", [](eng::Group& g, eng::Text&) { g.isVisible = false; }, false},
      {"centre right of the screen", [](eng::Group&, eng::Text& t) { t.x = 490; }, false},
      {"centre above the screen", [](eng::Group& g, eng::Text&) { g.y = -200; }, false},
      {"clipped away by an ancestor",
       [](eng::Group& g, eng::Text&) {
         g.clip = eng::Bounds{0, 0, 50, 50};
       },
       false},
      {"inside an ancestor's clip",
       [](eng::Group& g, eng::Text&) {
         g.clip = eng::Bounds{0, 0, 300, 300};
       },
       true},
      {"mostly off screen, centre on it", [](eng::Group&, eng::Text& t) { t.x = 479; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Driver d;
    auto outer = d.rt.display.newGroup();
    auto holder = d.rt.display.newGroup();
    outer->insert(holder);
    d.stage().insert(outer);
    auto t = d.text(*holder, "Target", 100, 100);
    c.setup(*holder, *t);
    // Asked straight after the change, with no frame run in between, so the answer has to come
    // from the tree as it stands now.
    EXPECT_EQ(d.runner.findText("Target") != nullptr, c.visible);
    EXPECT_EQ(d.run("expect text \"Target\"").ok, c.visible);
    // The opposite expectation must fail exactly where the one above passes; otherwise a script
    // could find a text both present and absent.
    EXPECT_EQ(d.run("expect no text \"Target\"").ok, !c.visible);
  }
}

TEST(ScriptTargets, WiderScreenShowsTheLetterboxBandsAndTopMostWins) {
  Driver d;
  // The 480 x 320 canvas is scaled by 640 / 320 = 2, so 1136 pixels show 568 units, 88 more than
  // the canvas, half of them on each side. That is what makes the text at x -30 a possible target.
  d.rt.display.setScreen(1136, 640);  // 16:9: 44 canvas units visible left of x = 0
  auto under = d.text(d.stage(), "Same", -30, 100);
  auto over = d.text(d.stage(), "Same", 200, 200);
  auto pt = d.runner.locate({eng::ScriptTarget::Kind::Text, {}, "Same"});
  ASSERT_TRUE(pt);
  EXPECT_NEAR(pt->x, 200, 1e-6);
  EXPECT_NEAR(pt->y, 200, 1e-6);

  over->alpha = 0;  // the one above is transparent: the one below is the target now
  pt = d.runner.locate({eng::ScriptTarget::Kind::Text, {}, "Same"});
  ASSERT_TRUE(pt);
  EXPECT_NEAR(pt->x, -30, 1e-6);

  // The system layer lies above the Stage.
  d.text(d.rt.display.systemLayer(), "Same", 300, 50);
  pt = d.runner.locate({eng::ScriptTarget::Kind::Text, {}, "Same"});
  ASSERT_TRUE(pt);
  EXPECT_NEAR(pt->x, 300, 1e-6);

  auto img = d.rt.display.newImage("Bag.png", 40, 40);
  img->x = 60, img->y = 70;
  d.stage().insert(img);
  // The image has no listener, so the touch aimed at its centre falls through to the pad. The
  // position arrives in canvas units, unshifted by the 44-unit band.
  ASSERT_TRUE(d.run("tap image Bag.png").ok);
  ASSERT_EQ(d.touches.size(), 2u);
  EXPECT_DOUBLE_EQ(d.touches[0].x, 60);
  EXPECT_DOUBLE_EQ(d.touches[0].y, 70);
  EXPECT_EQ(d.touches[1].phase, Phase::Release);
  // A tap holds for one frame: press and release must not share a clock time.
  EXPECT_NEAR(d.touches[1].ms - d.touches[0].ms, eng::Runtime::kFrameMs, 1e-9);
}

TEST(ScriptRun, DragMovesEveryFrameAlongTheLine) {
  Driver d;
  ASSERT_TRUE(d.run("drag 0 0 120 60 100").ok);
  // Press, a move in each of the 6 frames of 100 ms, release at the end point.
  ASSERT_EQ(d.touches.size(), 8u);
  EXPECT_EQ(d.touches.front().phase, Phase::Press);
  // The press is at index 0, so the k-th move is at index k. Each covers a sixth of the way: the
  // third is at 60, 30 after 50 ms.
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(d.touches[k].phase, Phase::Move);
    EXPECT_NEAR(d.touches[k].x, 120.0 * k / 6, 1e-6);
    EXPECT_NEAR(d.touches[k].y, 60.0 * k / 6, 1e-6);
    EXPECT_NEAR(d.touches[k].ms, eng::Runtime::kFrameMs * k, 1e-6);
  }
  EXPECT_EQ(d.touches.back().phase, Phase::Release);
  EXPECT_DOUBLE_EQ(d.touches.back().x, 120);
  // The release comes in the same frame as the last move and adds no time of its own.
  EXPECT_DOUBLE_EQ(d.touches.back().ms, d.touches[6].ms);
}

TEST(ScriptRun, FailuresNameTheirLine) {
  Driver d;
  int lives = 4;
  ScriptRunner runner(d.rt, d.clock, {.lives = [&] { return std::optional<int>(lives); }});
  auto r =
      runner.run(Script::parse("wait 50\nexpect text \"Nope\"\n# note\nexpect lives 5\nexpect time 3\n"
                               "tap text \"Missing\"\nexpect lives 4\n"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.line, 2);
  // rfind from position 0 matches only at the start, so the message may go on with further detail.
  EXPECT_EQ(r.message.rfind("script line 2: expect text \"Nope\": no visible text \"Nope\"", 0), 0u)
      << r.message;
  // Expectations go on; the tap that finds nothing ends the run before line 7.
  EXPECT_EQ(r.failures, 4);
  EXPECT_TRUE(d.log.logged("script line 4: expect lives 5: lives are 4"));
  EXPECT_TRUE(d.log.logged("script line 5: expect time 3: the game has no run state yet"));
  EXPECT_TRUE(d.log.logged("script line 6: tap text \"Missing\": no visible text \"Missing\""));
  // 50 ms divided by the frame time is 3 only up to rounding; a fourth frame would put the clock
  // near 67. The failed commands after the wait take no time.
  EXPECT_NEAR(d.clock.millis(), 50, 1);  // wait 50 is 3 frames, not 4

  // A text that exists but cannot be seen gets its own explanation, unlike one that is in no part
  // of the tree.
  auto hidden = d.text(d.stage(), "Ghostly", 100, 100);
  hidden->alpha = 0;
  auto h = d.run("press text \"Ghostly\"");
  EXPECT_NE(h.message.find("in the display tree but transparent"), std::string::npos) << h.message;

  // Has to come before the alert below is shown, since it checks the answer when there is none to
  // choose from.
  EXPECT_NE(d.run("choose \"OK\"").message.find("no alert is open"), std::string::npos);
  d.rt.alerts.show("Quit?", "Really?", {"Yes", "No"}, [](int) {});
  auto c = d.run("\nchoose \"Maybe\"");
  EXPECT_EQ(c.line, 2);
  EXPECT_NE(c.message.find("has no button \"Maybe\" (it has \"Yes\" \"No\")"), std::string::npos)
      << c.message;
  EXPECT_NE(d.run("screenshot x.png").message.find("no renderer"), std::string::npos);

  // An unknown command comes back through the same result as a failed one, with its line.
  auto bad = d.run("wait 1\nwiggle");
  EXPECT_EQ(bad.line, 2);
  EXPECT_FALSE(bad.ok);
}

TEST(ScriptRun, SettleWaitsForOutstandingRequests) {
  Driver d;
  int outstanding = 1;
  // The timer fires from the frames that settle itself runs, so settling has to keep the runtime
  // going while it waits.
  d.rt.timers.after(200, [&] { outstanding = 0; });
  ScriptRunner runner(d.rt, d.clock, {.outstanding = [&] { return outstanding; }});
  ASSERT_TRUE(runner.run(Script::parse("settle 5000")).ok);
  // It ends when the count falls to 0, long before the 5000 ms limit. One frame of slack covers
  // the frame in which the timer fires.
  EXPECT_NEAR(d.clock.millis(), 200, eng::Runtime::kFrameMs + 1e-6);

  outstanding = 2;
  ASSERT_TRUE(runner.run(Script::parse("settle 100")).ok);  // gives up, logs, goes on
  EXPECT_TRUE(d.log.logged("settle stopped after 100.0 ms with 2 request(s) still waiting"));
}

TEST(ScriptRun, QuitAfterEndsTheRunInTime) {
  Driver d;
  d.runner.setQuitAfter(500);
  // The limit cuts the wait short, and the expectation after it, which would fail, is not reached:
  // the run ends ok with quit set.
  auto r = d.run("wait 10000\nexpect text \"never\"");
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.quit);
  EXPECT_NEAR(d.clock.millis(), 500, eng::Runtime::kFrameMs);
}

TEST(ScriptRun, InteractiveInputRefusesALineOverTheCapAndReadsNoFurther) {
  struct Case {
    const char* what;
    std::string input;
    const char* answers;
    bool refused;
  };
  // A comment line of exactly the cap, its newline not counted: "#" and cap - 1 spaces. It does
  // nothing but still gets its "ok", and one more character puts it over.
  const std::string longest = "#" + std::string(Script::kLongestLine - 1, ' ');
  const Case cases[] = {
      {"a line at the cap", "wait 10\n" + longest + "\nwait 10\n", "ok\nok\nok\n", false},
      {"a line over it", "wait 10\n" + longest + "x\nwait 10\n",
       "ok\nfail script line 2 is longer than 64 KiB\n", true},
      {"an endless line", "wait 10\n" + std::string(Script::kLongestLine * 4, 'z'),
       "ok\nfail script line 2 is longer than 64 KiB\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Driver d;
    std::istringstream in(c.input);
    std::ostringstream out;
    eng::ScriptResult r = d.runner.runInteractive(in, out);
    EXPECT_EQ(out.str(), c.answers);
    EXPECT_EQ(r.refused, c.refused);
    EXPECT_EQ(r.ok, !c.refused);
    // Nothing after the refused line runs, and no more of it is read than the cap and a byte.
    EXPECT_NEAR(d.clock.millis(), c.refused ? eng::Runtime::kFrameMs : 2 * eng::Runtime::kFrameMs, 1e-6);
    // 8 is the length of "wait 10\n". One byte past the cap has to be read to tell a line that
    // ends there from a longer one. A stream that had run to its end and failed would give -1
    // here.
    if (c.refused) {
      EXPECT_EQ(static_cast<size_t>(in.tellg()), 8 + Script::kLongestLine + 1);
    }
  }
}

TEST(ScriptRun, AScreenChangeGivesTheOffscreenPictureTheNewSize) {
  TestRuntime t;
  auto renderer = eng::PixmanRenderer::offscreen(960, 640);
  t.rt.display.setRenderer(renderer.get());
  auto red = t.rt.display.newRect(240, 160, 40, 40);
  red->setFillColor(1, 0, 0);
  t.stage().insert(red);
  ScriptRunner runner(t.rt, t.clock);
  // The process id keeps test processes running side by side from writing the same file.
  const std::string path = testing::TempDir() + "/screen-change-" + std::to_string(::getpid()) + ".png";
  ASSERT_TRUE(runner.run(Script::parse("screen 480 320\nwait 20\nscreenshot " + path)).ok);
  eng::test::Picture shot(path);
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(shot.width(), 480);
  EXPECT_EQ(shot.height(), 320);
  // At 480 x 320 one canvas unit is one pixel, so the square's centre is at 240, 160. Drawn at the
  // old 960 x 640, the centre would be at 480, 320 and this pixel would lie outside the square.
  EXPECT_TRUE(eng::test::near(shot.at(240, 160), {255, 0, 0})) << "the scene is drawn at that size";
  // The display was given a bare pointer, and the renderer, declared after the runtime, is
  // destroyed before it.
  t.rt.display.setRenderer(nullptr);
  std::remove(path.c_str());
}

namespace {

/// A scene that turns every kind of input into events.
void buildEchoScene(TestRuntime& t) {
  eng::Runtime& rt = t.rt;
  auto pad = rt.display.newRect(240, 160, 480, 320);
  pad->setTouchListener([&rt](const eng::TouchEvent& e) {
    // Indexed by the value of the phase, so the order must match the enumerators of Phase.
    const char* ph[] = {"press", "move", "release", "cancel"};
    char buf[96];
    // Coordinates are logged to three decimals; that is how closely a replay has to match, as the
    // logs are compared as text.
    std::snprintf(buf, sizeof buf, "%s %.3f %.3f %s %d", ph[static_cast<int>(e.phase)], e.x, e.y,
                  e.source == eng::TouchSource::Mouse ? "mouse" : "finger", e.id);
    rt.log.event("touch", buf);
    // Only a release right of x 400 opens the alert. The session's `tap 450 300` does so, which
    // gives its `choose "B"` something to answer.
    if (e.phase == Phase::Release && e.x > 400)
      rt.alerts.show("Pick", "one", {"A", "B"}, [&rt](int i) { rt.log.event("chose", std::to_string(i)); });
  });
  t.stage().insert(pad);
  rt.motion.addListener([&rt](const eng::MotionEvent& m) {
    // Motion with no sideways gravity and no shake is left out of the log.
    if (m.isShake || m.xGravity != 0) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "%g %g %g %d", m.xGravity, m.yGravity, m.zGravity, m.isShake);
      rt.log.event("motion", buf);
    }
  });
  uint32_t owner = rt.textInput.newOwnerId();
  rt.textInput.focus(owner, {.onText = [&rt](const std::string& s) { rt.log.event("text", s); },
                             .onBackspace = [&rt] { rt.log.event("key", "backspace"); },
                             .onEnter = [&rt] { rt.log.event("key", "enter"); }});
}

}  // namespace

TEST(ScriptRecord, ReplayGivesTheSameEvents) {
  const char* session = R"(
wait 100
tap 10 20
press 30 40
wait 50
move 35 45
drag 35 45 200 100 120
tap 60 70 mouse
press 80 90 finger 1
press 100 110 finger 2
wait 20
release 80 90 finger 1
release 100 110 finger 2
shake
wait 17
tilt 0.25 -0.5 -0.8
wait 30
keydown right
wait 200
keydown up
wait 100
keyup right
keyup up
wait 30
type "a \"quoted\" word"
key backspace
key enter
tap 450 300
wait 40
choose "B"
wait 200
)";
  TestRuntime first;
  buildEchoScene(first);
  ScriptRunner live(first.rt, first.clock);
  // Takes the clock's present time as its start, so the waits it writes count from here and not
  // from 0.
  eng::ScriptRecorder recorder(1700000000, 1136, 640, first.clock.millis());
  // Set after the scene is built and before the run, so the recorder sees the session's input from
  // its first command.
  first.rt.input.setObserver(&recorder);
  ASSERT_TRUE(live.run(Script::parse(session)).ok);
  recorder.finish();
  ASSERT_TRUE(recorder.ok());
  EXPECT_NE(recorder.text().find("--wall-clock 1700000000 --screen 1136x640"), std::string::npos);
  // Buttons are numbered from 1, so "B" is 2. This also shows that the alert really opened,
  // without which equal logs would prove less.
  ASSERT_EQ(first.log.eventsOf("chose"), std::vector<std::string>{"2"});
  // What made each touch, and the gravities held keys gave, are in the recording itself.
  EXPECT_NE(recorder.text().find("press 60 70 mouse\n"), std::string::npos) << recorder.text();
  EXPECT_NE(recorder.text().find("release 100 110 finger 2\n"), std::string::npos);
  EXPECT_EQ(recorder.text().find("keydown"), std::string::npos);

  TestRuntime second;
  buildEchoScene(second);
  ScriptRunner replay(second.rt, second.clock);
  Script recorded = Script::parse(recorder.text());
  ASSERT_TRUE(recorded.ok()) << recorded.error << "\n" << recorder.text();
  ASSERT_TRUE(replay.run(recorded).ok);
  EXPECT_EQ(second.log.events(), first.log.events()) << recorder.text();
  // The session ends with 200 ms without input; equal clocks mean that the recording holds this
  // last stretch too.
  EXPECT_DOUBLE_EQ(second.clock.millis(), first.clock.millis());
}

TEST(TreeDump, NamesTypesFilesTextsVisibilityTransformsAndTouchTakers) {
  Driver d;
  auto g = d.rt.display.newGroup();
  g->name = "box";
  d.stage().insert(g);
  // The quotes check the escaping in the JSON.
  auto shown = d.text(*g, "Hello \"you\"", 100, 100);
  auto gone = d.text(*g, "Hidden", 100, 150);
  gone->alpha = 0;
  auto img = d.rt.display.newImage("Bag.png", 40, 20);
  img->x = 20, img->y = 10;
  g->insert(img);
  auto target = d.rt.display.newRect(300, 200, 20, 20);
  target->name = "hidden target";
  // Transparent yet hit-testable: the dump must report it as not visible and still as a touch
  // taker, with its transform.
  target->alpha = 0, target->isHitTestable = true, target->rotation = -30, target->xScale = -1.5;
  target->setTouchListener([](const eng::TouchEvent&) {});
  d.stage().insert(target);
  d.frames(3);
  // Three frames have run, hence clockMs 50 and frame 3. The extra fields follow in the order
  // given, and a whole number such as 4.0 is written as 4.
  std::string json = eng::treeDumpJson(d.rt, {{"lives", 4.0}, {"mode", std::string("mirror")}, {"on", true}});
  EXPECT_EQ(
      json.rfind(R"({"scene": "", "clockMs": 50, "frame": 3, "lives": 4, "mode": "mirror", "on": true,)", 0),
      0u)
      << json;
  EXPECT_NE(json.find(R"("type": "group", "name": "box")"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("text": "Hello \"you\"")"), std::string::npos);
  EXPECT_NE(json.find(R"("text": "Hidden", "bounds")"), std::string::npos);
  EXPECT_NE(json.find(R"("alpha": 0, "visible": false)"), std::string::npos);
  // The image's name was not set and shows as its file. Its bounds come from the centre 20, 10
  // less half of 40 x 20, so they start at 0, 0.
  EXPECT_NE(
      json.find(
          R"("type": "image", "name": "Bag.png", "file": "Bag.png", "bounds": [0, 0, 40, 20], "alpha": 1, "visible": true, "rotation": 0, "xScale": 1, "yScale": 1, "listener": false, "hitTestable": false)"),
      std::string::npos)
      << json;
  EXPECT_NE(json.find(R"("name": "hidden target", "bounds")"), std::string::npos) << json;
  // The closing brace in the pattern pins hitTestable as the last field of an object without
  // children.
  EXPECT_NE(
      json.find(
          R"("alpha": 0, "visible": false, "rotation": -30, "xScale": -1.5, "yScale": 1, "listener": true, "hitTestable": true})"),
      std::string::npos)
      << json;
  EXPECT_NE(json.find(R"("type": "rect", "name": "pad", )"), std::string::npos);
  EXPECT_NE(json.find(R"("listener": true, "hitTestable": false})"), std::string::npos);

  // The application's fields come through the runner's hook.
  eng::ScriptHooks hooks;
  // The same fields as in the direct call above. As no frame runs between the two, the file must
  // equal `json` byte for byte.
  hooks.dumpFields = [] {
    return eng::DumpFields{{"lives", 4.0}, {"mode", std::string("mirror")}, {"on", true}};
  };
  ScriptRunner runner(d.rt, d.clock, hooks);
  auto path = std::filesystem::temp_directory_path() / "nog-driver-dump.json";
  ASSERT_TRUE(runner.run(Script::parse("dump " + path.string())).ok);
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), json);
  std::filesystem::remove(path);
  EXPECT_NE(d.run("dump /nonexistent/dir/t.json").message.find("could not write"), std::string::npos);
}

TEST(FrameStats, MedianAndPercentile) {
  std::vector<double> v;
  // Pushed in falling order, so the result depends on percentile() sorting its values.
  for (int i = 100; i >= 1; --i) v.push_back(i);
  // Percentiles interpolate between neighbours at rank p / 100 * (n - 1). For 50 that is 49.5,
  // halfway between 50 and 51; for 99 it is 98.01, just past 99.
  EXPECT_DOUBLE_EQ(eng::percentile(v, 50), 50.5);
  EXPECT_DOUBLE_EQ(eng::percentile(v, 99), 99.01);
  EXPECT_DOUBLE_EQ(eng::percentile({}, 99), 0);
  // The rank is 0.99 * 2 = 1.98, so the value is 4 + 0.98 * 2 = 5.96.
  EXPECT_EQ(eng::frameStatsLine({2, 4, 6}),
            "frames 3, median 4.000 ms, 99th percentile 5.960 ms, max 6.000 ms");
  std::vector<double> work{1, 2, 3};
  EXPECT_EQ(eng::frameStatsLine({2, 4, 6}, &work),
            "frames 3, median 4.000 ms, 99th percentile 5.960 ms, max 6.000 ms; work median 2.000 ms, 99th "
            "percentile 2.980 ms, max 3.000 ms");
  // The warm-up is left out of both; a run no longer than it is reported whole.
  std::vector<double> slowStart{50, 3, 1};
  // One warm-up frame drops the 90 and the 50. What is left is 4 and 2, with 2 + 0.99 * 2 = 3.98,
  // and 3 and 1, with 1 + 0.99 * 2 = 2.98.
  EXPECT_EQ(eng::frameStatsLine({90, 4, 2}, &slowStart, 1),
            "frames 2, median 3.000 ms, 99th percentile 3.980 ms, max 4.000 ms; work median 2.000 ms, 99th "
            "percentile 2.980 ms, max 3.000 ms");
  EXPECT_EQ(eng::frameStatsLine({2, 4}, nullptr, 2),
            "frames 2, median 3.000 ms, 99th percentile 3.980 ms, max 4.000 ms");
}
