#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FileWriter.h"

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

  /// Also write every event to this file from now on, replacing what stood there (a device or a
  /// pipe is written through; see FileWriter::AsItGoes). Returns false, the reason in fileFault(),
  /// when it cannot be opened or cannot take a write (a full disk, /dev/full); the file that stood
  /// there is then as it was.
  /// When a later write fails, one console line says so, the file keeps the whole events
  /// before it and gets no more; events are still kept in memory where they are kept (setKeep).
  bool openFile(const std::string& path);
  /// Why the events file was refused or stopped ("No space left on device"); empty while fine.
  const std::string& fileFault() const { return fileFault_; }
  /// One observable event, e.g. event("sound", "Sounds/test2.wav 1").
  void event(std::string_view kind, std::string_view details = {});
  /// One plain console line (no level), to stderr.
  void log(std::string_view line);
  /// Silences stderr (tests); lines are still kept.
  void setQuiet(bool quiet) { quiet_ = quiet; }
  /// Whether events and lines are also kept in memory for events() and lines() (the default, for
  /// tests and the monkey). The game turns it off: a session of any length then holds none.
  void setKeep(bool keep) { keep_ = keep; }
  bool keeps() const { return keep_; }

  const std::vector<std::string>& events() const { return events_; }
  const std::vector<std::string>& lines() const { return lines_; }
  /// Events of one kind, details only, in order.
  std::vector<std::string> eventsOf(std::string_view kind) const;
  /// True when some console line contains `part`.
  bool logged(std::string_view part) const;
  void clear() { events_.clear(), lines_.clear(); }

 private:
  void writeToFile(const std::string& line);

  const Clock& clock_;
  std::vector<std::string> events_;
  std::vector<std::string> lines_;
  FileWriter file_;
  std::string fileFault_;
  bool quiet_ = false;
  bool keep_ = true;
};

}  // namespace eng
