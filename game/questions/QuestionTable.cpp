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
    {26, Question26::create, Question26::explanation},
    {27, Question27::create, Question27::explanation},
    {28, Question28::create, Question28::explanation},
    {29, Question29::create, Question29::explanation},
    {30, Question30::create, Question30::explanation},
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
