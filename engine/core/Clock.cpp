/*
 * Converts Unix seconds to a local date; tm counts years from 1900, months from 0.
 */
#include "engine/core/Clock.h"

#include <ctime>

namespace eng {

LocalDate localDateOf(int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return LocalDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

}  // namespace eng
