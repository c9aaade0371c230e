#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Clock;

/// The record of observable events ("<virtual ms> <kind> <details>") and the console log.
/// Tests read both from memory; the headless driver also writes events to --events.
class EventLog {
 public:
  explicit EventLog(const Clock& clock) : clock_(clock) {}
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  /// Also write every event to this file from now on. Returns false when it cannot be opened.
  bool openFile(const std::string& path);
  /// One observable event, e.g. event("sound", "Sounds/test2.wav 1").
  void event(std::string_view kind, std::string_view details = {});
  /// One plain console line (no level), to stderr.
  void log(std::string_view line);
  /// Silences stderr (tests); lines are still kept.
  void setQuiet(bool quiet) { quiet_ = quiet; }

  const std::vector<std::string>& events() const { return events_; }
  const std::vector<std::string>& lines() const { return lines_; }
  /// Events of one kind, details only, in order.
  std::vector<std::string> eventsOf(std::string_view kind) const;
  /// True when some console line contains `part`.
  bool logged(std::string_view part) const;
  void clear() { events_.clear(), lines_.clear(); }

 private:
  const Clock& clock_;
  std::vector<std::string> events_;
  std::vector<std::string> lines_;
  std::FILE* file_ = nullptr;
  bool quiet_ = false;
};

}  // namespace eng
