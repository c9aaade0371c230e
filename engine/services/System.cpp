#include "engine/services/System.h"

#include <cctype>

namespace eng {

bool isWebAddress(const std::string& url) {
  // Everything after this check is handed to another program as one argument, so reject
  // whatever could be read as an option, split into words or smuggle a control sequence.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  auto hasScheme = [&](const char* scheme, size_t n) {
    if (url.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  size_t start;
  if (hasScheme("http://", 7)) {
    start = 7;
  } else if (hasScheme("https://", 8)) {
    start = 8;
  } else {
    return false;
  }
  size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  size_t at = authority.rfind('@');
  std::string hostPort = at == std::string::npos ? authority : authority.substr(at + 1);
  std::string host = hostPort;
  std::string port;
  if (!hostPort.empty() && hostPort[0] == '[') {
    size_t close = hostPort.find(']');
    if (close == std::string::npos || close == 1) return false;
    host = hostPort.substr(0, close + 1);
    std::string rest = hostPort.substr(close + 1);
    if (!rest.empty()) {
      if (rest[0] != ':') return false;
      port = rest.substr(1);
    }
  } else if (size_t colon = hostPort.find(':'); colon != std::string::npos) {
    host = hostPort.substr(0, colon);
    port = hostPort.substr(colon + 1);
  }
  if (host.empty()) return false;
  for (unsigned char c : port)
    if (!std::isdigit(c)) return false;
  return true;
}

}  // namespace eng
