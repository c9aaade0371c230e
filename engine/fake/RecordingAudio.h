#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Audio.h"

namespace eng {

class Clock;
class EventLog;

/// Audio without a device: records every call and keeps the state a mixer would have, so tests
/// can assert on what was asked. Channels are handed out lowest free first; an effect holds its
/// channel until stopChannel() or finish(), or, once setPlayback() has given it a clock and the
/// sounds' lengths, until it has played out.
///
/// calls() holds one line per call, in order:
///   "loadEffect PATH", "playEffect PATH LOOPS -> CHANNEL", "stopChannel CHANNEL",
///   "setChannelVolume CHANNEL VOLUME", "loadMusic PATH", "playMusic PATH LOOPS",
///   "stopMusic", "setMusicVolume VOLUME"  (volumes as given, e.g. 0.5 or 1.4).
class RecordingAudio final : public Audio {
 public:
  /// Decides which loads succeed. The headless driver passes a check that the file exists, so
  /// missing assets show up as they would with a device.
  using Loadable = std::function<bool(const std::string& path)>;
  /// Every load succeeds.
  RecordingAudio() = default;
  /// Loads that `loadable` refuses fail with one line in `log` per path, as a mixer's would.
  /// `log` must outlive this object.
  RecordingAudio(EventLog& log, Loadable loadable) : log_(&log), loadable_(std::move(loadable)) {}

  bool loadEffect(const std::string& path) override;
  int playEffect(const std::string& path, int loops = 0) override;
  void stopChannel(int channel) override;
  void setChannelVolume(int channel, double volume) override;
  bool loadMusic(const std::string& path) override;
  bool playMusic(const std::string& path, int loops = -1) override;
  void stopMusic() override;
  void setMusicVolume(double volume) override;

  /// Ends the sound on a channel as if it had played out, freeing the channel.
  void finish(int channel);

  /// How long a sound file plays once, in ms; negative when unknown.
  using Length = std::function<double(const std::string& path)>;
  /// From now on effects end by themselves, as a mixer's do: after their length times 1 + loops
  /// on `clock` (never when they loop without end or their length is unknown). Lengths are asked
  /// once a file. `clock` must outlive this object.
  void setPlayback(const Clock& clock, Length length);

  const std::vector<std::string>& calls() const { return calls_; }
  /// Whether calls() is kept (the default, for tests); the headless game turns it off, so that a
  /// long session does not grow by every sound it plays.
  void setKeepCalls(bool keep) { keepCalls_ = keep; }
  /// Calls whose line starts with `op` (the first word).
  std::vector<std::string> callsOf(const std::string& op) const;
  const std::set<std::string>& loadedEffects() const { return effects_; }
  const std::set<std::string>& loadedMusic() const { return music_; }
  /// The path playing on a channel, empty when none.
  std::string playingOn(int channel) const;
  /// The loops value the channel's sound was started with; 0 when none plays.
  int loopsOn(int channel) const;
  /// The last volume set on the channel; channels start at 1.
  double channelVolume(int channel) const;
  const std::string& musicPlaying() const { return musicPlaying_; }
  int musicLoops() const { return musicLoops_; }
  double musicVolume() const { return musicVolume_; }

 private:
  struct Voice {
    std::string path;
    int loops = 0;
    double endsAt = -1;  ///< clock time it has played out; negative: never by itself
  };
  void endPlayedOut();
  /// The voice on `channel` unless it is silent or has played out.
  const Voice* voiceOn(int channel) const;
  bool canLoad(const char* what, const std::string& path);

  EventLog* log_ = nullptr;
  Loadable loadable_;
  std::set<std::string> failed_;
  void record(std::string call) {
    if (keepCalls_) calls_.push_back(std::move(call));
  }
  std::vector<std::string> calls_;
  bool keepCalls_ = true;
  std::set<std::string> effects_;
  std::set<std::string> music_;
  std::map<int, Voice> playing_;
  std::map<int, double> volumes_;
  const Clock* clock_ = nullptr;
  Length length_;
  std::map<std::string, double> lengths_;
  std::string musicPlaying_;
  int musicLoops_ = 0;
  double musicVolume_ = 1;
};

}  // namespace eng
