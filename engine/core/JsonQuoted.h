#pragma once
#include <string>

namespace eng {

/// `s` as a JSON string literal, quotes included: '"' and '\\' escaped, newline, carriage return
/// and tab as \n \r \t, other control bytes and DEL as \u00XX. Other bytes pass unchanged, so
/// UTF-8 text stays UTF-8.
std::string jsonQuoted(const std::string& s);

}  // namespace eng
