/*
 * Builds a JSON string literal byte by byte, escaping only what needs it.
 */
#include "engine/core/JsonQuoted.h"

#include <cstdio>

namespace eng {

std::string jsonQuoted(const std::string& s) {
  std::string out = "\"";
  // Unsigned, because with a signed char UTF-8 bytes from 0x80 up would be negative and fall under
  // the control-byte test below.
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace eng
