// A settings file that another process holds (as `sqlite3` does inside BEGIN EXCLUSIVE): the game
// reads from its copy, never waits for the lock in a frame, and saves what waited once it is free.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "TestGame.h"
#include "engine/display/Image.h"
#include "game/run/Ranks.h"
#include "game/run/Run.h"
#include "game/shell/Hud.h"
#include "game/store/SettingKeys.h"
#include "game/store/Settings.h"

namespace fs = std::filesystem;
using nog::Value;
using nog::test::TestGame;
using nog::test::TestGameOptions;
namespace keys = nog::keys;

namespace {

/// Another process's connection inside BEGIN EXCLUSIVE. It can read the file while it holds it.
class Holder {
 public:
  explicit Holder(const fs::path& db) {
    sqlite3_open(db.c_str(), &c_);
    // BEGIN EXCLUSIVE takes the lock at once, without a first read or write, so the file is held
    // from the end of this constructor. The check fails the test if anybody else still has the
    // lock.
    EXPECT_EQ(sqlite3_exec(c_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~Holder() { release(); }
  // Setting c_ to null makes a second call do nothing, so a test may release early and leave the
  // destructor to run later. The COMMIT changes no rows, because a Holder does nothing but read.
  void release() {
    if (!c_) return;
    sqlite3_exec(c_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(c_);
    c_ = nullptr;
  }
  /// value_number of the row `name` in the file, if there is one.
  std::optional<double> number(const char* name) const {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(c_, "SELECT value_number FROM tb_settings WHERE name = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, name, -1, SQLITE_STATIC);
    std::optional<double> v;
    if (sqlite3_step(s) == SQLITE_ROW) v = sqlite3_column_double(s, 0);
    sqlite3_finalize(s);
    return v;
  }

 private:
  sqlite3* c_ = nullptr;
};

// The temporary Holder needs the exclusive lock for itself, so this works only once other holders
// have released. The lock goes again when the return statement ends.
std::optional<double> fileNumber(const fs::path& db, const char* name) {
  return Holder(db).number(name);
}

// An earned medal shows its image with a fill of grey(1). A missing image fails the test and
// counts as not earned.
bool medalShownEarned(TestGame& t, char medal) {
  auto image = t.findImage(std::string("Certificate") + medal + ".png");
  EXPECT_TRUE(image) << medal;
  return image && image->fill().color == eng::Color::grey(1);
}

/// A run begun at Question 1 that ends after `seconds` on the report card.
void finishRun(TestGame& t, int seconds) {
  t.addStandInScene("Question1");
  t.beginRun();
  nog::Game& g = t.g();
  // The clock stops before the reset, so no frame can add to the time. resetData brings it to 0
  // and updateTime then adds, which makes the final time exactly `seconds`.
  g.run->stopMainTimer();
  g.hud->hideHUD();
  g.run->resetData();
  g.run->updateTime(seconds);
  ASSERT_TRUE(g.gotoScene("gamecomplete"));
  t.settleScene();
}

}  // namespace

TEST(HeldStore, TheGameReadsItsCopyNeverWaitsAndSavesOnceTheFileIsFree) {
  TestGame t;
  nog::Settings& s = *t.g().settings;
  s.saveVar(keys::RankA, 1);
  s.saveVar(keys::BestTime, 125);
  const fs::path db = s.databasePath();
  {
    Holder other(db);
    t.settleScene();
    t.g().gotoScene("medals");
    t.settleScene();
    EXPECT_TRUE(medalShownEarned(t, 'A'));
    EXPECT_FALSE(medalShownEarned(t, 'S'));

    finishRun(t, 100);
    EXPECT_TRUE(t.findText("Redonkulous!"));
    // 100 beats the stored 125, and the load answers from the copy although the file still says
    // 125.
    EXPECT_EQ(s.loadNumber(keys::BestTime, 0), 100);
    EXPECT_EQ(s.loadNumber(keys::RankS, 0), 1);
    t.advance(2000);
    // Two rows wait, BESTTIME and RANKS; two seconds of frames have neither written them nor
    // waited for the lock.
    EXPECT_EQ(s.unsaved(), 2u);
    EXPECT_EQ(s.lockWaits(), 0);
    EXPECT_EQ(other.number("BESTTIME"), 125);
    EXPECT_EQ(other.number("RANKS"), std::nullopt);
    // A setting event appears when a row reaches the file: start-up wrote the first two and the
    // saves above the next two, while the waiting pair is absent.
    EXPECT_EQ(t.events("setting"),
              (std::vector<std::string>{"PLAYERRANK 1", "APPLAUNCHCOUNT 1", "RANKA 1", "BESTTIME 125"}));
  }
  t.frame();
  EXPECT_EQ(s.unsaved(), 0u);
  EXPECT_EQ(s.lockWaits(), 0);
  EXPECT_EQ(fileNumber(db, "BESTTIME"), 100);
  EXPECT_EQ(fileNumber(db, "RANKS"), 1);
  EXPECT_EQ(t.events("setting").back(), "RANKS 1");
  EXPECT_TRUE(t.log.logged("is held by another process"));
  EXPECT_TRUE(t.log.logged("is free again"));
}

TEST(HeldStore, AFileHeldAtLaunchIsReadOnceFreeAndCountsAndBestTimesBuildOnIt) {
  TestGame first;
  first.g().settings->saveVar(keys::BestTime, 90);
  first.g().settings->saveVar(keys::ReduceFlashing, 1);
  first.g().settings->saveVar(keys::RankF, 1);
  const fs::path db = first.g().settings->databasePath();

  Holder other(db);
  TestGame second(TestGameOptions{.dataDir = first.dir.path / "data"});
  nog::Settings& s = *second.g().settings;
  // The file could not be read at the open, so the game runs on defaults and reduceFlashing()
  // answers false despite the stored 1.
  EXPECT_FALSE(s.loaded());
  EXPECT_FALSE(second.g().reduceFlashing());
  second.settleScene();
  second.g().gotoScene("medals");
  second.settleScene();
  EXPECT_EQ(second.rt.scenes.current(), "medals");
  // 95 is worse than the stored 90, but the game can't know that yet, so the comparison has to be
  // made again once the file is read.
  finishRun(second, 95);
  EXPECT_TRUE(second.findText("Redonkulous!"));
  EXPECT_EQ(s.lockWaits(), 0);

  other.release();
  second.frame();
  EXPECT_TRUE(s.loaded());
  EXPECT_TRUE(second.g().reduceFlashing()) << "the switch follows the stored state once it is read";
  // 1 from the first launch plus 1 from this one: the count waits as a change to apply, not as a
  // finished number 1.
  EXPECT_EQ(s.loadNumber(keys::AppLaunchCount, 0), 2);
  EXPECT_EQ(s.loadNumber(keys::BestTime, 0), 90) << "the better stored time stays";
  EXPECT_EQ(s.loadNumber(keys::RankF, 0), 1);
  EXPECT_EQ(s.unsaved(), 0u);
  EXPECT_EQ(fileNumber(db, "APPLAUNCHCOUNT"), 2);
  EXPECT_EQ(fileNumber(db, "BESTTIME"), 90);
  EXPECT_EQ(fileNumber(db, "RANKS"), 1);
}

TEST(HeldStore, AQuitWaitsABoundedTimeThenNamesWhatStaysUnsaved) {
  struct Case {
    const char* name;
    bool heldAtOpen;
    int freedAtWait;    // 0: never
    int waits;          // what the quit waited
    const char* named;  // part of the one line, or nullptr for none
    std::optional<double> bestTimeAfter;
  };
  const Case cases[] = {
      {"freed while the quit waits", false, 3, 3, nullptr, 5},
      {"still held", false, 0, 4,
       "is still held by another process at quit; not saved: BESTTIME = 5, RANKA = 1", std::nullopt},
      {"held since the open", true, 0, 4,
       "not saved: BESTTIME = 5, RANKA = 1, APPLAUNCHCOUNT (a change of its stored value)", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nog::test::TempDir dir;
    eng::VirtualClock clock;
    eng::EventLog log(clock);
    log.setQuiet(true);
    const fs::path db = dir.path / "settings.db";
    // Declared before the Settings so that it outlives it: the quit waits inside the destructor of
    // `s`, and the callback reaches for `other` there.
    std::optional<Holder> other;
    if (c.heldAtOpen) {
      nog::Settings(dir.path, log);  // makes the file and its table
      other.emplace(db);
    }
    int waits = 0;
    nog::SettingsOptions o{.waitForLock =
                               [&] {
                                 if (++waits == c.freedAtWait) other->release();
                               },
                           .quitWaits = 4};
    {
      nog::Settings s(dir.path, log, o);
      // In the first two cases the store has opened and read the file before the lock is taken.
      if (!other) other.emplace(db);
      s.saveVar(keys::BestTime, 5);
      s.saveVar(keys::RankA, 1);
      s.update(keys::AppLaunchCount, [](const Value& v) { return Value(v.isNumber() ? v.number() + 1 : 1); });
      s.poll();
      // Polling a held file returns at once; waiting is left to the quit.
      EXPECT_EQ(waits, 0);
    }
    // The quit gives up after quitWaits, here 4, or stops sooner: when the third call releases the
    // file, it has waited 3 times.
    EXPECT_EQ(waits, c.waits);
    if (c.named)
      EXPECT_TRUE(log.logged(c.named)) << testing::PrintToString(log.lines());
    else
      EXPECT_FALSE(log.logged("not saved"));
    other->release();
    EXPECT_EQ(fileNumber(db, "BESTTIME"), c.bestTimeAfter);
  }
}

TEST(HeldStore, ARankAndPointsHeldAtLaunchAreKeptAndBuiltOn) {
  TestGame first;
  first.g().settings->saveVar(keys::PlayerRank, 5);
  first.g().settings->saveVar(keys::PlayerXP, 2500);
  const fs::path db = first.g().settings->databasePath();

  Holder other(db);
  TestGame second(TestGameOptions{.dataDir = first.dir.path / "data"});
  nog::Ranks& ranks = *second.g().rankmanager;
  EXPECT_EQ(ranks.getCurrentRankNumber(), 1) << "nothing is known of the file yet";
  EXPECT_EQ(ranks.getCurrentXP(), 0);
  ranks.updateXP(200);
  const size_t waiting = second.g().settings->unsaved();
  for (int i = 0; i < 100; ++i) ranks.getCurrentRankName(), ranks.getCurrentXP();
  EXPECT_EQ(second.g().settings->unsaved(), waiting) << "reading the rank queues nothing more";

  other.release();
  second.frame();
  EXPECT_EQ(ranks.getCurrentXP(), 2700) << "the points earned meanwhile add to the stored ones";
  // The stored 5 wins over the 1 used while the file was held, so the start-up default has not
  // replaced it.
  EXPECT_EQ(ranks.getCurrentRankNumber(), 5);
  EXPECT_EQ(second.g().settings->unsaved(), 0u);
  EXPECT_EQ(fileNumber(db, "PLAYERXP"), 2700);
  EXPECT_EQ(fileNumber(db, "PLAYERRANK"), 5);
}
