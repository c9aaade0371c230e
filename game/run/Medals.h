#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "game/store/SettingKeys.h"

namespace nog::medalmanager {

/// One medal: its letter, its settings key and its time limit in whole seconds (0 for the two
/// medals that are not earned by time, F and M).
struct Medal {
  char letter;
  const char* key;
  int seconds;
};

/// Every medal, time medals first from best to worst.
inline constexpr std::array<Medal, 8> medals = {{{'S', keys::RankS, 108},
                                                 {'A', keys::RankA, 130},
                                                 {'B', keys::RankB, 150},
                                                 {'C', keys::RankC, 170},
                                                 {'D', keys::RankD, 3599},
                                                 {'Z', keys::RankZ, 3600},
                                                 {'F', keys::RankF, 0},
                                                 {'M', keys::RankM, 0}}};

/// The seconds of a medal key (any letter case); nothing for a key that names no medal.
std::optional<int> getMedalTime(std::string_view key);

/// The time medal of a normal run of `seconds`: the first of S, A, B, C, D whose limit it does not
/// exceed (limits inclusive), otherwise Z.
char timeMedal(int seconds);

}  // namespace nog::medalmanager
