#pragma once
#include <chrono>

#include "engine/core/Clock.h"

namespace eng {

/// The system's clocks: a steady clock for millis(), the system clock for the wall time.
class RealClock final : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  double millis() const override {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  }
  int64_t wallSeconds() const override {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
  LocalDate localDate() const override { return localDateOf(wallSeconds()); }

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace eng
