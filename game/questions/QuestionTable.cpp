#include <array>

#include "game/Game.h"
#include "game/questions/Questions.h"
#include "game/run/questionmanager.h"

namespace nog {

namespace {

// clang-format off
constexpr auto kQuestions = std::to_array<QuestionEntry>({
    {1, Question1::create, Question1::explanation},
    {2, Question2::create, Question2::explanation},
    {3, Question3::create, Question3::explanation},
    {4, Question4::create, Question4::explanation},
    {5, Question5::create, Question5::explanation},
    {21, Question21::create, Question21::explanation},
    {22, Question22::create, Question22::explanation},
    {23, Question23::create, Question23::explanation},
    {24, Question24::create, Question24::explanation},
    {25, Question25::create, Question25::explanation},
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
