#include "engine/core/NumberText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace eng {

// Some standard libraries (the browser build's) have no floating-point to_chars; the shortest
// precision that reads back gives the same digits there.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::string shortestNumber(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string wholeNumber(double v) {
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 0);
  return std::string(buf, r.ptr);
}
#else
std::string shortestNumber(double v) {
  char buf[32];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

std::string wholeNumber(double v) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}
#endif

}  // namespace eng
