#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "game/run/QuestionSequence.h"

namespace nog {

class Game;

/// The answer sheet: every question's explanation in three blocks (questions 1-10, 11-20,
/// 21-30) on a page that scrolls vertically, and the back arrow to the scene goingToAnswersFrom
/// names.
struct AnswersScreen {
  /// Builds the scene's group, the HUD inserted last.
  static eng::GroupPtr create(Game& g);
  /// The words of the three blocks: each entry " Qn: " and its explanation, followed by an empty
  /// line, in question order.
  static std::vector<std::string> blocks(std::span<const QuestionEntry> questions);
};

}  // namespace nog
