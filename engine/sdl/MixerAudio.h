#pragma once
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/services/Audio.h"

namespace eng {

class EventLog;

/// Audio through SDL_mixer. The device is opened on the first call that needs it, and SDL_mixer
/// (`library`, the soname; opened then, not linked) with it; when either cannot open, that is one
/// console line and every call after it is silent.
///
/// Effects are decoded whole (Mix_LoadWAV) and cached by path; music is streamed (Mix_LoadMUS).
/// Channels are added when every channel is busy, up to a fixed ceiling, so overlapping effects
/// each get their own channel. Must be used from the thread that runs SDL; `log` must outlive it.
class MixerAudio final : public Audio {
 public:
  explicit MixerAudio(EventLog& log, std::string library = "libSDL2_mixer-2.0.so.0");
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  bool loadEffect(const std::string& path) override;
  int playEffect(const std::string& path, int loops = 0) override;
  void stopChannel(int channel) override;
  void setChannelVolume(int channel, double volume) override;
  bool loadMusic(const std::string& path) override;
  bool playMusic(const std::string& path, int loops = -1) override;
  void stopMusic() override;
  void setMusicVolume(double volume) override;

  /// True while something plays on the channel.
  bool isChannelPlaying(int channel) const;
  bool isMusicPlaying() const;
  /// True once the device is open; false before first use and after a failure to open.
  bool deviceOpen() const { return state_ == State::Open; }

 private:
  enum class State { Closed, Open, Failed };
  struct Impl;

  bool ensureOpen();
  /// Logs a failure to load `path` once, however often it is asked for.
  void logLoadFailure(const char* what, const std::string& path);

  EventLog& log_;
  State state_ = State::Closed;
  bool initedSubsystem_ = false;
  std::unique_ptr<Impl> impl_;
  std::set<std::string> failed_;
};

}  // namespace eng
