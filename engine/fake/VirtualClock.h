#pragma once
#include <optional>

#include "engine/core/Clock.h"

namespace eng {

/// A clock that moves only when told to. Headless runs and tests drive it frame by frame.
/// wallSeconds() adds the seconds run to the start: a start near the end of what int64_t holds
/// overflows (the command line keeps it to Options::kLatestWallClock).
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(int64_t wallStartSeconds = 1700000000) : wallStart_(wallStartSeconds) {}
  double millis() const override { return ms_; }
  int64_t wallSeconds() const override { return wallStart_ + static_cast<int64_t>(ms_ / 1000.0); }
  LocalDate localDate() const override { return date_ ? *date_ : localDateOf(wallSeconds()); }

  void advance(double ms) { ms_ += ms; }
  void setWallStart(int64_t s) { wallStart_ = s; }
  /// Pins the calendar date (for date-dependent scenes under test).
  void setLocalDate(LocalDate d) { date_ = d; }

 private:
  double ms_ = 0;
  int64_t wallStart_;
  std::optional<LocalDate> date_;
};

}  // namespace eng
