#include "game/run/Ranks.h"

#include <algorithm>

#include "engine/core/EventLog.h"
#include "game/store/SettingKeys.h"
#include "game/store/Settings.h"

namespace nog {

const std::array<RankRow, 15> Ranks::kRanks = {{
    {"Rank 1", 0, 0, std::nullopt},
    {"Rank 2", 100, 1000, "None"},
    {"Rank 3", 300, 3000, "None"},
    {"Rank 4", 700, 6000, "None"},
    {"Rank 5", 2400, 10000, "None"},
    {"Rank 6", 3400, 15000, "None"},
    {"Rank 7", 4600, 20000, "None"},
    {"Rank 8", 6100, 20000, "None"},
    {"Rank 9", 7800, 20000, "None"},
    {"Rank 10", 9800, 20000, "None"},
    {"Rank 11", 13000, 20000, "None"},
    {"Rank 12", 17500, 20000, "None"},
    {"Rank 13", 23000, 30000, "None"},
    {"Rank 14", 31000, 40000, "None"},
    {"Rank 15", 45000, 50000, "None"},
}};

const RankRow& Ranks::row(int rank) const {
  return kRanks[static_cast<size_t>(std::clamp(rank, 1, static_cast<int>(kRanks.size())) - 1)];
}

namespace {

/// A stored number, or `fallback` stored in its place where there is none. A file another process
/// holds is read later: the fallback then stands only where the file turns out to hold no number,
/// and what it held is kept.
Value storedOr(Settings& settings, const char* key, double fallback) {
  // Only where there is none: while the file is held each change waits to be made again, and
  // the rank is read many times a run.
  if (Value v = settings.loadVar(key); v.isNumber()) return v;
  settings.update(key,
                  [fallback](const Value& stored) { return stored.isNumber() ? stored : Value(fallback); });
  return settings.loadVar(key);
}

int rankFor(double xp) {
  int rank = 1;
  for (size_t i = 0; i < Ranks::kRanks.size(); ++i)
    if (Ranks::kRanks[i].xpNeeded <= xp) rank = static_cast<int>(i) + 1;
  return rank;
}

}  // namespace

int Ranks::getCurrentRankNumber() {
  Value v = storedOr(settings_, keys::PlayerRank, 1);
  if (!v.isNumber()) return 1;
  int rank = wholeNumber(v.number());
  const int top = static_cast<int>(kRanks.size());
  if (rank < 1 || rank > top) {
    // Taken as it is, such a rank would make a test of no questions, or of ones that do not exist.
    log_.log("settings: PlayerRank " + formatValue(v) +
             " is not a rank of the table; playing at the nearest one");
    rank = std::clamp(rank, 1, top);
  }
  return rank;
}

std::string Ranks::getCurrentRankName() {
  return row(getCurrentRankNumber()).name;
}
int Ranks::getCurrentRankXP() {
  return row(getCurrentRankNumber()).xpNeeded;
}
int Ranks::getCurrentRankReward() {
  return row(getCurrentRankNumber()).rewardForReaching;
}

std::optional<std::string> Ranks::getCurrentRankDescription() {
  auto d = row(getCurrentRankNumber()).description;
  return d ? std::optional<std::string>(*d) : std::nullopt;
}

std::optional<std::string> Ranks::getNextRankName() {
  int r = getCurrentRankNumber();
  if (r >= static_cast<int>(kRanks.size())) return std::nullopt;
  return row(r + 1).name;
}

std::optional<int> Ranks::getNextRankXP() {
  int r = getCurrentRankNumber();
  if (r >= static_cast<int>(kRanks.size())) return std::nullopt;
  return row(r + 1).xpNeeded;
}

double Ranks::getCurrentXP() {
  Value v = storedOr(settings_, keys::PlayerXP, 0);
  return v.isNumber() ? v.number() : 0;
}

void Ranks::updateXP(double amount) {
  // Both build on what the file holds, even when it is read only later.
  if (amount >= 1)
    settings_.update(keys::PlayerXP, [amount](const Value& stored) {
      return Value((stored.isNumber() ? stored.number() : 0) + amount);
    });
  Settings& settings = settings_;
  settings_.update(keys::PlayerRank, [&settings](const Value&) {
    return Value(rankFor(settings.loadNumber(keys::PlayerXP, 0)));
  });
}

}  // namespace nog
