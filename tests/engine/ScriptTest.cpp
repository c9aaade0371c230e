/*
 * Checks how script text and command-line arguments become plain values, or an error that names
 * the fault. Most tests are tables: a row holds an input and what it should yield, and one loop
 * parses the rows under a trace. Parsing takes the whole text at once, so a test checks ok()
 * before it reads the commands. Script::load is tried on real paths, and options go through a
 * helper that builds the argument array.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Options.h"
#include "engine/fake/Script.h"

using eng::Script;
using eng::ScriptCommand;
using eng::ScriptTarget;
using Op = ScriptCommand::Op;
using Kind = ScriptTarget::Kind;

TEST(ScriptParse, GoodLines) {
  struct Case {
    const char* line;
    Op op;
    Kind kind = Kind::Point;
    const char* str = "";  // target name, or text argument
    double a = 0, b = 0;   // point, or ms in a
    int clicks = 1;
  };
  // Columns a row leaves out are still compared at their defaults: "shake" must leave the text
  // empty and ms at 0. A bare "settle" must yield Script::kDefaultSettleMs.
  const Case cases[] = {
      {"wait 250", Op::Wait, Kind::Point, "", 250},
      {"  tap 10.5 -20   # a comment", Op::Tap, Kind::Point, "", 10.5, -20},
      {R"(tap text "Say \"hi\" \\ now")", Op::Tap, Kind::Text, R"(Say "hi" \ now)"},
      {"press image Ghost.png", Op::Press, Kind::Image, "Ghost.png"},
      {"press 3 4 clicks 2", Op::Press, Kind::Point, "", 3, 4, 2},
      {"tap text Go clicks 3", Op::Tap, Kind::Text, "Go", 0, 0, 3},
      {"move 3 4", Op::Move, Kind::Point, "", 3, 4},
      {"release text Go", Op::Release, Kind::Text, "Go"},
      {"shake", Op::Shake},
      {R"(type "a # not a comment")", Op::Type, Kind::Point, "a # not a comment"},
      {"key backspace", Op::Key, Kind::Point, ""},
      {R"(choose "Yes please")", Op::Choose, Kind::Point, "Yes please"},
      {"screenshot out/q1.png", Op::Screenshot, Kind::Point, "out/q1.png"},
      {"dump tree.json", Op::Dump, Kind::Point, "tree.json"},
      {"expect scene Question1", Op::ExpectScene, Kind::Point, "Question1"},
      {R"(expect text "")", Op::ExpectText, Kind::Point, ""},
      {R"(expect no text "Boo")", Op::ExpectNoText, Kind::Point, "Boo"},
      {"expect image Bag.png", Op::ExpectImage, Kind::Point, "Bag.png"},
      {"settle", Op::Settle, Kind::Point, "", Script::kDefaultSettleMs},
      {"settle 500", Op::Settle, Kind::Point, "", 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Script s = Script::parse(c.line);
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 1u);
    const ScriptCommand& cmd = s.commands[0];
    EXPECT_EQ(cmd.op, c.op);
    EXPECT_EQ(cmd.line, 1);
    // These four commands are checked through cmd.target, the others through cmd.text and cmd.ms.
    // The kind column is ignored for the others, so "expect image Bag.png" can leave it at
    // Kind::Point.
    bool targeted = c.op == Op::Tap || c.op == Op::Press || c.op == Op::Move || c.op == Op::Release;
    if (targeted) {
      EXPECT_EQ(cmd.target.kind, c.kind);
      EXPECT_EQ(cmd.target.name, c.str);
      EXPECT_DOUBLE_EQ(cmd.target.point.x, c.a);
      EXPECT_DOUBLE_EQ(cmd.target.point.y, c.b);
      EXPECT_EQ(cmd.clicks, c.clicks);
    } else {
      EXPECT_EQ(cmd.text, c.str);
      EXPECT_DOUBLE_EQ(cmd.ms, c.a);
    }
    if (c.op == Op::Key) {
      EXPECT_EQ(cmd.key, eng::Key::Backspace);
    }
  }
}

TEST(ScriptParse, CompoundCommands) {
  Script s = Script::parse(
      "drag 1 2 text \"Bin\" 300\ntilt -0.5 0 -0.8\nexpect lives 5\nexpect time 12\nwheel image Bag.png 0.5 "
      "-2");
  ASSERT_TRUE(s.ok()) << s.error;
  ASSERT_EQ(s.commands.size(), 5u);
  const auto& d = s.commands[0];
  EXPECT_EQ(d.target.kind, Kind::Point);
  EXPECT_DOUBLE_EQ(d.target.point.y, 2);
  EXPECT_EQ(d.to.kind, Kind::Text);
  EXPECT_EQ(d.to.name, "Bin");
  EXPECT_DOUBLE_EQ(d.ms, 300);
  EXPECT_DOUBLE_EQ(s.commands[1].gx, -0.5);
  EXPECT_DOUBLE_EQ(s.commands[1].gz, -0.8);
  EXPECT_EQ(s.commands[2].number, 5);
  EXPECT_EQ(s.commands[3].op, Op::ExpectTime);
  EXPECT_EQ(s.commands[3].line, 4);
  // A wheel keeps its two amounts in gx and gy; gx is also where a tilt keeps its first number.
  const auto& w = s.commands[4];
  EXPECT_EQ(w.op, Op::Wheel);
  EXPECT_EQ(w.target.kind, Kind::Image);
  EXPECT_EQ(w.target.name, "Bag.png");
  EXPECT_DOUBLE_EQ(w.gx, 0.5);
  EXPECT_DOUBLE_EQ(w.gy, -2);
}

TEST(ScriptParse, TouchesNameWhatMadeThemAndArrowKeysAreHeld) {
  using eng::TouchSource;
  struct Case {
    const char* line;
    TouchSource source;
    int id;
    int clicks = 1;
  };
  // With no word for its maker, a touch comes from finger 0. The maker is named last, after any
  // click count: "clicks 2 mouse" parses, while "mouse clicks 2" is among the refused lines of the
  // next test.
  const Case touches[] = {
      {"tap 1 2", TouchSource::Finger, 0},
      {"press 1 2 mouse", TouchSource::Mouse, 0},
      {"tap text Go clicks 2 mouse", TouchSource::Mouse, 0, 2},
      {"press 1 2 finger 3", TouchSource::Finger, 3},
      {"move image Bat.png finger 20", TouchSource::Finger, 20},
      {"release 1 2 mouse", TouchSource::Mouse, 0},
      {"drag 1 2 3 4 100 finger 2", TouchSource::Finger, 2},
  };
  for (const Case& c : touches) {
    SCOPED_TRACE(c.line);
    Script s = Script::parse(c.line);
    ASSERT_TRUE(s.ok()) << s.error;
    // `from` tells what made the touch, not where a drag starts. In "drag 1 2 3 4 100 finger 2"
    // the start is 1 2, the end 3 4 and the time 100 ms; only the last 2 lands in from.id.
    EXPECT_EQ(s.commands[0].from.source, c.source);
    EXPECT_EQ(s.commands[0].from.id, c.id);
    EXPECT_EQ(s.commands[0].clicks, c.clicks);
  }
  Script keys = Script::parse("keydown left\nkeyup right\nkeydown up\nkeyup down");
  ASSERT_TRUE(keys.ok()) << keys.error;
  using Arrow = eng::KeyTilt::Arrow;
  EXPECT_EQ(keys.commands[0].op, Op::KeyDown);
  EXPECT_EQ(keys.commands[0].arrow, Arrow::Left);
  EXPECT_EQ(keys.commands[1].op, Op::KeyUp);
  EXPECT_EQ(keys.commands[1].arrow, Arrow::Right);
  EXPECT_EQ(keys.commands[2].arrow, Arrow::Up);
  EXPECT_EQ(keys.commands[3].arrow, Arrow::Down);
}

TEST(ScriptParse, BadLinesNameTheirLineAndFault) {
  struct Case {
    std::string line;
    const char* fault;
  };
  // The fault is a fragment, matched anywhere in the message. Some rows sit just past a limit:
  // finger 21 is refused where the test above accepts 20, and a comment line is refused too once
  // it is longer than kLongestLine.
  const Case cases[] = {
      {"jump 1", "unknown command \"jump\""},
      {"wait", "missing MS"},
      {"wait -1", "must not be negative"},
      {"wait 1 2", "unexpected \"2\""},
      {"wait soon", "must be a number"},
      {"tap 10", "missing Y"},
      {"tap text", "missing text string"},
      {"tap 1 2 clicks", "missing N"},
      {"press 1 2 clicks 0", "N must be 1 to 9"},
      {"release 1 2 clicks 2", "unexpected \"clicks\""},
      {R"(tap text "open)", "unterminated string"},
      {R"(tap text "a"b)", "closing quote"},
      {"drag 1 2 3 4", "missing MS"},
      {"tilt 1 2", "missing GZ"},
      {"wheel 1 2 3", "missing DY"},
      {"wheel text \"Go\" up 1", "must be a number"},
      {"key escape", "unknown key"},
      {"tap 1 2 finger", "missing finger N"},
      {"press 1 2 finger 21", "a finger is numbered 0 to 20"},
      {"press 1 2 mouse clicks 2", "unexpected \"clicks\""},
      {"press 1 2 mouse finger 1", "unexpected \"finger\""},
      {"keydown enter", "unknown arrow key"},
      {"keyup", "missing arrow key"},
      {"expect lives 2.5", "whole number"},
      {"expect lives 1e30", "must lie within"},
      {"tap 1e300 5", "must lie within"},
      {"wait 1e300", "at most a day"},
      {"settle 1e12", "at most a day"},
      {"jump" + std::string(5000, 'x'), "unknown command \"jumpxxxx"},
      {"# " + std::string(Script::kLongestLine, 'x'), "longer than 64 KiB"},
      {"expect colour red", "cannot expect"},
      {"expect no image X.png", "expected \"text\""},
      {"\"tap\" 1 2", "must start with a command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Script s = Script::parse(std::string("# header\n\nwait 10\n") + c.line + "\nwait 10\n");
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.errorLine, 4);
    EXPECT_EQ(s.error.rfind("line 4: ", 0), 0u) << s.error;
    EXPECT_NE(s.error.find(c.fault), std::string::npos) << s.error;
    // The good "wait 10" ahead of the fault must not survive: a failed parse hands back no
    // commands, so a caller cannot run half a script.
    EXPECT_TRUE(s.commands.empty());
    EXPECT_LT(s.error.size(), 300u) << "a long line is cut short in the message";
  }
}

TEST(ScriptParse, FilesThatCannotBeAScriptAreRefusedWithoutReadingThemWhole) {
  struct Case {
    std::string path;
    const char* fault;
  };
  const std::string big = testing::TempDir() + "/big-script.txt";
  {
    std::ofstream out(big);
    std::string line(1023, '#');
    // Writes kLargestFile / 1024 + 1 lines of 1024 bytes, 1023 '#' and a newline, which is just
    // over the limit. The lines are short comments, so the size is the only ground for refusal.
    // The closing scope flushes the stream before the load.
    for (size_t i = 0; i <= Script::kLargestFile / 1024; ++i) out << line << '\n';
  }
  // /dev/zero never reaches an end, so the loader has to stop at its limit; a loop that reads to
  // end of file would not return.
  for (const Case& c : {Case{"/nonexistent/script.txt", "cannot read"}, Case{"/dev/zero", "larger than"},
                        Case{testing::TempDir(), "directory"}, Case{big, "larger than"}}) {
    SCOPED_TRACE(c.path);
    Script s = Script::load(c.path);
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.error.find(c.path), std::string::npos) << s.error;
    EXPECT_NE(s.error.find(c.fault), std::string::npos) << s.error;
  }
}

TEST(ScriptParse, ALongCommandLineIsEchoedCutShort) {
  Script s = Script::parse("tap text \"" + std::string(1000, 'a') + "\"\n");
  ASSERT_TRUE(s.ok());
  // The kept source may run three bytes past kLongestEcho and no further, though the quoted text
  // alone has 1000 letters.
  EXPECT_LE(s.commands[0].source.size(), Script::kLongestEcho + 3);
}

namespace {
// Puts a program name in front, because Options::parse takes the array as main receives it, with
// the first real argument at index 1.
eng::Options parseArgs(std::vector<const char*> args) {
  args.insert(args.begin(), "prog");
  return eng::Options::parse(static_cast<int>(args.size()), args.data());
}
}  // namespace

TEST(Options, EveryOptionIsRead) {
  // Both ways to give a value are used: "--script s.txt" as two arguments and "--events=e.txt" as
  // one.
  eng::Options o = parseArgs({"--headless", "--script", "s.txt", "--events=e.txt", "--data-dir", "d",
                              "--wall-clock", "1700000123", "--screen", "1136x640", "--platform", "android",
                              "--record", "r.txt", "--quit-after", "10000", "--stats"});
  ASSERT_TRUE(o.ok()) << o.error;
  EXPECT_TRUE(o.headless && o.stats);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.events, "e.txt");
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.wallClock, 1700000123);
  EXPECT_EQ(o.screenW, 1136);
  EXPECT_EQ(o.screenH, 640);
  EXPECT_EQ(o.platform, eng::Platform::Android);
  EXPECT_EQ(o.record, "r.txt");
  EXPECT_DOUBLE_EQ(o.quitAfterMs, 10000);

  eng::Options d = parseArgs({});
  EXPECT_TRUE(d.ok());
  EXPECT_FALSE(d.headless);
  EXPECT_EQ(d.screenW, 960);
  EXPECT_EQ(d.screenH, 640);
  EXPECT_EQ(d.platform, eng::Platform::Desktop);
  EXPECT_FALSE(d.wallClock);
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<const char*> args;
    const char* fault;
  };
  // "0x640" has the right shape but a width of zero, and 253402300800 is one more than the largest
  // time the message allows. A flag such as --headless refuses a value.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"--script"}, "--script needs a value"},
      {{"--screen", "960"}, "--screen wants"},
      {{"--screen", "0x640"}, "--screen wants"},
      {{"--platform", "web"}, "--platform is desktop, ios or android"},
      {{"--wall-clock", "soon"}, "--wall-clock"},
      // Beyond what the clock's seconds hold once the run has gone on a while.
      {{"--wall-clock", "9223372036854775807"},
       "--wall-clock wants whole Unix seconds from 0 to 253402300799"},
      {{"--wall-clock", "253402300800"}, "--wall-clock wants"},
      {{"--quit-after", "-5"}, "--quit-after"},
      {{"--quit-after", "9e18"}, "--quit-after wants a positive number of milliseconds up to a day"},
      {{"--run-from", "3"}, "unknown option --run-from"},
      {{"--headless=yes"}, "takes no value"},
      {{"stray"}, "unexpected argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    eng::Options o = parseArgs(c.args);
    EXPECT_FALSE(o.ok());
    EXPECT_NE(o.error.find(c.fault), std::string::npos) << o.error;
  }
}
