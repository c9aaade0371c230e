/*
 * Hands one script line to the runner through string streams and returns what it printed without
 * the trailing newlines, silence counting as "ok".
 */
#include "engine/web/WebDrive.h"

#include <sstream>

namespace eng {

WebDrive::WebDrive(Runtime& rt, VirtualClock& clock, ScriptHooks hooks)
    : runner_(rt, clock, std::move(hooks)) {}

std::string WebDrive::command(const std::string& line) {
  std::istringstream in(line);
  std::ostringstream out;
  runner_.runInteractive(in, out);
  std::string answer = out.str();
  while (!answer.empty() && answer.back() == '\n') answer.pop_back();
  return answer.empty() ? "ok" : answer;
}

}  // namespace eng
