/*
 * Keeps named numbers and texts in one SQLite table, with the map rows_ in memory answering the
 * reads. Opening judges the file, moves a damaged one aside or falls back to a database in memory,
 * then tries the first load. A save changes the map, joins queue_ and is written in order by
 * tryWrites; one that meets a lock stays at the front for the next poll. Until the first load
 * ends, changes made through update wait in pending_ and are replayed on the file's rows, so poll
 * and the quit call tryLoad before tryWrites. The destructor makes the last attempts, then closes
 * the database.
 */
#include "game/store/Settings.h"

#include "engine/core/NumberText.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/EventLog.h"

namespace nog {

namespace fs = std::filesystem;

namespace {

// The type column holds "N" for a number and "C" for a text, and each kind has its own value
// column. IF NOT EXISTS lets createTable run again on a table that is already there.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS tb_settings (name VARCHAR(50) PRIMARY KEY, type VARCHAR(1), value_string "
    "TEXT, value_number NUMBER)";
constexpr const char* kSelectAll = "SELECT name, type, value_string, value_number FROM tb_settings";
constexpr const char* kCount = "SELECT COUNT(*) FROM tb_settings WHERE name = ?1";
// Sets only the type and the number, so a text saved earlier under the same name stays in
// value_string. Readers must therefore go by the type.
constexpr const char* kUpdateNumber = "UPDATE tb_settings SET type = ?2, value_number = ?3 WHERE name = ?1";
constexpr const char* kUpdateText = "UPDATE tb_settings SET type = ?2, value_string = ?3 WHERE name = ?1";
constexpr const char* kInsertNumber =
    "INSERT INTO tb_settings (name, type, value_number) VALUES (?1, ?2, ?3)";
constexpr const char* kInsertText = "INSERT INTO tb_settings (name, type, value_string) VALUES (?1, ?2, ?3)";

// Files SQLite may keep beside the database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

// Owns one prepared statement for the length of a scope. A null database gives SQLITE_MISUSE
// instead of a call into SQLite, so callers need only test ok(), even after closeDb.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    rc_ = db ? sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) : SQLITE_MISUSE;
  }
  // Finalizing a null statement does nothing, so a failed prepare needs no special case.
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  int prepareCode() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }
  void bind(int i, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the view need not outlive the call.
    // Parameters count from 1, while result columns count from 0.
    sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void bind(int i, double n) { sqlite3_bind_double(stmt_, i, n); }
  int step() { return sqlite3_step(stmt_); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

std::string columnText(sqlite3_stmt* s, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  // The byte count is asked for after the text, because it then refers to the UTF-8 form just
  // produced. Using it keeps any NUL inside the text, and a NULL column becomes an empty string.
  return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

std::string errorOf(sqlite3* db) {
  return db ? sqlite3_errmsg(db) : "no database";
}

// Another connection holds a lock the statement needs. No statement waits for one: the store has
// no busy handler, so SQLite answers at once and the statement is tried again later.
bool isHeld(int rc) {
  // Extended result codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517,
  // and 517 & 0xff is 5, SQLITE_BUSY.
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool isDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Only Damaged makes open() move the file away; with Unknown the file stays in use and the reason
// is logged.
enum class Health { Sound, Damaged, Unknown };

// Runs SQLite's quick check. Only a definite verdict of damage counts: a lock or an I/O error says
// nothing about the file's contents, and moving a sound file aside would hide the player's progress.
Health checkHealth(sqlite3* db, std::string& detail) {
  Statement check(db, "PRAGMA quick_check");
  // Preparing can already fail on a bad file, so its code is judged in the same way as that of the
  // step below.
  if (!check.ok()) {
    detail = errorOf(db);
    return isDamage(check.prepareCode()) ? Health::Damaged : Health::Unknown;
  }
  int rc = check.step();
  // The check answers with a single row "ok" or with rows that describe problems. The first row is
  // enough for the verdict and serves as the detail in the log.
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
  // A missing or unreadable file is not called damaged here; openFile then creates it or reports
  // the error.
  if (!f) return false;
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  // An empty file passes, since SQLite takes it for a new database. A file of 1 to 15 bytes cannot
  // hold the 16-byte header and counts as lacking it.
  return n > 0 && (n < sizeof head || std::memcmp(head, kHeader, sizeof head) != 0);
}

// Looks at the name itself without following a symbolic link, so a link that points nowhere still
// counts as present and its name as taken.
bool present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

int wholeNumber(double n) {
  // NaN has to go first: clamp would let it through, and converting it to int is undefined.
  if (std::isnan(n)) return 0;
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // Clamping before the cast keeps it in range: 2.9 gives 2, -2.9 gives -2 and 1e12 gives
  // 2147483647.
  return static_cast<int>(std::clamp(std::trunc(n), lo, hi));
}

// Changes only a to z by hand, so the result does not depend on the locale: "BestTime" becomes
// "BESTTIME". A key already in stored form comes back unchanged, which lets saveVar pass one on to
// loadVar.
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
  // Fractions, non-finite values and whole numbers from 1e17 up fall through to shortestNumber.
  if (std::isfinite(n) && n == std::trunc(n) && std::fabs(n) < 1e17) return eng::wholeNumber(n);
  return eng::shortestNumber(n);
}

// path_ is built from the member dataDir_, not from the parameter, which has been moved from by
// then. This relies on dataDir_ being declared before path_.
Settings::Settings(fs::path dataDir, eng::EventLog& log, SettingsOptions options)
    : dataDir_(std::move(dataDir)), path_(dataDir_ / "settings.db"), log_(log), options_(options) {
  open();
}

Settings::~Settings() {
  // Must come before closeDb, because the remaining saves still need the connection.
  flushAtQuit();
  closeDb();
}

void Settings::closeDb() {
  if (db_) sqlite3_close_v2(db_);
  // Cleared so that a second close does nothing and later statements fail through Statement's null
  // check.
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
  // is_regular_file follows links while present does not: a link to a real file stays in use, but
  // a dangling link is moved aside like a directory.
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
      // The message is built before openInMemory closes the handle. SQLite normally leaves a
      // handle even after a failed open, and it carries the error text.
      openInMemory("cannot open " + path_.string() + ": " + errorOf(db_));
      return;
    }
    health = checkHealth(db_, detail);
  }
  if (health == Health::Damaged) {
    // The connection has to let go of the file before it and its companions are renamed.
    closeDb();
    if (!moveAside(movedTo)) {
      openInMemory(path_.string() + " is damaged (" + detail + ") and cannot be moved aside");
      return;
    }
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
  // Set before the first load, whose outcome does not matter here: a locked file is still the
  // lasting store, and poll() reads it later.
  persistent_ = true;
  createTable();
  tryLoad();
}

bool Settings::openFile() {
  closeDb();
  // Read-only mode does not create a missing file; the open then fails and open() turns to the
  // in-memory database.
  int flags = options_.readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return false;
  // No busy handler: a statement that meets another process's lock fails at once.
  sqlite3_busy_timeout(db_, 0);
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
  tryLoad();
}

// Renames the database (file or whatever stands in its place) and its companion files to the first
// free "settings.db.corrupt[.N]". The existence check comes first because rename() replaces files.
bool Settings::moveAside(std::string& movedTo) {
  fs::path target;
  // Tries ".corrupt", then ".corrupt.1" up to ".corrupt.999". When each of them is taken, target
  // stays empty and nothing is moved.
  for (int n = 0; n < 1000; ++n) {
    fs::path candidate = path_;
    candidate += n == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
    bool taken = present(candidate);
    // The companion names must be free as well, since the renames below would replace files that
    // bear them.
    for (const char* suffix : kCompanions) taken = taken || present(fs::path(candidate) += suffix);
    if (!taken) {
      target = candidate;
      break;
    }
  }
  if (target.empty()) return false;
  std::error_code ec;
  fs::rename(path_, target, ec);
  // The database goes first, so a failure here leaves it together with its companions under the
  // old names.
  if (ec) return false;
  for (const char* suffix : kCompanions) {
    fs::path from = fs::path(path_) += suffix;
    if (!present(from)) continue;
    // A companion that cannot be moved is logged, but the move still counts as done because the
    // database itself already has its new name.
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
  // While this is false, readAll and write call createTable again before their own statement, so a
  // lock met at the open is made good later.
  tableReady_ = rc == SQLITE_DONE;
  // A held file is said once, by the first statement that needs it.
  if (!tableReady_ && logFailure && !isHeld(rc))
    log_.log("settings: cannot create table tb_settings: " + errorOf(db_));
}

Value Settings::loadVar(std::string_view key) {
  auto it = rows_.find(storedKey(key));
  return it == rows_.end() ? Value{} : it->second;
}

void Settings::saveVar(std::string_view key, Value v) {
  // Leaves before the copy is touched, so the copy and the file both keep the old value.
  if (!v.isNumber() && !v.isText()) return;
  std::string name = storedKey(key);
  // Taken before the copy is overwritten; tryWrites uses it when the file refuses the save.
  Value before = loadVar(name);
  rows_[name] = v;
  if (!loaded_) {
    // Marks the name so that tryLoad does not put the file's older value over this one.
    saved_.insert(name);
    // This save supersedes any earlier change of the key that waits for the file's value.
    std::erase_if(pending_, [&](const Change& c) { return storedKey(c.key) == name; });
  }
  queue_.push_back({std::move(name), std::move(v), std::move(before)});
  // Works from the front of the queue, so earlier saves land before this one.
  tryWrites();
}

// Before the first load ends, `change` runs here and once more in tryLoad, so it must bear a
// second call and whatever it captures must live until then. Say it adds 1 and the file holds 7:
// the copy shows 1 for now, and the replay on the file's rows gives 8.
void Settings::update(std::string_view key, const std::function<Value(const Value&)>& change) {
  const Value stored = loadVar(key);
  Value v = change(stored);
  if (!loaded_) {
    pending_.push_back({std::string(key), change});
    if (v.isNumber() || v.isText()) rows_[storedKey(key)] = v;
    return;
  }
  // Equality covers kind and content: the number 1 and the text "1" differ and are written.
  if (v == stored) return;
  saveVar(key, std::move(v));
}

void Settings::poll() {
  // Leaves at once on a frame with nothing to do, without touching SQLite.
  if (loaded_ && queue_.empty()) return;
  if (tryLoad()) tryWrites();
}

void Settings::whenLoaded(std::function<void()> fn) {
  if (loaded_)
    fn();
  else
    whenLoaded_.push_back(std::move(fn));
}

void Settings::noteHeld(bool held) {
  // Logs only when the state changes, so a file held over hundreds of frames gives one line, and
  // one more when it is free.
  if (held == held_) return;
  held_ = held;
  if (held)
    log_.log("settings: " + path_.string() +
             " is held by another process; the game goes on and saves once it is free");
  else
    log_.log("settings: " + path_.string() + " is free again");
}

Settings::Outcome Settings::readAll(std::map<std::string, Value, std::less<>>& rows, std::string& error) {
  if (!tableReady_) createTable();
  Statement select(db_, kSelectAll);
  // A failed prepare puts its code in rc, which skips the loop and reaches the same outcome test
  // as a failed step.
  int rc = select.ok() ? select.step() : select.prepareCode();
  for (; rc == SQLITE_ROW; rc = select.step()) {
    sqlite3_stmt* s = select.get();
    Value v;
    // The type column alone decides which value column is meant; the other may hold a stale value.
    if (columnText(s, 1) == "N") {
      // A NULL in the column that the type names leaves `v` as nothing; the row is then skipped
      // and the key reads as missing.
      if (sqlite3_column_type(s, 3) != SQLITE_NULL) v = Value(sqlite3_column_double(s, 3));
    } else if (sqlite3_column_type(s, 2) != SQLITE_NULL) {
      v = Value(columnText(s, 2));
    }
    if (!v.isNothing()) rows[columnText(s, 0)] = std::move(v);
  }
  if (rc == SQLITE_DONE) return Outcome::Done;
  error = errorOf(db_);
  return isHeld(rc) ? Outcome::Held : Outcome::Failed;
}

bool Settings::tryLoad() {
  if (loaded_) return true;
  std::map<std::string, Value, std::less<>> rows;
  std::string error;
  Outcome o = readAll(rows, error);
  if (o == Outcome::Held) {
    noteHeld(true);
    // Rows read before the lock was met are dropped with the local map, and the next try starts
    // from the beginning.
    return false;
  }
  noteHeld(false);
  // A failed read still ends the loading: the copy takes whatever rows were read, and the file is
  // not read again.
  if (o == Outcome::Failed) log_.log("settings: cannot read " + path_.string() + ": " + error);
  // What the game saved since the open is newer than what the file held.
  for (const std::string& name : saved_)
    if (auto it = rows_.find(name); it != rows_.end()) rows[name] = it->second;
  rows_ = std::move(rows);
  saved_.clear();
  // Must be set before the replay, or update would put each change back into pending_ instead of
  // saving it.
  loaded_ = true;
  // The list is swapped out first, so nothing done during the replay can disturb the loop. Changes
  // run in the order they were made, each on the result of the one before.
  for (Change& c : std::exchange(pending_, {})) update(c.key, c.change);
  // Runs after the replay, so the callbacks see the changed values and not only the file's rows.
  for (auto& fn : std::exchange(whenLoaded_, {})) fn();
  return true;
}

bool Settings::tryWrites() {
  while (!queue_.empty()) {
    // Refers into the queue, so the entry has to stay there until the pop below.
    const Write& w = queue_.front();
    std::string error;
    Outcome o = write(w.name, w.value, error);
    if (o == Outcome::Held) {
      noteHeld(true);
      // The entry stays at the front, which keeps the order of saves for the next try.
      return false;
    }
    noteHeld(false);
    if (o == Outcome::Done) {
      log_.event("setting", w.name + " " + formatValue(w.value));
    } else {
      log_.log("settings: cannot save " + w.name + " = " + formatValue(w.value) + ": " + error);
      // The file keeps its value, and so does the copy, unless a later save of the key waits.
      const bool later =
          std::any_of(queue_.begin() + 1, queue_.end(), [&](const Write& q) { return q.name == w.name; });
      if (!later && w.before.isNothing())
        rows_.erase(w.name);
      else if (!later)
        rows_[w.name] = w.before;
    }
    // Written and refused saves both leave the queue, so one refused save does not block those
    // behind it.
    queue_.pop_front();
  }
  return true;
}

void Settings::flushAtQuit() {
  // Tries once at the start and once after each wait: with quitWaits at 100 that is 101 tries and,
  // with the default sleep of 10 ms, about a second of waiting.
  for (int waits = 0; !(tryLoad() && tryWrites()); ++waits) {
    if (waits >= options_.quitWaits) {
      std::string left;
      for (const Write& w : queue_)
        left += (left.empty() ? "" : ", ") + w.name + " = " + formatValue(w.value);
      // These hold a function and no final value, so only the key can be named.
      for (const Change& c : pending_)
        left += (left.empty() ? "" : ", ") + storedKey(c.key) + " (a change of its stored value)";
      log_.log("settings: " + path_.string() +
               " is still held by another process at quit; not saved: " + left);
      return;
    }
    ++lockWaits_;
    if (options_.waitForLock)
      options_.waitForLock();
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Count, then update or insert: each is one statement in SQLite's own transaction, so a process
// killed in between leaves either the old row or the new one.
Settings::Outcome Settings::write(const std::string& name, const Value& v, std::string& error) {
  auto failed = [&](int rc) {
    // Read at once, because the connection keeps only the error of its latest call.
    error = errorOf(db_);
    return isHeld(rc) ? Outcome::Held : Outcome::Failed;
  };
  // The result is not tested: without the table the count below fails and supplies the error, so
  // createTable is told not to log its own.
  if (!tableReady_) createTable(false);
  Statement count(db_, kCount);
  if (!count.ok()) return failed(count.prepareCode());
  count.bind(1, name);
  if (int rc = count.step(); rc != SQLITE_ROW) return failed(rc);
  bool present = sqlite3_column_int64(count.get(), 0) > 0;

  bool number = v.isNumber();
  // The four statements number their parameters alike (1 name, 2 type, 3 value), so the binds
  // below serve whichever is chosen. A number for a name already in the table takes kUpdateNumber.
  const char* sql = present ? (number ? kUpdateNumber : kUpdateText) : (number ? kInsertNumber : kInsertText);
  Statement change(db_, sql);
  if (!change.ok()) return failed(change.prepareCode());
  change.bind(1, name);
  change.bind(2, std::string_view(number ? "N" : "C"));
  if (number)
    change.bind(3, v.number());
  else
    change.bind(3, std::string_view(v.text()));
  if (int rc = change.step(); rc != SQLITE_DONE) return failed(rc);
  // An UPDATE that matches no row also ends in SQLITE_DONE, for example when another process
  // removed the row after the count. The number of changed rows tells the two apart.
  if (sqlite3_changes(db_) > 0) return Outcome::Done;
  error = "no row changed";
  return Outcome::Failed;
}

double Settings::loadNumber(std::string_view key, double fallback) {
  Value v = loadVar(key);
  // Nothing is converted: a text "12" under the key gives the fallback, not 12.
  return v.isNumber() ? v.number() : fallback;
}

std::string Settings::loadText(std::string_view key, std::string fallback) {
  Value v = loadVar(key);
  return v.isText() ? v.text() : fallback;
}

std::string Settings::integrityCheck() const {
  Statement st(db_, "PRAGMA integrity_check");
  if (!st.ok()) return "cannot check: " + errorOf(db_);
  // The check may answer with several rows, one for each problem, joined here with "; ". When no
  // row comes, as when a lock stops the first step, the answer is "no answer".
  std::string verdict;
  while (st.step() == SQLITE_ROW) verdict += (verdict.empty() ? "" : "; ") + columnText(st.get(), 0);
  return verdict.empty() ? "no answer" : verdict;
}

}  // namespace nog
