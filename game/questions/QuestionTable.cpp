#include <array>

#include "game/Game.h"
#include "game/questions/Questions.h"
#include "game/run/questionmanager.h"

namespace nog {

namespace {

// clang-format off
constexpr auto kQuestions = std::to_array<QuestionEntry>({
    {1, Question1::create},
    {2, Question2::create},
    {3, Question3::create},
    {4, Question4::create},
    {5, Question5::create},
});
// clang-format on

}  // namespace

std::span<const QuestionEntry> questionTable() {
  return kQuestions;
}

void registerQuestionScenes(Game& g) {
  for (const QuestionEntry& q : kQuestions)
    g.rt.scenes.add(QuestionManager::sceneName(q.number), [&g, create = q.create] { return create(g); });
}

}  // namespace nog
