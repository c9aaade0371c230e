#pragma once
#include <array>
#include <optional>
#include <string>

namespace eng {
class EventLog;
}

namespace nog {

class Settings;

/// One row of the rank table; the row number is the rank.
struct RankRow {
  const char* name;
  int xpNeeded;
  int rewardForReaching;
  std::optional<const char*> description;  ///< rank 1 has none
};

/// The player rank table and the stored rank and experience points.
class Ranks {
 public:
  static const std::array<RankRow, 15> kRanks;

  /// `settings` and `log` must outlive the manager.
  Ranks(Settings& settings, eng::EventLog& log) : settings_(settings), log_(log) {}

  /// The stored `PlayerRank`; stores 1 first when it is missing (from a file read later, only when
  /// the file holds none). A stored value outside the
  /// table (an edited or damaged file) is logged and read as the nearest row, 1 to 15; the
  /// stored value is left as it is.
  int getCurrentRankNumber();
  std::string getCurrentRankName();
  int getCurrentRankXP();
  int getCurrentRankReward();
  std::optional<std::string> getCurrentRankDescription();
  /// The row after the current rank; there is none at rank 15 (nothing asks there).
  std::optional<std::string> getNextRankName();
  std::optional<int> getNextRankXP();
  /// The stored `PlayerXP`; stores 0 first when it is missing.
  double getCurrentXP();
  /// Adds `amount` when it is at least 1, then stores the rank those points reach. Where the file
  /// is held by another process and read later, both build on the points it holds.
  void updateXP(double amount);

 private:
  const RankRow& row(int rank) const;
  Settings& settings_;
  eng::EventLog& log_;
};

}  // namespace nog
