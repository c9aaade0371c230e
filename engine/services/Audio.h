#pragma once
#include <string>

namespace eng {

/// Short effects played on mixing channels, and one streamed music track.
///
/// Files are named by path; an effect or a music track must be loaded before it can be played,
/// and stays loaded until the Audio is destroyed (loading a path again is free).
///
/// Volumes are on a scale where 1 plays a sound at its recorded level and 0 is silent. A volume
/// above 1 plays at full recorded level: every volume is clamped to the range 0 to 1, because the
/// mixer cannot amplify a channel beyond its recorded level. Negative or NaN volumes are silent.
///
/// Implementations never throw and never fail loudly: a device that cannot open or a file that
/// cannot be read is logged once by the implementation, and from then on the calls concerned do
/// nothing (plays return -1 or false).
class Audio {
 public:
  virtual ~Audio() = default;

  /// Decodes the whole file into memory. False when it cannot be read or decoded.
  virtual bool loadEffect(const std::string& path) = 0;
  /// Starts a loaded effect on a free channel and returns that channel, or -1 when nothing
  /// started (not loaded, no device). `loops` is the number of repeats after the first play;
  /// -1 repeats without end. Effects overlap: every call that starts takes its own channel.
  virtual int playEffect(const std::string& path, int loops = 0) = 0;
  /// Stops whatever plays on the channel; a channel that plays nothing, or -1, is ignored.
  virtual void stopChannel(int channel) = 0;
  /// Sets the volume of a channel (see the class comment for the scale). It stays with the
  /// channel until changed, so a caller sets it right after starting a sound there.
  virtual void setChannelVolume(int channel, double volume) = 0;

  /// Opens a music file for streaming (it is read while it plays, never decoded whole).
  virtual bool loadMusic(const std::string& path) = 0;
  /// Starts loaded music from its beginning, replacing music already playing. `loops` as for
  /// effects, -1 without end. False when nothing started.
  virtual bool playMusic(const std::string& path, int loops = -1) = 0;
  virtual void stopMusic() = 0;
  virtual void setMusicVolume(double volume) = 0;
};

}  // namespace eng
