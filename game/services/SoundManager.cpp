/*
 * Turns the names scenes use into effect files and volumes and plays them through the engine's
 * audio layer. The load calls come first and use the same resolved paths as the play calls.
 * Effects go through start(), which sets the volume and logs the event only after it has obtained
 * a channel. The sounds-on switch is asked afresh on each playSound() call, while the music and
 * alarm calls do not consult it.
 */
#include "game/services/SoundManager.h"

#include <array>
#include <cstdio>
#include <utility>

#include "engine/core/EventLog.h"
#include "engine/services/Audio.h"

namespace nog {

namespace {

constexpr std::string_view kMusic = "Sounds/BackgroundMusic.mp3";
constexpr double kMusicVolume = 1.4;
constexpr std::string_view kClick = "Sounds/test2.wav";
constexpr std::string_view kAlarm = "Sounds/AlarmLoop.wav";
constexpr double kAlarmVolume = 0.4;
constexpr double kUnknownNameVolume = 0.2;

// Covers the click, the alarm and each non-empty file in kNames; a new name with a new file needs
// an entry here too, or loadSFX() will not load it.
constexpr std::array<std::string_view, 14> kEffectFiles = {
    "Sounds/test2.wav",         "Sounds/button.wav",    "Sounds/Incorrect.wav", "Sounds/Bloop.wav",
    "Sounds/DuckQuack.wav",     "Sounds/BombBeep.wav",  "Sounds/PhoneRing.wav", "Sounds/BalloonPop.wav",
    "Sounds/PunchHit.wav",      "Sounds/MetalHit.wav",  "Sounds/StampDown.wav", "Sounds/Accomplishment.wav",
    "Sounds/BombExplosion.wav", "Sounds/AlarmLoop.wav",
};

struct Named {
  std::string_view name;
  std::string_view file;  ///< empty: the name is silent
  double volume;
};

constexpr std::array<Named, 13> kNames = {{
    {"incorrect", "Sounds/Incorrect.wav", 0.5},
    {"bloop", "Sounds/Bloop.wav", 1},
    {"quack", "Sounds/DuckQuack.wav", 1},
    {"starbounce", "", 0},
    {"bombbeep", "Sounds/BombBeep.wav", 1},
    {"phonering", "Sounds/PhoneRing.wav", 1},
    {"balloonpop", "Sounds/BalloonPop.wav", 1},
    {"clicksecondary", "Sounds/button.wav", 1.4},
    {"punch", "Sounds/PunchHit.wav", 1},
    {"metal", "Sounds/MetalHit.wav", 1},
    {"stampdown", "Sounds/StampDown.wav", 1},
    {"accomplishment", "Sounds/Accomplishment.wav", 1},
    {"bomb", "Sounds/BombExplosion.wav", 1},
}};

// %g drops trailing zeros, so 1.0 is logged as "1" and 1.4 as "1.4".
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

SoundManager::SoundManager(eng::Audio& audio, eng::EventLog& log, std::string assetRoot,
                           std::function<bool()> soundsOn)
    : audio_(audio), log_(log), assetRoot_(std::move(assetRoot)), soundsOn_(std::move(soundsOn)) {}

std::string SoundManager::resolve(std::string_view file) const {
  if (assetRoot_.empty()) return std::string(file);
  std::string path = assetRoot_;
  // Roots "a" and "a/" lead to the same path.
  if (path.back() != '/') path += '/';
  path += file;
  return path;
}

void SoundManager::loadBackgroundMusic() {
  audio_.loadMusic(resolve(kMusic));
}

void SoundManager::loadSFX() {
  for (auto file : kEffectFiles) audio_.loadEffect(resolve(file));
}

void SoundManager::playBackgroundMusic() {
  if (!audio_.playMusic(resolve(kMusic), -1)) return;
  audio_.setMusicVolume(kMusicVolume);
  log_.event("music", std::string(kMusic) + " " + number(kMusicVolume));
}

int SoundManager::start(std::string_view file, double volume, int loops) {
  int channel = audio_.playEffect(resolve(file), loops);
  if (channel < 0) return -1;
  audio_.setChannelVolume(channel, volume);
  log_.event("sound", std::string(file) + " " + number(volume));
  return channel;
}

void SoundManager::playSound() {
  // Calling an empty std::function throws, so that test comes first and counts as sounds off.
  if (!soundsOn_ || !soundsOn_()) return;
  start(kClick, 1, 0);
}

void SoundManager::playSound(std::string_view name) {
  if (!soundsOn_ || !soundsOn_()) return;
  for (const auto& n : kNames) {
    if (n.name != name) continue;
    // A listed name with no file stops here in silence; only a name absent from the table reaches
    // the quiet click.
    if (!n.file.empty()) start(n.file, n.volume, 0);
    return;
  }
  start(kClick, kUnknownNameVolume, 0);
}

void SoundManager::playAlarmLoop() {
  int channel = start(kAlarm, kAlarmVolume, -1);
  // A failed start must not overwrite the channel of an alarm already running, or stopAlarmLoop()
  // could no longer stop it.
  if (channel >= 0) alarmChannel_ = channel;
}

void SoundManager::stopAlarmLoop() {
  if (alarmChannel_ < 0) return;
  audio_.stopChannel(alarmChannel_);
  // Forgetting the channel makes a repeated stop do nothing, rather than stop whatever may be
  // playing there by then.
  alarmChannel_ = -1;
}

}  // namespace nog
