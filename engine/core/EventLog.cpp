#include "engine/core/EventLog.h"

#include <cmath>

#include "engine/anim/Clock.h"

namespace eng {

EventLog::~EventLog() {
  if (file_) std::fclose(file_);
}

bool EventLog::openFile(const std::string& path) {
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void EventLog::event(std::string_view kind, std::string_view details) {
  std::string line = std::to_string(static_cast<long long>(std::floor(clock_.millis())));
  line += ' ';
  line += kind;
  if (!details.empty()) {
    line += ' ';
    // One event, one line: line breaks inside the details are written as \n.
    for (char ch : details) {
      if (ch == '\n')
        line += "\\n";
      else if (ch != '\r')
        line += ch;
    }
  }
  if (file_) {
    std::fprintf(file_, "%s\n", line.c_str());
    std::fflush(file_);
  }
  events_.push_back(std::move(line));
}

void EventLog::log(std::string_view line) {
  if (!quiet_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  lines_.emplace_back(line);
}

std::vector<std::string> EventLog::eventsOf(std::string_view kind) const {
  std::vector<std::string> out;
  for (const auto& e : events_) {
    auto sp = e.find(' ');
    if (sp == std::string::npos) continue;
    std::string_view rest = std::string_view(e).substr(sp + 1);
    if (rest.substr(0, kind.size()) == kind && (rest.size() == kind.size() || rest[kind.size()] == ' '))
      out.emplace_back(rest.size() > kind.size() ? rest.substr(kind.size() + 1) : std::string_view{});
  }
  return out;
}

bool EventLog::logged(std::string_view part) const {
  for (const auto& l : lines_)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace eng
