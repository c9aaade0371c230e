#include <array>

#include "game/Game.h"
#include "game/questions/Questions.h"
#include "game/run/QuestionSequence.h"

namespace nog {

namespace {

// clang-format off
constexpr auto kQuestions = std::to_array<QuestionEntry>({
    {1, Question1::create, Question1::explanation},
    {2, Question2::create, Question2::explanation},
    {3, Question3::create, Question3::explanation},
    {4, Question4::create, Question4::explanation},
    {5, Question5::create, Question5::explanation},
    {6, Question6::create, Question6::explanation},
    {7, Question7::create, Question7::explanation},
    {8, Question8::create, Question8::explanation},
    {9, Question9::create, Question9::explanation},
    {10, Question10::create, Question10::explanation},
    {11, Question11::create, Question11::explanation},
    {12, Question12::create, Question12::explanation},
    {13, Question13::create, Question13::explanation},
    {14, Question14::create, Question14::explanation},
    {15, Question15::create, Question15::explanation},
    {16, Question16::create, Question16::explanation},
    {17, Question17::create, Question17::explanation},
    {18, Question18::create, Question18::explanation},
    {19, Question19::create, Question19::explanation},
    {20, Question20::create, Question20::explanation},
    {21, Question21::create, Question21::explanation},
    {22, Question22::create, Question22::explanation},
    {23, Question23::create, Question23::explanation},
    {24, Question24::create, Question24::explanation},
    {25, Question25::create, Question25::explanation},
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
    g.rt.scenes.add(QuestionSequence::sceneName(q.number), [&g, create = q.create] { return create(g); });
}

}  // namespace nog
