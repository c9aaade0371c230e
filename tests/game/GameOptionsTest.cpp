// The game's command-line options and environment variables, parsed with the runtime's in one pass.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/GameOptions.h"

namespace {

// Parses made-up command lines and environments and checks the resulting options, the error texts,
// the help and the replay line. launch() puts a program name in front, as argv has one, and serves
// environment variables from a map, so the real environment plays no part. An unset variable is
// answered with a null pointer, which keeps it apart from one set to an empty text. Whether a
// start scene exists is checked separately after parsing, against a list of scene names.
nog::LaunchOptions launch(std::vector<const char*> args, std::map<std::string, std::string> env = {}) {
  args.insert(args.begin(), "noggintrap");
  return nog::parseLaunchOptions(static_cast<int>(args.size()), args.data(), [env](const char* name) {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  });
}

}  // namespace

TEST(GameOptions, GameAndRuntimeOptionsMixInOneCommandLine) {
  // Values are accepted both after an equals sign, as in --run-from=8, and as the next argument,
  // as in --platform android.
  nog::LaunchOptions o = launch({"--headless", "--run-from=8", "--mirror", "--platform", "android",
                                 "--promo-server", "http://127.0.0.1:9/"},
                                {{"NOG_ASSETS", "/opt/assets"}, {"NOG_NO_EXTERNAL_OPEN", "1"}});
  ASSERT_TRUE(o.ok()) << o.error;
  EXPECT_TRUE(o.engine.headless);
  EXPECT_EQ(o.engine.platform, eng::Platform::Android);
  EXPECT_EQ(o.game.runFrom, 8);
  EXPECT_TRUE(o.game.mirror);
  EXPECT_EQ(o.game.promoServer, "http://127.0.0.1:9/");
  EXPECT_EQ(o.game.assetDir, "/opt/assets");
  EXPECT_TRUE(o.game.noExternalOpen);
  // The replay line holds only some of the options: --headless, the promo server and the values
  // from the environment are left out.
  EXPECT_EQ(nog::replayArguments(o), "--platform android --run-from 8 --mirror");

  // The variable has to hold more than just any text: "0" leaves external opening enabled, where
  // "1" above turned it off.
  nog::LaunchOptions d = launch({"--scene", "gamecomplete"}, {{"NOG_NO_EXTERNAL_OPEN", "0"}});
  ASSERT_TRUE(d.ok()) << d.error;
  EXPECT_EQ(d.game.scene, "gamecomplete");
  EXPECT_FALSE(d.game.runFrom);
  EXPECT_FALSE(d.game.noExternalOpen);
  EXPECT_TRUE(d.game.assetDir.empty());
  EXPECT_EQ(nog::replayArguments(d), "--scene gamecomplete");
}

TEST(GameOptions, AssetsFolderAndReduceFlashing) {
  nog::LaunchOptions o = launch({"--assets", "/opt/nog", "--reduce-flashing", "--run-from", "3"},
                                {{"NOG_ASSETS", "/elsewhere"}});
  ASSERT_TRUE(o.ok()) << o.error;
  // The option and the variable fill two separate fields, so neither overrides the other even when
  // both are given.
  EXPECT_EQ(o.game.assets, "/opt/nog");
  EXPECT_EQ(o.game.assetDir, "/elsewhere");
  EXPECT_TRUE(o.game.reduceFlashing);
  EXPECT_EQ(nog::replayArguments(o), "--run-from 3 --reduce-flashing");
  EXPECT_FALSE(launch({}).game.reduceFlashing);
  // A switch given a value is an error, not a way of turning it on.
  EXPECT_NE(launch({"--reduce-flashing=1"}).error.find("--reduce-flashing takes no value"),
            std::string::npos);
}

TEST(GameOptions, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<const char*> args;
    // Only a part of the message is compared, so the wording around it can change without breaking
    // the case.
    const char* fault;
  };
  const Case cases[] = {
      {{"--run-from", "0"}, "--run-from wants a question number"},
      {{"--run-from"}, "--run-from needs a value (N)"},
      {{"--mirror"}, "--mirror goes with --run-from"},
      {{"--run-from", "2", "--scene", "menu"}, "--scene and --run-from exclude each other"},
      {{"--mirror=yes", "--run-from", "2"}, "--mirror takes no value"},
      {{"--screen", "wide", "--run-from", "2"}, "--screen wants"},
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"--script", "play.txt"}, "--script runs on the virtual clock: add --headless"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    nog::LaunchOptions o = launch(c.args);
    EXPECT_FALSE(o.ok());
    EXPECT_NE(o.error.find(c.fault), std::string::npos) << o.error;
  }
}

TEST(GameOptions, HelpListsEveryOptionOnce) {
  std::string help = nog::launchUsage("noggintrap");
  for (const char* name :
       {"--headless", "--screen WxH", "--run-from N", "--mirror", "--scene NAME", "--promo-server URL",
        "--assets DIR", "--reduce-flashing", "NOG_ASSETS", "NOG_NO_EXTERNAL_OPEN"}) {
    SCOPED_TRACE(name);
    size_t at = help.find(name);
    ASSERT_NE(at, std::string::npos) << help;
    // Searches on from just after the first hit. Two leading spaces are what marks an entry in the
    // list, so a name may still be mentioned inside another option's description, but not listed
    // again.
    EXPECT_EQ(help.find(std::string("  ") + name, at + 1), std::string::npos);
  }
}

TEST(GameOptions, AStartSceneThatDoesNotExistIsNamedWithTheSceneList) {
  const std::vector<std::string> scenes{"Question1", "Question2", "gameover", "menu"};
  struct Case {
    std::vector<const char*> args;
    std::string fault;  // empty: none
  } cases[] = {
      {{"--scene", "menu"}, ""},
      {{"--run-from", "2"}, ""},
      {{}, ""},
      {{"--scene", "credits"},
       "--scene credits: there is no scene credits; the scenes are: Question1 Question2 gameover menu"},
      {{"--run-from", "30"},
       "--run-from 30: there is no scene Question30; the scenes are: Question1 Question2 gameover menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    nog::LaunchOptions o = launch(c.args);
    // An unknown scene is not a parsing error: the command line must parse first, and
    // startSceneFault() then finds the problem. --run-from 30 is looked up as Question30, and with
    // no start option there is nothing to look up and the fault stays empty.
    ASSERT_TRUE(o.ok()) << o.error;
    EXPECT_EQ(o.game.startSceneFault(scenes), c.fault);
  }
}
