#pragma once
#include <concepts>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace eng {
class EventLog;
}

namespace nog {

/// A settings value: nothing (std::monostate), a number, a text, or true/false. Only numbers and
/// texts ever reach the database; true/false live in the in-memory table only.
/// Whole numbers and string literals convert implicitly, so `saveVar(key, 1)` and
/// `saveVar(key, "abc")` mean a number and a text.
struct Value : std::variant<std::monostate, double, std::string, bool> {
  using Base = std::variant<std::monostate, double, std::string, bool>;
  using Base::Base;
  Value() = default;
  template <std::integral I>
  requires(!std::same_as<I, bool>) Value(I n) : Base(static_cast<double>(n)) {}
  Value(const char* s) : Base(std::string(s)) {}
  Value(std::string_view s) : Base(std::string(s)) {}

  bool isNothing() const { return std::holds_alternative<std::monostate>(*this); }
  bool isNumber() const { return std::holds_alternative<double>(*this); }
  bool isText() const { return std::holds_alternative<std::string>(*this); }
  bool isBool() const { return std::holds_alternative<bool>(*this); }
  /// The number; only when isNumber().
  double number() const { return std::get<double>(*this); }
  /// The text; only when isText().
  const std::string& text() const { return std::get<std::string>(*this); }
};

/// How a value is written in events lines: a whole number without decimals ("2"), any other number
/// in its shortest round-trip form ("0.1"), a text as it is, "true"/"false", and "nil" for nothing.
std::string formatValue(const Value& v);

/// A stored number as a whole number: truncated toward zero and held to the range of int, so a
/// huge or negative value from an edited or damaged file gives a usable number, never an
/// out-of-range conversion.
int wholeNumber(double n);

/// The key as stored: ASCII letters upper-cased, every other byte unchanged.
std::string storedKey(std::string_view key);

struct SettingsOptions {
  /// Open the database read-only, as SQLite does by itself when it finds the file read-only.
  /// Lets tests running as root (for whom file modes do not bind) exercise that state.
  bool readOnly = false;
  /// Waits a moment before the store tries a file that another process holds once more. Only the
  /// quit waits (a frame never does: it tries again on the next one). Default: sleeps 10 ms.
  std::function<void()> waitForLock;
  /// How many such waits the quit allows for what is still unsaved before it gives up on it.
  int quitWaits = 100;
};

/// The game's only persistent state: "<dataDir>/settings.db", table tb_settings. One instance lives in the
/// Game context; every call is on the main thread.
///
/// Reads come from a copy of the table read when the store opens and kept current by the store's
/// own saves, so they never touch the file. A save goes to the copy at once and to the file as soon
/// as the file takes it: no statement ever waits for another process's lock. While another process
/// holds the file, saves wait in order in a queue that poll() (once a frame) tries again; when the
/// file was held already at the open, poll() also reads it as soon as it is free, and the copy then
/// takes the file's rows under every key the game has not saved since. At destruction what is still
/// queued is tried for a bounded number of waits, and what the file still refuses then is named in
/// one console line.
///
/// Nothing here throws or crashes on a bad file: a file that is not a database, or fails SQLite's
/// quick check, is renamed to "settings.db.corrupt" (or ".corrupt.1", ".2" … when taken), together
/// with its -journal/-wal/-shm files, and a fresh store is created; a directory in the file's place is
/// renamed the same way. When no file can be used at all, the store runs on an in-memory database
/// for the life of the process. Nothing the player owns is ever deleted. Each such event, each failed
/// write and each failed read is one console line; each write that changed a row of the file is an
/// events line `setting KEY VALUE`, in the frame it lands. A save the file refuses for good (a
/// read-only file, a full disk) is dropped, and the copy goes back to what the file holds.
class Settings {
 public:
  Settings(std::filesystem::path dataDir, eng::EventLog& log, SettingsOptions options = {});
  /// Saves what is still queued (see above).
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  /// The stored value of `key` (any case): a number for a row of type "N", a text for any other
  /// row, nothing when there is no row (or the file has not been read yet).
  Value loadVar(std::string_view key);
  /// Stores `v` under `key`. Only numbers and texts are written; for nothing (std::monostate),
  /// true or false the database keeps what it held.
  void saveVar(std::string_view key, Value v);
  /// Stores what `change` makes of the stored value of `key` (given nothing when there is none);
  /// nothing is written when it makes the same value. Where the file could not be read yet, the
  /// result stands in the copy meanwhile and the change is made again on the file's value once it
  /// is read, so that a count or a best time builds on what was stored before.
  void update(std::string_view key, const std::function<Value(const Value& stored)>& change);

  /// loadVar as a number, or `fallback` when there is no number stored.
  double loadNumber(std::string_view key, double fallback);
  /// loadVar as a text, or `fallback` when there is no text stored.
  std::string loadText(std::string_view key, std::string fallback);

  /// Tries once, without waiting, what is queued: the first read of a file that was held at the
  /// open, then the saves in order. The frame loop calls it once a frame.
  void poll();
  /// False until the file's rows are in the copy (or the file turned out unreadable).
  bool loaded() const { return loaded_; }
  /// Runs `fn` once the copy holds the file's rows: at once when it does already.
  void whenLoaded(std::function<void()> fn);
  /// Saves that have not reached the file yet.
  size_t unsaved() const { return queue_.size() + pending_.size(); }
  /// How often the store has waited for another process's lock (only a quit ever does).
  int lockWaits() const { return lockWaits_; }

  /// "<dataDir>/settings.db", whether or not it could be used.
  const std::filesystem::path& databasePath() const { return path_; }
  /// What SQLite's integrity check says of the open database: "ok" when it is sound.
  std::string integrityCheck() const;
  /// False when the store runs on an in-memory database (nothing will outlive the process).
  bool persistent() const { return persistent_; }

 private:
  struct Write {
    std::string name;
    Value value;
    Value before;  ///< the copy's value before this save
  };
  struct Change {
    std::string key;
    std::function<Value(const Value&)> change;
  };
  enum class Outcome { Done, Held, Failed };

  void open();
  bool openFile();
  void openInMemory(const std::string& why);
  bool moveAside(std::string& movedTo);
  void createTable(bool logFailure = true);
  /// Reads every row into `rows`; Held when another process holds the file.
  Outcome readAll(std::map<std::string, Value, std::less<>>& rows, std::string& error);
  Outcome write(const std::string& name, const Value& v, std::string& error);
  /// The first read once the file is free; then every queued change is made on its rows.
  bool tryLoad();
  /// Writes queued saves in order until the file holds one back; true when none is left.
  bool tryWrites();
  void noteHeld(bool held);
  void flushAtQuit();
  void closeDb();

  std::filesystem::path dataDir_;
  std::filesystem::path path_;
  eng::EventLog& log_;
  SettingsOptions options_;
  sqlite3* db_ = nullptr;
  bool persistent_ = false;
  bool tableReady_ = false;
  bool loaded_ = false;
  bool held_ = false;  ///< another process held the file at the last try
  int lockWaits_ = 0;
  /// The table as the game sees it, by stored (upper-cased) name.
  std::map<std::string, Value, std::less<>> rows_;
  /// Names the game has saved since the open; they win over the file's first read.
  std::set<std::string, std::less<>> saved_;
  std::deque<Write> queue_;
  /// Changes made before the file could be read, made again on its rows.
  std::vector<Change> pending_;
  std::vector<std::function<void()>> whenLoaded_;
};

}  // namespace nog
