#pragma once
#include <cstdint>

namespace eng {

/// The local calendar date, as the platform's date service reports it.
struct LocalDate {
  int year = 1970;
  int month = 1;    ///< 1..12
  int day = 1;      ///< 1..31
  int weekday = 4;  ///< 0 = Sunday .. 6 = Saturday
};

/// The one source of time. Nothing else in the program reads the system clock.
class Clock {
 public:
  virtual ~Clock() = default;
  /// Milliseconds since launch; never goes backwards.
  virtual double millis() const = 0;
  /// Wall-clock time, Unix seconds.
  virtual int64_t wallSeconds() const = 0;
  /// The local calendar date of wallSeconds().
  virtual LocalDate localDate() const = 0;
};

/// The longest span anything may ask to run for at once (a script's wait, a run's end): a day,
/// so that no request is a wait without end.
constexpr double kLongestSpanMs = 24 * 3600 * 1000.0;

/// Local calendar date of a Unix time, in the process's time zone.
LocalDate localDateOf(int64_t unixSeconds);

}  // namespace eng
