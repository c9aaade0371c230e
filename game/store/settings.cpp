/*
 * Keeps named values in one SQLite table, beside a map of variables that lives only in memory.
 * Opening settles on a database: the file if it can be used, a fresh one once a damaged file is
 * moved aside, or a database in memory. Saving puts a given value in the map and then writes the
 * row; loading reads the row and leaves the map alone. Variables are found by exact spelling, rows
 * by upper-cased key. Failed reads and writes are logged, and a failed read gives an empty value.
 */
#include "game/store/settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/core/EventLog.h"

namespace nog {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS tb_settings (name VARCHAR(50) PRIMARY KEY, type VARCHAR(1), value_string "
    "TEXT, value_number NUMBER)";
constexpr const char* kSelect =
    "SELECT name, type, value_string, value_number FROM tb_settings WHERE name = ?1";
constexpr const char* kCount = "SELECT COUNT(*) FROM tb_settings WHERE name = ?1";
// Each update sets one value column and leaves the other: a row that held 5 and then gets the text
// "abc" still has 5 in value_number, with type "C".
constexpr const char* kUpdateNumber = "UPDATE tb_settings SET type = ?2, value_number = ?3 WHERE name = ?1";
constexpr const char* kUpdateText = "UPDATE tb_settings SET type = ?2, value_string = ?3 WHERE name = ?1";
constexpr const char* kInsertNumber =
    "INSERT INTO tb_settings (name, type, value_number) VALUES (?1, ?2, ?3)";
constexpr const char* kInsertText = "INSERT INTO tb_settings (name, type, value_string) VALUES (?1, ?2, ?3)";

// Files SQLite may keep beside the database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

// Owns one prepared statement and finalizes it on leaving scope, on early returns too. Without a
// database it stays empty, so ok() must be checked before binding or stepping.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    rc_ = db ? sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) : SQLITE_MISUSE;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  int prepareCode() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }
  void bind(int i, std::string_view text) {
    sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void bind(int i, double n) { sqlite3_bind_double(stmt_, i, n); }
  int step() { return sqlite3_step(stmt_); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

// Turns NULL into an empty string, so callers that must tell the two apart check the column type
// first. The length comes from SQLite, which keeps a text with a NUL byte whole.
std::string columnText(sqlite3_stmt* s, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

std::string errorOf(sqlite3* db) {
  return db ? sqlite3_errmsg(db) : "no database";
}

bool isDamage(int rc) {
  // The low byte of an extended code is its primary code: 267, a special case of corruption, gives
  // 11, which is SQLITE_CORRUPT.
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

enum class Health { Sound, Damaged, Unknown };

// Runs SQLite's quick check. Only a definite verdict of damage counts: a lock or an I/O error says
// nothing about the file's contents, and moving a sound file aside would hide the player's progress.
Health checkHealth(sqlite3* db, std::string& detail) {
  Statement check(db, "PRAGMA quick_check");
  if (!check.ok()) {
    detail = errorOf(db);
    return isDamage(check.prepareCode()) ? Health::Damaged : Health::Unknown;
  }
  int rc = check.step();
  // A sound file answers with the single row "ok"; otherwise the first row describes a problem and
  // serves as the detail.
  if (rc == SQLITE_ROW) {
    detail = columnText(check.get(), 0);
    return detail == "ok" ? Health::Sound : Health::Damaged;
  }
  detail = errorOf(db);
  return isDamage(rc) ? Health::Damaged : Health::Unknown;
}

// A non-empty file without SQLite's header is judged before SQLite opens it: SQLite would treat
// a -journal beside it as its own and might discard it.
bool lacksSqliteHeader(const fs::path& p) {
  static constexpr char kHeader[16] = "SQLite format 3";  // with its terminating NUL
  char head[sizeof kHeader] = {};
  std::FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) return false;
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  // An empty file passes, since SQLite takes it as a new database; one of 1 to 15 bytes cannot
  // hold the header and counts as lacking it.
  return n > 0 && (n < sizeof head || std::memcmp(head, kHeader, sizeof head) != 0);
}

// Looks at the link itself, so a link to nowhere counts as present: rename() would replace it.
bool present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

// 3.9 gives 3, -3.9 gives -3 and 1e12 gives 2147483647. NaN is caught first because clamping would
// let it through and converting it to int is undefined.
int wholeNumber(double n) {
  if (std::isnan(n)) return 0;
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::trunc(n), lo, hi));
}

std::string storedKey(std::string_view key) {
  std::string out(key);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string formatValue(const Value& v) {
  if (v.isText()) return v.text();
  if (v.isBool()) return std::get<bool>(v) ? "true" : "false";
  if (v.isNothing()) return "nil";
  double n = v.number();
  if (n == 0) return "0";  // also -0
  char buf[64];
  std::to_chars_result r;
  // Below 1e17 a whole number has at most 17 digits, well within the buffer; 1e17 itself takes the
  // shortest form, "1e+17".
  if (std::isfinite(n) && n == std::trunc(n) && std::fabs(n) < 1e17)
    r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed, 0);
  else
    r = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, r.ptr);
}

Settings::Settings(fs::path dataDir, eng::EventLog& log, SettingsOptions options)
    : dataDir_(std::move(dataDir)), path_(dataDir_ / "settings.db"), log_(log), options_(options) {
  vars_.emplace("numPlayers", Value(2.0));
  open();
}

Settings::~Settings() {
  closeDb();
}

void Settings::closeDb() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void Settings::open() {
  std::error_code ec;
  fs::create_directories(dataDir_, ec);
  if (ec) {
    openInMemory("cannot create " + dataDir_.string() + ": " + ec.message());
    return;
  }

  std::string movedTo;
  // The second test follows links, so a link to a regular file is used as it is, while a directory
  // or a dangling link is moved aside.
  if (present(path_) && !fs::is_regular_file(path_, ec)) {
    if (!moveAside(movedTo)) {
      openInMemory(path_.string() + " is not a file and cannot be moved aside");
      return;
    }
    log_.log("settings: " + path_.string() + " was not a file; moved it to " + movedTo +
             " and started a fresh store");
  }

  std::string detail;
  Health health = Health::Unknown;
  if (lacksSqliteHeader(path_)) {
    detail = "file is not a database";
    health = Health::Damaged;
  } else {
    if (!openFile()) {
      openInMemory("cannot open " + path_.string() + ": " + errorOf(db_));
      return;
    }
    health = checkHealth(db_, detail);
  }
  if (health == Health::Damaged) {
    // The connection is closed before the rename, or it would go on using the file under its new
    // name.
    closeDb();
    if (!moveAside(movedTo)) {
      openInMemory(path_.string() + " is damaged (" + detail + ") and cannot be moved aside");
      return;
    }
    // The name is free now, so this creates an empty database; with readOnly set it cannot, and
    // the store falls back to memory.
    if (!openFile()) {
      openInMemory(path_.string() + " was damaged (" + detail + "), moved to " + movedTo +
                   ", and no fresh store can be created: " + errorOf(db_));
      return;
    }
    log_.log("settings: " + path_.string() + " was damaged (" + detail + "); moved it to " + movedTo +
             " and started a fresh store");
  } else if (health == Health::Unknown) {
    log_.log("settings: cannot check " + path_.string() + ": " + detail);
  }
  persistent_ = true;
  createTable();
}

bool Settings::openFile() {
  closeDb();
  int flags = options_.readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // SQLite reads the file lazily, so success here says little about its contents. After a failure
  // db_ is kept for errorOf() until closeDb() releases it.
  int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return false;
  sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
  return true;
}

void Settings::openInMemory(const std::string& why) {
  closeDb();
  persistent_ = false;
  log_.log("settings: " + why + "; settings will be kept only until the game quits");
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // Loads then find no rows and saves fail softly, each with its own line.
    closeDb();
    return;
  }
  createTable();
}

// Renames the database (file or whatever stands in its place) and its companion files to the first
// free "settings.db.corrupt[.N]". The existence check comes first because rename() replaces files.
bool Settings::moveAside(std::string& movedTo) {
  fs::path target;
  // Tries up to 1000 names, from ".corrupt" to ".corrupt.999". A name with an old companion file
  // counts as taken, so that file is not overwritten.
  for (int n = 0; n < 1000; ++n) {
    fs::path candidate = path_;
    candidate += n == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
    bool taken = present(candidate);
    for (const char* suffix : kCompanions) taken = taken || present(fs::path(candidate) += suffix);
    if (!taken) {
      target = candidate;
      break;
    }
  }
  if (target.empty()) return false;
  std::error_code ec;
  // The database goes first: if this fails, nothing has moved. A companion that fails later is
  // only logged, and the move still counts as done.
  fs::rename(path_, target, ec);
  if (ec) return false;
  for (const char* suffix : kCompanions) {
    fs::path from = fs::path(path_) += suffix;
    if (!present(from)) continue;
    fs::rename(from, fs::path(target) += suffix, ec);
    if (ec)
      log_.log("settings: cannot move " + from.string() + " beside " + target.string() + ": " + ec.message());
  }
  movedTo = target.string();
  return true;
}

void Settings::createTable(bool logFailure) {
  Statement create(db_, kCreateTable);
  int rc = create.ok() ? create.step() : create.prepareCode();
  // IF NOT EXISTS makes an existing table succeed as well, so loads and writes can repeat this
  // until it works.
  tableReady_ = rc == SQLITE_DONE;
  if (!tableReady_ && logFailure) log_.log("settings: cannot create table tb_settings: " + errorOf(db_));
}

Value Settings::loadVar(std::string_view key) {
  std::string name = storedKey(key);
  // A lock or a full disk at start-up may have kept the table from being made; the statement below
  // then reports its own failure.
  if (!tableReady_) createTable(false);
  Statement select(db_, kSelect);
  if (!select.ok()) {
    log_.log("settings: cannot read " + name + ": " + errorOf(db_));
    return {};
  }
  select.bind(1, name);
  int rc = select.step();
  if (rc == SQLITE_DONE) return {};
  if (rc != SQLITE_ROW) {
    log_.log("settings: cannot read " + name + ": " + errorOf(db_));
    return {};
  }
  sqlite3_stmt* s = select.get();
  // The type column alone decides which value column is meant; the other may hold a stale value.
  if (columnText(s, 1) == "N") {
    // SQLite would read NULL as 0, which would look like a stored number.
    if (sqlite3_column_type(s, 3) == SQLITE_NULL) return {};
    return Value(sqlite3_column_double(s, 3));
  }
  if (sqlite3_column_type(s, 2) == SQLITE_NULL) return {};
  return Value(columnText(s, 2));
}

void Settings::saveVar(std::string_view key) {
  saveVar(key, Value{});
}

// saveVar("BestTime", 93) sets the variable "BestTime", writes 93 to the row "BESTTIME" and logs
// the event "BESTTIME 93". With no value given and no such variable set, there is nothing to
// write.
void Settings::saveVar(std::string_view key, Value v) {
  if (v.isNothing())
    v = getVar(key);
  else
    setVar(key, v);
  if (!v.isNumber() && !v.isText()) return;
  std::string name = storedKey(key);
  if (std::string error = write(name, v); !error.empty()) {
    log_.log("settings: cannot save " + name + " = " + formatValue(v) + ": " + error);
    return;
  }
  log_.event("setting", name + " " + formatValue(v));
}

// Count, then update or insert: each is one statement in SQLite's own transaction, so a process
// killed in between leaves either the old row or the new one.
std::string Settings::write(const std::string& name, const Value& v) {
  if (!tableReady_) createTable(false);
  Statement count(db_, kCount);
  if (!count.ok()) return errorOf(db_);
  count.bind(1, name);
  if (count.step() != SQLITE_ROW) return errorOf(db_);
  bool present = sqlite3_column_int64(count.get(), 0) > 0;

  bool number = v.isNumber();
  const char* sql = present ? (number ? kUpdateNumber : kUpdateText) : (number ? kInsertNumber : kInsertText);
  Statement change(db_, sql);
  if (!change.ok()) return errorOf(db_);
  change.bind(1, name);
  change.bind(2, std::string_view(number ? "N" : "C"));
  if (number)
    change.bind(3, v.number());
  else
    change.bind(3, std::string_view(v.text()));
  if (change.step() != SQLITE_DONE) return errorOf(db_);
  // An update can match no row if another process deleted it after the count; that is reported as
  // a failure.
  return sqlite3_changes(db_) > 0 ? std::string() : "no row changed";
}

Value Settings::getVar(std::string_view name) const {
  auto it = vars_.find(name);
  return it == vars_.end() ? Value{} : it->second;
}

void Settings::setVar(std::string_view name, Value v) {
  auto it = vars_.find(name);
  if (it == vars_.end())
    vars_.emplace(std::string(name), std::move(v));
  else
    it->second = std::move(v);
}

// Nothing is converted: a stored text "5" gives the fallback, not 5.
double Settings::loadNumber(std::string_view key, double fallback) {
  Value v = loadVar(key);
  return v.isNumber() ? v.number() : fallback;
}

std::string Settings::loadText(std::string_view key, std::string fallback) {
  Value v = loadVar(key);
  return v.isText() ? v.text() : fallback;
}

// Joins the rows of the check with "; ", so several problems come back as one string; no rows at
// all give "no answer".
std::string Settings::integrityCheck() const {
  Statement st(db_, "PRAGMA integrity_check");
  if (!st.ok()) return "cannot check: " + errorOf(db_);
  std::string verdict;
  while (st.step() == SQLITE_ROW) verdict += (verdict.empty() ? "" : "; ") + columnText(st.get(), 0);
  return verdict.empty() ? "no answer" : verdict;
}

}  // namespace nog
