#pragma once
#include <array>

namespace nog::content {

// The hidden-word pool: the web question hides word number trickOrTreat under its webs, and the
// later question that asks for it offers all six under the same numbers (index 0 is word 1).
inline constexpr std::array<const char*, 6> HIDDEN_WORDS{"Bat", "Boo", "Fang", "Moon", "Owl", "Toad"};

}  // namespace nog::content
