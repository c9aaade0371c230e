#pragma once
#include <span>

#include "engine/display/Group.h"

namespace nog {

class Game;

// Each question scene's constructor lives in its own file, QuestionN.cpp, and is entered in the
// table of QuestionTable.cpp.
// clang-format off
struct Question1 { static eng::GroupPtr create(Game& g); };
struct Question2 { static eng::GroupPtr create(Game& g); };
struct Question3 { static eng::GroupPtr create(Game& g); };
struct Question4 { static eng::GroupPtr create(Game& g); };
struct Question5 { static eng::GroupPtr create(Game& g); };
struct Question6 { static eng::GroupPtr create(Game& g); };
struct Question7 { static eng::GroupPtr create(Game& g); };
struct Question8 { static eng::GroupPtr create(Game& g); };
struct Question9 { static eng::GroupPtr create(Game& g); };
struct Question10 { static eng::GroupPtr create(Game& g); };
struct Question11 { static eng::GroupPtr create(Game& g); };
struct Question12 { static eng::GroupPtr create(Game& g); };
struct Question13 { static eng::GroupPtr create(Game& g); };
struct Question14 { static eng::GroupPtr create(Game& g); };
struct Question15 { static eng::GroupPtr create(Game& g); };
struct Question16 { static eng::GroupPtr create(Game& g); };
struct Question17 { static eng::GroupPtr create(Game& g); };
struct Question18 { static eng::GroupPtr create(Game& g); };
struct Question19 { static eng::GroupPtr create(Game& g); };
struct Question20 { static eng::GroupPtr create(Game& g); };
struct Question21 { static eng::GroupPtr create(Game& g); };
struct Question22 { static eng::GroupPtr create(Game& g); };
struct Question23 { static eng::GroupPtr create(Game& g); };
struct Question24 { static eng::GroupPtr create(Game& g); };
struct Question25 { static eng::GroupPtr create(Game& g); };
struct Question26 { static eng::GroupPtr create(Game& g); };
struct Question27 { static eng::GroupPtr create(Game& g); };
struct Question28 { static eng::GroupPtr create(Game& g); };
struct Question29 { static eng::GroupPtr create(Game& g); };
struct Question30 { static eng::GroupPtr create(Game& g); };
// clang-format on

/// One built question: its number (its scene is "Question<number>") and its constructor.
struct QuestionEntry {
  int number;
  eng::GroupPtr (*create)(Game& g);
};

/// Every built question, in order from 1.
std::span<const QuestionEntry> questionTable();

/// Registers every built question's scene under its name.
void registerQuestionScenes(Game& g);

}  // namespace nog
