/*
 * Checks which sound files are loaded and played, at what volume and on which channel, by reading
 * back the call strings a recording audio layer keeps and the lines in the event log. The
 * fixture's tests drive one service through a switch it reads by lambda, so a test can change the
 * switch after the service is built. Sounds need loading first, which chooseOn does along with
 * starting the music. The last test builds its own objects around audio fakes that refuse chosen
 * paths.
 */
#include "game/services/SoundManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/fake/RecordingAudio.h"
#include "engine/fake/VirtualClock.h"

namespace {

const std::vector<std::string> kAllEffects = {
    "Sounds/test2.wav",         "Sounds/button.wav",    "Sounds/Incorrect.wav", "Sounds/Bloop.wav",
    "Sounds/DuckQuack.wav",     "Sounds/BombBeep.wav",  "Sounds/PhoneRing.wav", "Sounds/BalloonPop.wav",
    "Sounds/PunchHit.wav",      "Sounds/MetalHit.wav",  "Sounds/StampDown.wav", "Sounds/Accomplishment.wav",
    "Sounds/BombExplosion.wav", "Sounds/AlarmLoop.wav",
};

// The switch as the game context holds it: unset until the sound choice.
struct SoundFixture : ::testing::Test {
  eng::VirtualClock clock;
  eng::EventLog log{clock};
  eng::RecordingAudio audio;
  std::optional<bool> shouldPlaySounds;
  // Members are built in the order they are declared, so the clock, log and audio must stay above
  // this line. An unset switch counts as off. The root has no trailing slash here but has one in
  // the missing-files test, and both must give a path with a single slash.
  nog::SoundManager sounds{audio, log, "/assets", [this] { return shouldPlaySounds.value_or(false); }};

  SoundFixture() { log.setQuiet(true); }

