#include "engine/core/EventLog.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Clock.h"

namespace eng {

EventLog::~EventLog() = default;

bool EventLog::openFile(const std::string& path) {
  file_ = FileWriter();
  fileFault_.clear();
  // The file written so far replaces the old one at once: a crash keeps the events before it.
  if (file_.open(path, FileWriter::Mode::AsItGoes)) return true;
  fileFault_ = file_.error();
  return false;
}

void EventLog::writeToFile(const std::string& line) {
  // A failed write cuts the file back to the whole events before it (FileWriter::AsItGoes).
  if (file_.write(line + '\n')) return;
  fileFault_ = file_.error();
  // Writing on after a failure would leave a hole that reads as events that never happened;
  // the file stops where it is, and says so once.
  log("cannot write the events file " + file_.path() + " any more (" + fileFault_ + "); it ends " +
      (file_.endsWhole() ? "before" : "inside") + " the event at " + line.substr(0, line.find(' ')) +
      " ms, and the game goes on");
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
  if (file_.isOpen()) writeToFile(line);
  if (keep_) events_.push_back(std::move(line));
}

void EventLog::log(std::string_view line) {
  if (!quiet_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (keep_) lines_.emplace_back(line);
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
