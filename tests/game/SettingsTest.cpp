/*
 * Checks how the settings store keeps named numbers and texts in its SQLite file, and what it
 * reports as it does so. The tests open a store in a temporary folder through the fixture, save
 * and load through it, and compare up to three views: the value loaded back, the rows read by
 * rowsOf over a connection of its own, and the events and lines in the log. The log lives as long
 * as the fixture, so events from a store closed earlier in a test are still in it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/fake/VirtualClock.h"
#include "game/store/SettingKeys.h"
#include "game/store/Settings.h"

namespace fs = std::filesystem;

namespace nog {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of Value.
// The prefix keeps the text 7 and the number 7 apart in a failure message.
void PrintTo(const Value& v, std::ostream* os) {
  *os << (v.isText() ? "text " : "") << formatValue(v);
}
}  // namespace nog

namespace {

using nog::Value;

struct TempDir {
  fs::path path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "nog-settings-XXXXXX").string();
    // mkdtemp replaces the X's inside tmpl and returns a pointer into it; the path copies the name
    // before tmpl is gone.
    path = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code form reports a failure without throwing, which matters in a destructor.
    fs::remove_all(path, ec);
  }
};

// The rows exactly as the sqlite3 tool would show them, read through a separate connection.
std::vector<std::string> rowsOf(const fs::path& db) {
  sqlite3* c = nullptr;
  std::vector<std::string> rows;
  sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  // quote() makes an SQL NULL and an empty text look different: NULL against ''.
  sqlite3_prepare_v2(
      c, "SELECT name, type, quote(value_string), quote(value_number) FROM tb_settings ORDER BY name", -1, &s,
      nullptr);
  // `s` stays null if the statement could not be prepared, for example without the table, and the
  // result is then empty.
  while (s && sqlite3_step(s) == SQLITE_ROW) {
    std::string row;
    for (int i = 0; i < 4; ++i) {
      auto t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
      row += (i ? "|" : "") + std::string(t ? t : "");
    }
    rows.push_back(row);
  }
  sqlite3_finalize(s);
  sqlite3_close(c);
  return rows;
}

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() { log.setQuiet(true); }
  TempDir dir;
  eng::VirtualClock clock;
  // Built from `clock`, so it must be declared after it.
  eng::EventLog log{clock};
};

TEST_F(SettingsTest, CreatesDataDirectoryAndReturnsNothingForUnsavedKeys) {
  fs::path nested = dir.path / "a" / "noggintrap";
  nog::Settings settings(nested, log);
  EXPECT_TRUE(settings.persistent());
  EXPECT_TRUE(fs::is_regular_file(nested / "settings.db"));
  EXPECT_EQ(settings.loadVar(nog::keys::BestTime), Value{});
  EXPECT_EQ(settings.loadNumber(nog::keys::AppLaunchCount, 0), 0);
  EXPECT_EQ(settings.loadText(nog::keys::SavedFennwickPromo, ""), "");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(log.events().empty());
}

TEST_F(SettingsTest, KeysInAnyCaseAddressOneUpperCasedRow) {
  nog::Settings settings(dir.path, log);
  settings.saveVar(nog::keys::BestTime, 108);
  EXPECT_EQ(settings.loadVar("BESTTIME"), Value(108.0));
  EXPECT_EQ(settings.loadVar("besttime"), Value(108.0));
  settings.saveVar("bestTIME", 99.5);
  EXPECT_EQ(rowsOf(settings.databasePath()), std::vector<std::string>{"BESTTIME|N|NULL|99.5"});
  EXPECT_EQ(log.eventsOf("setting"), (std::vector<std::string>{"BESTTIME 108", "BESTTIME 99.5"}));
}

TEST_F(SettingsTest, SwitchingKindRewritesTypeAndOneColumnOnly) {
  nog::Settings settings(dir.path, log);
  settings.saveVar("Mixed", "first");
  settings.saveVar("Mixed", 7);
  EXPECT_EQ(settings.loadVar("Mixed"), Value(7.0));
  // Saving the number leaves 'first' in the other column; the type letter alone decides which one
  // is read.
  EXPECT_EQ(rowsOf(settings.databasePath()), std::vector<std::string>{"MIXED|N|'first'|7"});
  settings.saveVar("Mixed", "second");
  EXPECT_EQ(settings.loadVar("Mixed"), Value("second"));
  EXPECT_EQ(rowsOf(settings.databasePath()), std::vector<std::string>{"MIXED|C|'second'|7"});
  EXPECT_EQ(log.eventsOf("setting"), (std::vector<std::string>{"MIXED first", "MIXED 7", "MIXED second"}));
}

TEST_F(SettingsTest, TrueIsNeverStored) {
  nog::Settings settings(dir.path, log);
  settings.saveVar(nog::keys::RankF, 1);
  // Neither boolean changes a value or leaves an event, so the 1 stays and NeverStored still loads
  // as nothing.
  settings.saveVar(nog::keys::RankF, true);
  EXPECT_EQ(settings.loadVar(nog::keys::RankF), Value(1.0));
  settings.saveVar("NeverStored", false);
  EXPECT_EQ(settings.loadVar("NeverStored"), Value{});
  EXPECT_EQ(log.eventsOf("setting"), std::vector<std::string>{"RANKF 1"});
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsTest, KeysAreStoredUpperCasedAndSavingNothingWritesNothing) {
  nog::Settings settings(dir.path, log);
  settings.saveVar("score", 41);
  settings.saveVar("Score", Value{});
  EXPECT_EQ(settings.loadVar("SCORE"), Value(41.0));
  EXPECT_EQ(rowsOf(settings.databasePath()), std::vector<std::string>{"SCORE|N|NULL|41"});
  EXPECT_EQ(log.eventsOf("setting"), std::vector<std::string>{"SCORE 41"});
}

TEST_F(SettingsTest, TextsComeBackUnchanged) {
  nog::Settings settings(dir.path, log);
  const std::vector<std::string> texts = {
      "Jack's lantern", "'); DROP TABLE tb_settings; --", "say \"boo\"", "", std::string("nul\0inside", 10),
      "Fantôme 👻"};
  // One key is used for each text, so six saves leave one row. The empty text must load as itself
  // and not as the fallback, which would mean that no text was found.
  for (const auto& t : texts) {
    settings.saveVar(nog::keys::SavedFennwickPromo, t);
    EXPECT_EQ(settings.loadText(nog::keys::SavedFennwickPromo, "fallback"), t);
  }
  EXPECT_EQ(rowsOf(settings.databasePath()).size(), 1u);
  EXPECT_EQ(log.eventsOf("setting").front(), "SAVEDFENNWICKPROMO Jack's lantern");
}

TEST_F(SettingsTest, NumbersInEventsLines) {
  nog::Settings settings(dir.path, log);
  struct Case {
    Value value;
    const char* printed;
  } cases[] = {{2, "2"},
               {-3.0, "-3"},
               {0.1, "0.1"},
               {1e20, "1e+20"},
               {123456789012.0, "123456789012"},
               {-0.0, "0"},
               {1.0 / 3, "0.3333333333333333"}};
  for (const auto& c : cases) {
    log.clear();
    settings.saveVar("N", c.value);
    EXPECT_EQ(log.eventsOf("setting"), std::vector<std::string>{std::string("N ") + c.printed});
    EXPECT_EQ(settings.loadVar("N"), c.value);
  }
}

TEST_F(SettingsTest, ReopeningKeepsRowsAndReadsByTypeAlone) {
  {
    nog::Settings settings(dir.path, log);
    settings.saveVar(nog::keys::AppLaunchCount, 1);
    settings.saveVar(nog::keys::PlayerRank, 1);
  }
  {
    // A row written by hand: a type other than "N" means text, whatever the columns hold.
    sqlite3* c = nullptr;
    sqlite3_open((dir.path / "settings.db").c_str(), &c);
    sqlite3_exec(c, "INSERT INTO tb_settings VALUES ('ODD', 'X', 'odd', 5)", nullptr, nullptr, nullptr);
    sqlite3_close(c);
  }
  nog::Settings settings(dir.path, log);
  // Reads the 1 left by the closed store and writes 2; the hand-written row keeps both its
  // columns.
  settings.saveVar(nog::keys::AppLaunchCount, settings.loadNumber(nog::keys::AppLaunchCount, 0) + 1);
  EXPECT_EQ(rowsOf(settings.databasePath()),
            (std::vector<std::string>{"APPLAUNCHCOUNT|N|NULL|2", "ODD|X|'odd'|5", "PLAYERRANK|N|NULL|1"}));
  EXPECT_EQ(settings.loadVar("odd"), Value("odd"));
  // The 5 in the number column is ignored because type X makes the row a text, so the fallback
  // comes back.
  EXPECT_EQ(settings.loadNumber("odd", -1), -1);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
