#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Audio;
class EventLog;
}  // namespace eng

namespace nog {

/// All of the game's audio: one looping streamed music track and fourteen short effects that
/// scenes play by name.
///
/// Sound is all or nothing: nothing is heard unless the game-wide switch `shouldPlaySounds`
/// (read through `soundsOn`, which counts an unset switch as off) is true. The sound choice
/// loads and starts everything, once: loadBackgroundMusic(), loadSFX(), playBackgroundMusic().
///
/// Volumes are channel volumes where 1 is a sound's recorded level. A volume above 1 (the
/// music's 1.4, the secondary click's 1.4) plays at full recorded level: volumes are clamped to
/// 1, because the mixer cannot amplify a channel beyond the level the sound was recorded at.
///
/// Each effect that starts is an events line `sound FILE VOLUME` and the music `music FILE
/// VOLUME`, with FILE as the game names it ("Sounds/test2.wav") and the volume asked for (1.4
/// stays 1.4). A file that cannot be loaded is logged once by the audio layer and its sound is
/// then silent; nothing is reported to the player.
///
/// `audio` and `log` must outlive the manager. Only the event thread calls it.
class SoundManager {
 public:
  SoundManager(eng::Audio& audio, eng::EventLog& log, std::string assetRoot, std::function<bool()> soundsOn);

  /// Opens "Sounds/BackgroundMusic.mp3" for streaming.
  void loadBackgroundMusic();
  /// Decodes the fourteen effect files whole, so a tap only starts what is already in memory.
  void loadSFX();
  /// Starts the music looping without end at volume 1.4.
  void playBackgroundMusic();

  /// The default click, "Sounds/test2.wav" at volume 1, if sounds are on.
  void playSound();
  /// The effect `name` chooses (exact, case-sensitive), once, on its own channel, if sounds are
  /// on. "starbounce" is silent; a name the game does not know gives a quiet click (0.2).
  void playSound(std::string_view name);

  /// Starts "Sounds/AlarmLoop.wav" looping without end at volume 0.4 and remembers its channel.
  /// Does not look at the switch: with sounds off nothing is loaded, so nothing plays.
  void playAlarmLoop();
  /// Stops the channel the alarm loop was last started on.
  void stopAlarmLoop();

 private:
  std::string resolve(std::string_view file) const;
  /// Starts `file` and sets its volume; the channel, or -1 when nothing started.
  int start(std::string_view file, double volume, int loops);

  eng::Audio& audio_;
  eng::EventLog& log_;
  std::string assetRoot_;
  std::function<bool()> soundsOn_;
  int alarmChannel_ = -1;
};

}  // namespace nog
