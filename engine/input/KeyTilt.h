#pragma once
#include <array>

namespace eng {

class Clock;
class InputFeed;

/// The arrow keys as the device's tilt, where no motion sensor is at hand. A held key tilts the
/// device towards its side, gently as it goes down and further the longer it is held, as a hand
/// tilts a phone, up to kMostG; letting go levels that axis at once. Left / Right tilt the long
/// axis (x: negative to the left), Up / Down the short one (y: negative forwards). The tilt goes
/// through the input feed, so a recording holds the gravities the keys made.
class KeyTilt {
 public:
  enum class Arrow { Left, Right, Up, Down };
  /// Gravity along the axis, in g, as the key goes down...
  static constexpr double kFirstG = 0.1;
  /// ...growing evenly to this after kRampMs held.
  static constexpr double kMostG = 0.7;
  static constexpr double kRampMs = 1500;

  KeyTilt(const Clock& clock, InputFeed& feed) : clock_(clock), feed_(feed) {}

  /// A key went down (`down`) or up. A down for a key already held (a key's repeats) changes
  /// nothing; nor does an up for one not held.
  void set(Arrow a, bool down);
  /// The runtime calls it at the end of every frame: feeds the tilt the held keys give now (for
  /// the next frame's motion events), when it differs from the last one they gave. While no key is held and
  /// none was let go since the last frame it feeds nothing, leaving other sources' tilt alone.
  void update();
  bool anyHeld() const;
  /// Gravity along one axis for a key held `heldMs` (0 when negative).
  static double ramp(double heldMs);

 private:
  const Clock& clock_;
  InputFeed& feed_;
  std::array<double, 4> downAt_{-1, -1, -1, -1};  ///< clock time of each key's down; -1: up
  bool changed_ = false;                          ///< a key went up or down since the last update
  double lastX_ = 0, lastY_ = 0;
};

}  // namespace eng
