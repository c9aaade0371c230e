#pragma once
#include <concepts>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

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
  /// How long a statement waits for another process's lock before it counts as failed.
  int busyTimeoutMs = 200;
};

/// The game's only persistent state: "<dataDir>/settings.db", table tb_settings, plus an in-memory
/// table of variables. One instance lives in the Game context; every call is on the main thread.
///
/// Nothing here throws or crashes on a bad file: a file that is not a database, or fails SQLite's
/// quick check, is renamed to "settings.db.corrupt" (or ".corrupt.1", ".2" … when taken), together
/// with its -journal/-wal/-shm files, and a fresh store is created; a directory in the file's place is
/// renamed the same way. When no file can be used at all, the store runs on an in-memory database
/// for the life of the process. Nothing the player owns is ever deleted. Each such event, each failed
/// write and each failed read is one console line; each write that changed a row is an events line
/// `setting KEY VALUE`.
class Settings {
 public:
  Settings(std::filesystem::path dataDir, eng::EventLog& log, SettingsOptions options = {});
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  /// The stored value of `key` (any case): a number for a row of type "N", a text for any other
  /// row, nothing when there is no row or the read failed.
  Value loadVar(std::string_view key);
  /// Stores the in-memory variable named `key` (exact spelling) under `key`.
  void saveVar(std::string_view key);
  /// Sets the in-memory variable `key` to `v`, then stores it. Nothing (std::monostate) counts as
  /// no value given, exactly like saveVar(key). Only numbers and texts are written; for true/false
  /// the database keeps what it held.
  void saveVar(std::string_view key, Value v);

  /// The in-memory variable `name` (case-sensitive); nothing when unset. Never touches the database.
  Value getVar(std::string_view name) const;
  void setVar(std::string_view name, Value v);

  /// loadVar as a number, or `fallback` when there is no number stored.
  double loadNumber(std::string_view key, double fallback);
  /// loadVar as a text, or `fallback` when there is no text stored.
  std::string loadText(std::string_view key, std::string fallback);

  /// "<dataDir>/settings.db", whether or not it could be used.
  const std::filesystem::path& databasePath() const { return path_; }
  /// What SQLite's integrity check says of the open database: "ok" when it is sound.
  std::string integrityCheck() const;
  /// False when the store runs on an in-memory database (nothing will outlive the process).
  bool persistent() const { return persistent_; }

 private:
  void open();
  bool openFile();
  void openInMemory(const std::string& why);
  bool moveAside(std::string& movedTo);
  void createTable(bool logFailure = true);
  /// Empty when the row was written, else why not.
  std::string write(const std::string& name, const Value& v);
  void closeDb();

  std::filesystem::path dataDir_;
  std::filesystem::path path_;
  eng::EventLog& log_;
  SettingsOptions options_;
  sqlite3* db_ = nullptr;
  bool persistent_ = false;
  bool tableReady_ = false;
  std::map<std::string, Value, std::less<>> vars_;
};

}  // namespace nog
