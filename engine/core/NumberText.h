#pragma once
#include <string>

namespace eng {

/// The shortest text that reads back as exactly `v` ("0.1", "1e+20", "-3").
std::string shortestNumber(double v);

/// `v` rounded to a whole number, in plain digits without an exponent ("123456789012").
std::string wholeNumber(double v);

}  // namespace eng
