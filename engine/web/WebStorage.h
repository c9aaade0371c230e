#pragma once
#include <functional>
#include <string>

namespace eng {

class EventLog;

/// The browser's persistent storage for one folder of the program's file system (settings.db
/// and the like): IndexedDB behind emscripten's IDBFS. mount() reads what the last visit kept
/// before anything opens a file; writeThrough(), called after every frame, hands any file changed
/// since the last time on to IndexedDB, so that a reload or a closed tab loses nothing. A browser
/// that refuses storage (a private window, storage blocked) leaves the folder in memory: the game
/// plays, one line says its settings last only while the page is open.
class WebStorage {
 public:
  WebStorage(EventLog& log, std::string dir);
  ~WebStorage();
  WebStorage(const WebStorage&) = delete;
  WebStorage& operator=(const WebStorage&) = delete;

  /// Mounts the folder and loads it; `ready` runs once that has ended, well or not (on the
  /// browser's own time: the caller must not open the folder's files before).
  void mount(std::function<void()> ready);
  /// Starts a write of the folder to IndexedDB when a file in it changed since the last one.
  /// Cheap when nothing did.
  void writeThrough();
  /// False once the browser refused storage.
  bool persistent() const { return persistent_; }
  const std::string& dir() const { return dir_; }

  /// The browser's answers (from JavaScript).
  void loaded(bool ok, const std::string& why);
  void written(bool ok, const std::string& why);

 private:
  std::string signature() const;
  void refused(const std::string& why);

  EventLog& log_;
  std::string dir_;
  std::function<void()> ready_;
  bool persistent_ = true;
  bool writing_ = false, again_ = false;
  std::string written_;  ///< signature of the folder as last handed on
};

}  // namespace eng
