// The recording audio ends sounds after their length once it knows the clock, as a mixer does.
#include "engine/fake/RecordingAudio.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/fake/VirtualClock.h"
#include "engine/fake/WavLength.h"

namespace eng {
namespace {

TEST(RecordingAudio, EffectsEndAfterTheirLengthTimesTheirLoopsAndEndlessOnesNever) {
  VirtualClock clock(0);
  RecordingAudio audio;
  // A negative length stands for one that could not be found. Such a sound has no end time and
  // keeps its channel, as "unknown" does below.
  audio.setPlayback(clock, [](const std::string& p) { return p == "unknown" ? -1.0 : 100.0; });
  for (const char* p : {"a", "b", "unknown"}) audio.loadEffect(p);
  EXPECT_EQ(audio.playEffect("a"), 0);
  EXPECT_EQ(audio.playEffect("b", 2), 1);  // plays three times: 300 ms
  EXPECT_EQ(audio.playEffect("a", -1), 2);
  EXPECT_EQ(audio.playEffect("unknown"), 3);
  // At 150 ms the first "a" (100 ms) is over, while "b" runs until 300.
  clock.advance(150);
  EXPECT_EQ(audio.playingOn(0), "");
  EXPECT_EQ(audio.playingOn(1), "b");
  EXPECT_EQ(audio.playEffect("a"), 0);  // the freed channel is handed out again
  // The clock is now at 1150 ms, past the end of "b". The endless "a" and the sound of unknown
  // length still hold channels 2 and 3.
  clock.advance(1000);
  EXPECT_EQ(audio.playingOn(1), "");
  EXPECT_EQ(audio.playingOn(2), "a");
  EXPECT_EQ(audio.playingOn(3), "unknown");
}

TEST(RecordingAudio, ManySoundsInARowKeepReusingTheFewChannelsThatAreBusy) {
  VirtualClock clock(0);
  RecordingAudio audio;
  audio.setPlayback(clock, [](const std::string&) { return 30.0; });
  audio.loadEffect("click");
  int highest = 0;
  for (int i = 0; i < 10000; ++i) {
    highest = std::max(highest, audio.playEffect("click"));
    clock.advance(16);
  }
  // A click lasts 30 ms and a new one starts every 16 ms, so at most two overlap: the one started
  // at 0 has ended when the third starts at 32. Channels that were not freed would push the number
  // far above this bound.
  EXPECT_LE(highest, 2);
}

// A negative result means that no length could be read: here for an MP3, for a missing file and
// for a file that breaks off inside its header.
TEST(WavLength, ReadsTheHeaderAndRefusesWhatIsNoWave) {
  EXPECT_NEAR(wavLengthMs(NOG_SOURCE_DIR "/assets/Sounds/test2.wav"), 30.0, 0.1);
  EXPECT_LT(wavLengthMs(NOG_SOURCE_DIR "/assets/Sounds/BackgroundMusic.mp3"), 0);
  EXPECT_LT(wavLengthMs("/nonexistent/file.wav"), 0);
  const std::string path = testing::TempDir() + "/truncated.wav";
  std::ofstream(path, std::ios::binary) << "RIFF\x10\0\0\0WAVEfmt \x10\0\0";
  EXPECT_LT(wavLengthMs(path), 0);
}

}  // namespace
}  // namespace eng
