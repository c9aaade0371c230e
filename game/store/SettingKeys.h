#pragma once
#include <array>
#include <string>

/// Every key the game keeps in the settings store. Keys are stored upper-cased; these are the
/// spellings the game's code uses. No key is ever deleted, and medal keys only ever hold 1.
namespace nog::keys {

/// number: launches so far, the current one included; missing means 0.
inline constexpr const char* AppLaunchCount = "AppLaunchCount";
/// text: identity of the last promotion shown (its link text, then its value text); missing means "".
inline constexpr const char* SavedFennwickPromo = "SavedFennwickPromo";
/// number: best finishing time in seconds over normal and mirror runs; 0 or missing: none yet.
inline constexpr const char* BestTime = "BestTime";
/// number: best finishing time of a mirror-mode run in seconds; 0 or missing: none yet.
inline constexpr const char* BestTimeMirror = "BestTimeMirror";
/// number, 1 when the medal was earned; missing: not earned.
inline constexpr const char* RankS = "RankS";
inline constexpr const char* RankA = "RankA";
inline constexpr const char* RankB = "RankB";
inline constexpr const char* RankC = "RankC";
inline constexpr const char* RankD = "RankD";
inline constexpr const char* RankZ = "RankZ";
inline constexpr const char* RankM = "RankM";  ///< a mirror-mode run finished
inline constexpr const char* RankF = "RankF";  ///< a run failed
/// number: the player's row 1..15 of the rank table; the first rank query stores 1 when missing.
inline constexpr const char* PlayerRank = "PlayerRank";
/// number: experience points; missing means 0.
inline constexpr const char* PlayerXP = "PlayerXP";
/// number: 1 when the player turned on "Reduce flashing"; anything else or missing means off.
inline constexpr const char* ReduceFlashing = "ReduceFlashing";

/// The whole catalogue, in the order above.
inline constexpr std::array<const char*, 15> all = {AppLaunchCount, SavedFennwickPromo,
                                                    BestTime,       BestTimeMirror,
                                                    RankS,          RankA,
                                                    RankB,          RankC,
                                                    RankD,          RankZ,
                                                    RankM,          RankF,
                                                    PlayerRank,     PlayerXP,
                                                    ReduceFlashing};

/// The medal key of a medal letter: 'S' gives "RankS".
inline std::string rankKey(char medal) {
  return std::string("Rank") + medal;
}

}  // namespace nog::keys