  void chooseOn() {
    shouldPlaySounds = true;
    sounds.loadBackgroundMusic();
    sounds.loadSFX();
    sounds.playBackgroundMusic();
  }
  std::vector<std::string> soundEvents() const { return log.eventsOf("sound"); }
};

TEST_F(SoundFixture, SilentAndNothingLoadedBeforeTheChoiceAndAfterOff) {
  auto tryEverything = [&] {
    sounds.playSound();
    sounds.playSound("incorrect");
    sounds.playSound("click");
  };
  tryEverything();
  // While the switch is unset, not one call of any kind may reach the audio layer.
  EXPECT_TRUE(audio.calls().empty());

  shouldPlaySounds = false;
  tryEverything();
  sounds.playAlarmLoop();  // ignores the switch, but nothing was loaded
  sounds.stopAlarmLoop();
  // These checks are narrower than the empty call list above: they look at loads, channel 0 and
  // the log, so a harmless call from the alarm pair would still pass.
  EXPECT_TRUE(audio.callsOf("loadEffect").empty());
  EXPECT_TRUE(audio.callsOf("loadMusic").empty());
  EXPECT_EQ(audio.playingOn(0), "");
  EXPECT_TRUE(log.events().empty());
}

TEST_F(SoundFixture, OnLoadsEveryEffectWholeAndLoopsTheMusic) {
  clock.advance(250);
  chooseOn();
  std::set<std::string> expected;
  for (const auto& f : kAllEffects) expected.insert("/assets/" + f);
  EXPECT_EQ(audio.loadedEffects(), expected);
  // The set comparison hides repeats; the count, one call per entry of kAllEffects, catches a file
  // loaded twice.
  EXPECT_EQ(audio.callsOf("loadEffect").size(), 14u);
  EXPECT_EQ(audio.musicPlaying(), "/assets/Sounds/BackgroundMusic.mp3");
  EXPECT_EQ(audio.musicLoops(), -1);
  EXPECT_DOUBLE_EQ(audio.musicVolume(), 1.4);
  // Comparing the whole log also shows that loading effects writes no event. The leading 250 is
  // the virtual time set by the advance above.
  EXPECT_EQ(log.events(), std::vector<std::string>{"250 music Sounds/BackgroundMusic.mp3 1.4"});
  // Streamed music is never decoded as an effect.
  EXPECT_FALSE(audio.loadedEffects().count("/assets/Sounds/BackgroundMusic.mp3"));
}

TEST_F(SoundFixture, EveryNameChoosesItsFileAndVolume) {
  chooseOn();
  struct Case {
    std::optional<std::string> name;  // nullopt: no name
    // Otherwise the file, one space and the volume. The loop splits at the first space, so a file
    // name here must not contain one.
    std::string expectedEvent;        // empty: silent
  };
  const Case cases[] = {
      {std::nullopt, "Sounds/test2.wav 1"},
      {"incorrect", "Sounds/Incorrect.wav 0.5"},
      {"bloop", "Sounds/Bloop.wav 1"},
      {"quack", "Sounds/DuckQuack.wav 1"},
      {"starbounce", ""},
      {"bombbeep", "Sounds/BombBeep.wav 1"},
      {"phonering", "Sounds/PhoneRing.wav 1"},
      {"balloonpop", "Sounds/BalloonPop.wav 1"},
      {"clicksecondary", "Sounds/button.wav 1.4"},
      {"punch", "Sounds/PunchHit.wav 1"},
      {"metal", "Sounds/MetalHit.wav 1"},
      {"stampdown", "Sounds/StampDown.wav 1"},
      {"accomplishment", "Sounds/Accomplishment.wav 1"},
      {"bomb", "Sounds/BombExplosion.wav 1"},
      {"click", "Sounds/test2.wav 0.2"},
      {"Incorrect", "Sounds/test2.wav 0.2"},  // names are case-sensitive
      {"", "Sounds/test2.wav 0.2"},           // an empty name is a name, not "no name"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.value_or("<no name>"));
    log.clear();
    // Audio calls pile up over the cases, unlike the log, so a silent name is shown by a count
    // that does not grow.
    size_t playsBefore = audio.callsOf("playEffect").size();
    if (c.name)
      sounds.playSound(*c.name);
    else
      sounds.playSound();
    if (c.expectedEvent.empty()) {
      EXPECT_TRUE(soundEvents().empty());
      EXPECT_EQ(audio.callsOf("playEffect").size(), playsBefore);
      continue;
    }
    ASSERT_EQ(soundEvents(), std::vector<std::string>{c.expectedEvent});
    // The file started once, and its channel got the volume right after.
    const auto& calls = audio.calls();
    // The index below is size minus two on an unsigned type, which would wrap round with fewer
    // than two calls.
    ASSERT_GE(calls.size(), 2u);
    std::string file = c.expectedEvent.substr(0, c.expectedEvent.find(' '));
    std::string volume = c.expectedEvent.substr(c.expectedEvent.find(' ') + 1);
    const std::string& play = calls[calls.size() - 2];
    // Searching from the back at position 0 only is a starts-with test. The channel is whatever
    // follows the last space: for "incorrect", a play ending in "-> 0" must be followed by
    // "setChannelVolume 0 0.5".
    ASSERT_EQ(play.rfind("playEffect /assets/" + file + " 0 -> ", 0), 0u) << play;
    std::string channel = play.substr(play.rfind(' ') + 1);
    EXPECT_EQ(calls.back(), "setChannelVolume " + channel + " " + volume);
    // Ending the sound frees its channel; otherwise each case would leave one more busy.
    audio.finish(std::stoi(channel));
  }
}

TEST_F(SoundFixture, QuickTapsOverlapOnTheirOwnChannels) {
  chooseOn();
  clock.advance(1000);
  sounds.playSound();
  clock.advance(16);
  // Nothing has finished the first sound, so the second tap must take channel 1 instead of cutting
  // it off. Its event is stamped 1000 + 16 = 1016.
  sounds.playSound();
  EXPECT_EQ(audio.playingOn(0), "/assets/Sounds/test2.wav");
  EXPECT_EQ(audio.playingOn(1), "/assets/Sounds/test2.wav");
  EXPECT_EQ(log.eventsOf("sound"), (std::vector<std::string>{"Sounds/test2.wav 1", "Sounds/test2.wav 1"}));
  EXPECT_EQ(log.events().back(), "1016 sound Sounds/test2.wav 1");
}

TEST_F(SoundFixture, AlarmLoopsOnItsChannelUntilStopped) {
  chooseOn();
  sounds.playSound();  // channel 0 stays busy
  sounds.playAlarmLoop();
  EXPECT_EQ(audio.playingOn(1), "/assets/Sounds/AlarmLoop.wav");
  EXPECT_EQ(audio.loopsOn(1), -1);
  EXPECT_DOUBLE_EQ(audio.channelVolume(1), 0.4);
  EXPECT_EQ(soundEvents().back(), "Sounds/AlarmLoop.wav 0.4");
  sounds.stopAlarmLoop();
  EXPECT_EQ(audio.playingOn(1), "");
  EXPECT_EQ(audio.playingOn(0), "/assets/Sounds/test2.wav");
  sounds.stopAlarmLoop();  // nothing remembered any more: no second stop reaches the audio layer
  EXPECT_EQ(audio.callsOf("stopChannel").size(), 1u);
}

// Assets another developer has not made yet: one line per missing file, and those sounds are
// silent while the others play.
TEST(SoundManagerMissingFiles, MissingFileIsOneLineAndSilence) {
  eng::VirtualClock clock;
  eng::EventLog log(clock);
  log.setQuiet(true);
  eng::RecordingAudio audio(log, [](const std::string& path) { return path != "root/Sounds/Incorrect.wav"; });
  bool on = true;
  nog::SoundManager sounds(audio, log, "root/", [&] { return on; });
  sounds.loadSFX();
  sounds.loadSFX();
  sounds.playSound("incorrect");
  sounds.playSound("incorrect");
  sounds.playSound();
  // Two loads and two plays of the missing file still give one line. The sound that did play is an
  // event and does not count as a line.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.logged("root/Sounds/Incorrect.wav"));
  EXPECT_EQ(log.eventsOf("sound"), std::vector<std::string>{"Sounds/test2.wav 1"});

  // Music that cannot be opened does not start and gives no music line.
  eng::RecordingAudio noFiles(log, [](const std::string&) { return false; });
  // This service shares the log with the one above, which never started music, so the empty list
  // below holds for both.
  nog::SoundManager silent(noFiles, log, "root", [&] { return on; });
  silent.loadBackgroundMusic();
  silent.playBackgroundMusic();
  EXPECT_TRUE(log.eventsOf("music").empty());
  EXPECT_EQ(noFiles.musicPlaying(), "");
}

}  // namespace
