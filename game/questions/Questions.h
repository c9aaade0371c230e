#pragma once
#include <span>

#include "engine/display/Group.h"
#include "game/run/QuestionSequence.h"

namespace nog {

class Game;
struct CounterSettings;

// Each question lives in its own file, QuestionN.cpp: its scene's constructor, and its entry of
// the answer sheet (plain sentences telling the right action of the scene as it is built). It is
// entered in the table of QuestionTable.cpp.
// clang-format off
struct Question1 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question2 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question3 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question4 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question5 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question6 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question7 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question8 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question9 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question10 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question11 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question12 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question13 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question14 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question15 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question16 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question17 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question18 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question19 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question20 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question21 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question22 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question23 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question24 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question25 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question26 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question27 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question28 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question29 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
struct Question30 { static eng::GroupPtr create(Game& g); static const char* explanation(); };
// clang-format on

/// The counter entries of the two questions that ask for a number.
extern const CounterSettings kCounterQuestion10;
extern const CounterSettings kCounterQuestion25;

/// Every built question, in order from 1.
std::span<const QuestionEntry> questionTable();

/// Registers every built question's scene under its name.
void registerQuestionScenes(Game& g);

}  // namespace nog
