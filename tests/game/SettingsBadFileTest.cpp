#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/fake/VirtualClock.h"
#include "game/store/SettingKeys.h"
#include "game/store/Settings.h"

namespace fs = std::filesystem;

namespace {

// mkdtemp replaces the X's in place and creates the directory, so it needs a writable buffer, not
// a constant string.
struct TempDir {
  fs::path path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "nog-badfile-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    // Owner rights are added back first, because a test may have taken write access from the
    // directory and its entries could then not be deleted. The error_code overloads keep the
    // destructor from throwing.
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
};

// The temporary stream is closed at the end of the statement, so the bytes are on file before the
// next step reads or opens it. Existing content is replaced.
void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void exec(sqlite3* c, const char* sql) {
  ASSERT_EQ(sqlite3_exec(c, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

// A real store of several pages holding BESTTIME 108, written the way the game writes it.
void makeRealDb(const fs::path& p) {
  // The 200 filler rows hold 100 characters each, over 20000 bytes in all, which is more than four
  // pages of 4096. The cases that cut or overwrite the file rely on there being content beyond the
  // second page.
  sqlite3* c = nullptr;
  ASSERT_EQ(sqlite3_open(p.c_str(), &c), SQLITE_OK);
  exec(c,
       "CREATE TABLE tb_settings (name VARCHAR(50) PRIMARY KEY, type VARCHAR(1), value_string TEXT, "
       "value_number NUMBER)");
  exec(c, "INSERT INTO tb_settings (name, type, value_number) VALUES ('BESTTIME', 'N', 108)");
  exec(c,
       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
       "INSERT INTO tb_settings (name, type, value_string) SELECT 'FILLER' || i, 'C', printf('%.100c', 'x') "
       "FROM n");
  sqlite3_close(c);
}

constexpr size_t kPage = 4096;  // SQLite's default page size, which makeRealDb keeps

struct Ctx {
  fs::path dir;
  fs::path db;
  nog::SettingsOptions options;
  sqlite3* locker = nullptr;  // another connection holding an exclusive lock
  fs::path kept;              // the player's file, when not the database path
  std::string before;         // its bytes as they were
};

// Chooses the checks on the old file: the same bytes where they were, the same bytes under the new
// name, an empty file put to use as the database, or a directory moved with its contents.
enum class Old { Untouched, MovedAside, UsedInPlace, NotAFile };

struct Case {
  const char* name;
  std::function<void(Ctx&)> setup;
  bool persistent;                  // the store keeps what is saved beyond the process
  bool savesWork;                   // a save reaches the database while the trouble lasts
  double bestTime;                  // what BestTime loads while the trouble lasts (0 = nothing)
  std::vector<std::string> logged;  // each console line, in order, as a part of it
  Old old;                          // what became of the file that was there
  const char* movedTo = "settings.db.corrupt";
  bool waits = false;  // the save waits in the store until the trouble ends
};

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"empty file",  // SQLite takes a zero-length file for an empty database: nothing to keep
       [](Ctx& c) { writeFile(c.db, ""); },
       true,
       true,
       0,
       {},
       Old::UsedInPlace},
      {"text file",
       [](Ctx& c) { writeFile(c.db, "best time: 108\nthis is not a database\n"); },
       true,
       true,
       0,
       {"was damaged (file is not a database); moved it to"},
       Old::MovedAside},
      {"truncated database",
       [](Ctx& c) {
         makeRealDb(c.db);
         fs::resize_file(c.db, 2 * kPage + 1000);
       },
       true,
       true,
       0,
       {"was damaged ("},
       Old::MovedAside},
      {"damaged page",
       [](Ctx& c) {
         makeRealDb(c.db);
         std::string bytes = readFile(c.db);
         for (size_t i = kPage; i < 2 * kPage; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 7));
         writeFile(c.db, bytes);
       },
       true,
       true,
       0,
       {"was damaged (*** in database main ***"},
       Old::MovedAside},
      {"damaged, names taken, journal beside it",
       [](Ctx& c) {
         writeFile(c.db, "not a database");
         writeFile(fs::path(c.db) += "-journal", "its journal");
         writeFile(c.dir / "settings.db.corrupt", "older");
         writeFile(c.dir / "settings.db.corrupt.1", "older still");
       },
       true,
       true,
       0,
       {"moved it to"},
       Old::MovedAside,
       "settings.db.corrupt.2"},
      {"directory in its place",
       [](Ctx& c) {
         fs::create_directory(c.db);
         writeFile(c.db / "keep.txt", "mine");
       },
       true,
       true,
       0,
       {"was not a file; moved it to"},
       Old::NotAFile},
      {"data directory is a file",
       [](Ctx& c) {
         writeFile(c.dir / "data", "a file, not a directory");
         c.dir /= "data";
         c.kept = c.dir;
         c.db = c.dir / "settings.db";
       },
       false,
       true,
       0,
       {"settings will be kept only until the game quits"},
       Old::Untouched},
      {"read-only file",
       [](Ctx& c) {
         makeRealDb(c.db);
         fs::permissions(c.db, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         // File modes do not bind root, so there the read-only connection SQLite falls back to for
         // such a file is asked for directly.
         c.options.readOnly = geteuid() == 0;
       },
       true,
       false,
       108,
       {"cannot save BESTTIME = 5: attempt to write a readonly database"},
       Old::Untouched},
      {"locked by another process",
       [](Ctx& c) {
         makeRealDb(c.db);
         ASSERT_EQ(sqlite3_open(c.db.c_str(), &c.locker), SQLITE_OK);
         exec(c.locker, "BEGIN EXCLUSIVE");
       },
       true,
       false,
       0,  // not read yet
       {"cannot check", "is held by another process; the game goes on and saves once it is free"},
       Old::Untouched,
       "settings.db.corrupt",
       true},
  };
  return table;
}

TEST(SettingsBadFile, StartsPlaysAndKeepsThePlayersFile) {
  for (const Case& k : cases()) {
    SCOPED_TRACE(k.name);
    TempDir tmp;
    Ctx ctx;
    ctx.dir = tmp.path;
    ctx.db = tmp.path / "settings.db";
    k.setup(ctx);
    if (ctx.kept.empty()) ctx.kept = ctx.db;
    if (fs::is_regular_file(ctx.kept)) ctx.before = readFile(ctx.kept);
    eng::VirtualClock clock;
    eng::EventLog log(clock);
    log.setQuiet(true);

    {
      nog::Settings settings(ctx.dir, log, ctx.options);
      EXPECT_EQ(settings.persistent(), k.persistent);
      EXPECT_EQ(settings.loadNumber(nog::keys::BestTime, 0), k.bestTime);
      settings.saveVar(nog::keys::BestTime, 5);
      EXPECT_EQ(log.eventsOf("setting"),
                k.savesWork ? std::vector<std::string>{"BESTTIME 5"} : std::vector<std::string>{});
      EXPECT_EQ(settings.loadNumber(nog::keys::BestTime, 0), k.savesWork || k.waits ? 5 : k.bestTime);
      EXPECT_EQ(settings.unsaved(), k.waits ? 1u : 0u);

      EXPECT_EQ(log.lines().size(), k.logged.size()) << ::testing::PrintToString(log.lines());
      for (size_t i = 0; i < std::min(k.logged.size(), log.lines().size()); ++i)
        EXPECT_NE(log.lines()[i].find(k.logged[i]), std::string::npos) << log.lines()[i];

      fs::path moved = ctx.dir / k.movedTo;
      switch (k.old) {
        case Old::Untouched:
          EXPECT_EQ(readFile(ctx.kept), ctx.before);
          EXPECT_FALSE(fs::exists(moved));
          break;
        case Old::UsedInPlace:
          EXPECT_TRUE(fs::is_regular_file(ctx.db));
          EXPECT_FALSE(fs::exists(moved));
          break;
        case Old::MovedAside:
          EXPECT_EQ(readFile(moved), ctx.before);
          if (k.movedTo == std::string("settings.db.corrupt.2")) {
            EXPECT_EQ(readFile(fs::path(moved) += "-journal"), "its journal");
            EXPECT_EQ(readFile(ctx.dir / "settings.db.corrupt"), "older");
            EXPECT_EQ(readFile(ctx.dir / "settings.db.corrupt.1"), "older still");
          }
          break;
        case Old::NotAFile:
          EXPECT_EQ(readFile(moved / "keep.txt"), "mine");
          break;
      }

      if (ctx.locker) {
        // Once the other process lets go, the next frame reads the file (the game's save wins over
        // the BESTTIME it holds) and writes what waited; the same store saves again.
        exec(ctx.locker, "COMMIT");
        sqlite3_close(ctx.locker);
        settings.poll();
        EXPECT_EQ(log.eventsOf("setting"), std::vector<std::string>{"BESTTIME 5"});
        EXPECT_EQ(settings.loadNumber(nog::keys::BestTime, 0), 5);
        EXPECT_EQ(settings.loadText("Filler1", "").size(), 100u);
        EXPECT_EQ(settings.unsaved(), 0u);
        EXPECT_TRUE(log.logged("is free again"));
        settings.saveVar(nog::keys::BestTime, 6);
        EXPECT_EQ(settings.loadNumber(nog::keys::BestTime, 0), 6);
      }
    }

    if (k.persistent) {
      // The fresh or kept store opens cleanly in a later launch, with what was saved.
      eng::EventLog again(clock);
      again.setQuiet(true);
      nog::Settings later(ctx.dir, again, ctx.options);
      double expected = ctx.locker ? 6 : k.savesWork ? 5 : k.bestTime;
      EXPECT_EQ(later.loadNumber(nog::keys::BestTime, 0), expected);
      EXPECT_TRUE(again.lines().empty()) << ::testing::PrintToString(again.lines());
    }
  }
}

// A read-only directory only exists for an unprivileged user; root writes through any mode.
TEST(SettingsBadFile, ReadOnlyDirectoryReadsButDoesNotSave) {
  if (geteuid() == 0) GTEST_SKIP() << "directory modes do not bind root";
  TempDir tmp;
  makeRealDb(tmp.path / "settings.db");
  // The file itself stays writable, but SQLite cannot create its journal in this directory, so
  // reading works and a write fails. Default options are used below, so the refusal comes from the
  // directory alone.
  fs::permissions(tmp.path, fs::perms::owner_read | fs::perms::owner_exec);
  eng::VirtualClock clock;
  eng::EventLog log(clock);
  log.setQuiet(true);
  nog::Settings settings(tmp.path, log);
  EXPECT_EQ(settings.loadNumber(nog::keys::BestTime, 0), 108);
  settings.saveVar(nog::keys::BestTime, 5);
  EXPECT_TRUE(log.eventsOf("setting").empty());
  EXPECT_TRUE(log.logged("cannot save BESTTIME = 5"));
  EXPECT_EQ(settings.loadNumber(nog::keys::BestTime, 0), 108);
}

}  // namespace
