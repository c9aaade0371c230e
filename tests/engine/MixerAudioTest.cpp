/*
 * Exercises the SDL_mixer-backed audio layer without a sound card, using SDL's dummy driver and a
 * tiny WAV file that the fixture writes. An effect must be loaded by path before it can be played
 * under that path. Trouble shows as a false or -1 result and a log line, so the tests count log
 * lines as closely as they check results. The audio object lives inside a test body and is gone
 * before SDL_Quit() runs.
 */
#include "engine/sdl/MixerAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include "engine/core/EventLog.h"
#include "engine/fake/VirtualClock.h"

namespace {

namespace fs = std::filesystem;

// WAV fields are little-endian; writing byte by byte keeps the file the same whatever the host's
// byte order. 0x2000 goes out as 00 20.
void put16(std::ofstream& out, uint16_t v) {
  out.put(char(v & 0xff)).put(char(v >> 8));
}
void put32(std::ofstream& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xff));
}

// A tenth of a second of a 16-bit mono square wave.
void writeTinyWav(const fs::path& path) {
  // 2205 samples of 2 bytes make 4410 data bytes, so the RIFF size below is 36 + 4410 = 4446, the
  // file's length less its first 8 bytes.
  const uint32_t rate = 22050, samples = rate / 10, bytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, rate);
  put32(out, rate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, bytes);
  // The sign flips every 50 samples, between -8192 (0xe000) and 8192, which gives a period of 100
  // samples, or 220.5 Hz.
  for (uint32_t i = 0; i < samples; ++i) put16(out, (i / 50) % 2 ? 0x2000 : 0xe000);
}

struct MixerAudioTest : ::testing::Test {
  eng::VirtualClock clock;
  eng::EventLog log{clock};
  fs::path dir;

  void SetUp() override {
    log.setQuiet(true);
    // The dummy driver needs no sound card; ctest sets it, a bare run of the binary may not.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    dir = fs::temp_directory_path() / ("mixer-audio-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    writeTinyWav(dir / "tiny.wav");
  }
  void TearDown() override {
    fs::remove_all(dir);
    // The audio layer leaves SDL itself to its owner; here the test is that owner.
    SDL_Quit();
  }
};

TEST_F(MixerAudioTest, PlaysOverlappingEffectsOnTheDummyDevice) {
  eng::MixerAudio audio(log);
  const std::string wav = (dir / "tiny.wav").string();
  ASSERT_TRUE(audio.loadEffect(wav)) << (log.lines().empty() ? "" : log.lines().back());
  ASSERT_TRUE(audio.deviceOpen());
  EXPECT_TRUE(audio.loadEffect(wav));  // cached

  // More overlapping effects than SDL_mixer's initial channels, all looping so none ends.
  std::set<int> channels;
  for (int i = 0; i < 20; ++i) {
    int ch = audio.playEffect(wav, -1);
    ASSERT_GE(ch, 0);
    channels.insert(ch);
    audio.setChannelVolume(ch, i % 2 ? 1.4 : 0.2);
  }
  // Twenty different numbers mean that no looping effect was cut off to make room for another.
  EXPECT_EQ(channels.size(), 20u);
  int first = *channels.begin();
  EXPECT_TRUE(audio.isChannelPlaying(first));
  audio.stopChannel(first);
  EXPECT_FALSE(audio.isChannelPlaying(first));

  // Calls that name nothing are ignored.
  audio.stopChannel(-1);
  audio.setChannelVolume(-1, 0.5);
  audio.setChannelVolume(9999, 0.5);
  EXPECT_EQ(audio.playEffect(wav + ".not-loaded"), -1);
  EXPECT_TRUE(log.lines().empty());

  // Music streams from the WAV too; any decodable file serves.
  ASSERT_TRUE(audio.loadMusic(wav));
  ASSERT_TRUE(audio.playMusic(wav, -1));
  audio.setMusicVolume(1.4);
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.stopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(MixerAudioTest, MissingOrBrokenFilesAreOneLineEachAndSilent) {
  eng::MixerAudio audio(log);
  const std::string missing = (dir / "missing.wav").string();
  const std::string broken = (dir / "broken.wav").string();
  std::ofstream(broken) << "not a sound";
  EXPECT_FALSE(audio.loadEffect(missing));
  EXPECT_FALSE(audio.loadEffect(missing));
  EXPECT_FALSE(audio.loadEffect(broken));
  EXPECT_FALSE(audio.loadMusic(dir / "missing.mp3"));
  EXPECT_EQ(audio.playEffect(missing), -1);
  EXPECT_FALSE(audio.playMusic((dir / "missing.mp3").string()));
  // Six failing calls leave three lines: the second load of missing.wav and the two attempts to
  // play add nothing.
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.logged(missing));
  EXPECT_TRUE(log.logged(broken));
}

TEST_F(MixerAudioTest, NoDeviceOrNoMixerIsOneLineAndSilenceAfterwards) {
  struct Case {
    const char* driver;   ///< SDL_AUDIODRIVER
    const char* library;  ///< SDL_mixer's soname
    const char* why;      ///< in the console line
  };
  const Case cases[] = {
      {"no-such-driver", "libSDL2_mixer-2.0.so.0", "audio: no sound, cannot start the audio system"},
      {"dummy", "libSDL2_mixer-nowhere.so.0",
       "audio: no sound, cannot load SDL_mixer: libSDL2_mixer-nowhere.so.0"},
  };
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied, because the setenv() calls below may invalidate the pointer that getenv() returned;
  // afterwards the pointer is only tested for null.
  std::string saved = before ? before : "";
  for (const Case& c : cases) {
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    log.clear();
    {
      // The inner scope ends the audio object before SDL_Quit(), and that shutdown lets the next
      // case start SDL's audio afresh with its own driver.
      eng::MixerAudio audio(log, c.library);
      const std::string wav = (dir / "tiny.wav").string();
      EXPECT_FALSE(audio.loadEffect(wav));
      EXPECT_FALSE(audio.loadEffect(wav));
      EXPECT_FALSE(audio.loadMusic(wav));
      EXPECT_EQ(audio.playEffect(wav), -1);
      EXPECT_FALSE(audio.playMusic(wav));
      audio.setChannelVolume(0, 1);
      audio.setMusicVolume(1);
      audio.stopChannel(0);
      audio.stopMusic();
      EXPECT_FALSE(audio.isChannelPlaying(0));
      EXPECT_FALSE(audio.deviceOpen());
      ASSERT_EQ(log.lines().size(), 1u) << c.library;
      // rfind at position 0 is a starts-with test, which leaves open what the line says after the
      // fixed part.
      EXPECT_EQ(log.lines()[0].rfind(c.why, 0), 0u) << log.lines()[0];
    }
    SDL_Quit();
  }
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
