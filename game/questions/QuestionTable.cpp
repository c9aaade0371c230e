/*
 * Ties each question number to the function that builds its scene, its explanation and the
 * pictures it opens with. The rows are constants fixed at compile time, and the rest of the game
 * reads them through questionTable. registerQuestionScenes walks the same rows and gives the
 * runtime one builder per question, so a scene's group is made only when its builder is called. A
 * change to the pictures in a question's create has to be matched in its list here.
 */
#include <array>

#include "game/Game.h"
#include "game/questions/Questions.h"
#include "game/run/QuestionSequence.h"

namespace nog {

namespace {

// The pictures each scene shows as it opens besides the background (a test keeps them so).
constexpr const char* kOpening1[] = {"Ghost.png", "SingleButton.png", "SingleButtonDown.png"};
// The lists differ in length, so each is an array of its own; static storage keeps it valid for
// the whole run, as the table row that refers to it needs.
constexpr const char* kOpening2[] = {"Calendar.png"};
constexpr const char* kOpening3[] = {"Skeleton.png", "SkeletonDifferent.png"};
constexpr const char* kOpening4[] = {"CautionTape.png", "CautionTapeButton_no.png",
                                     "CautionTapeButton_yes.png"};
constexpr const char* kOpening5[] = {"Cauldron.png", "SingleButton.png", "SingleButtonDown.png",
                                     "TemperatureBarOverlay.png"};
// Question 6 has no list: its create adds no picture besides the background, and the witches come
// later from a timer. The two big tombstones of question 7 share one file, which is listed once.
constexpr const char* kOpening7[] = {"Tombstone.png"};
// The three Bomb_ pictures belong to the countdown bomb and recur in the lists for 14, 18 and 23.
// The 77 webs (11 columns by 7 rows) need one entry.
constexpr const char* kOpening8[] = {"Bomb_bomb.png", "Bomb_fuse.png", "Bomb_wick.png", "SpiderWeb.png"};
// SquareButtonDown.png is the look of a held button, so a list also covers pictures that show only
// once the player presses.
constexpr const char* kOpening9[] = {"Cat_body.png", "Cat_eyesleft.png", "ContinueArrow.png",
                                     "SquareButton.png", "SquareButtonDown.png"};
constexpr const char* kOpening10[] = {"CounterButton.png", "CounterButtonDown.png", "HalloweenSign.png",
                                      "SingleButton.png", "SingleButtonDown.png"};
constexpr const char* kOpening12[] = {"Potion.png", "SingleButton.png", "SingleButtonDown.png"};
constexpr const char* kOpening13[] = {"Mummy.png"};
constexpr const char* kOpening14[] = {"Bomb_bomb.png", "Bomb_fuse.png", "Bomb_wick.png",
                                      "GrimReaperOrange.png", "GrimReaperWhite.png"};
constexpr const char* kOpening15[] = {"PumpkinSeeds.png", "PumpkinSeedsBlank.png"};
constexpr const char* kOpening16[] = {"Ghost.png", "TextFieldBackground.png"};
constexpr const char* kOpening17[] = {"LanternPivot.png", "Lanturn.png", "OuterGlow.png"};
constexpr const char* kOpening18[] = {"Balloon.png", "Bomb_bomb.png", "Bomb_fuse.png", "Bomb_wick.png"};
constexpr const char* kOpening19[] = {"Pumpkin.png"};
constexpr const char* kOpening20[] = {"ChocolateBar.png"};
constexpr const char* kOpening21[] = {"StreetSign.png"};
constexpr const char* kOpening22[] = {"SingleButton.png", "SingleButtonDown.png", "TrickOrTreat.png"};
constexpr const char* kOpening23[] = {"Bomb_bomb.png", "Bomb_fuse.png", "Bomb_wick.png", "Coffin.png"};
constexpr const char* kOpening24[] = {"Bat_closed.png", "Bat_open.png"};
constexpr const char* kOpening25[] = {"CounterButton.png", "CounterButtonDown.png", "Eye_closed.png",
                                      "Eye_open.png",      "SingleButton.png",      "SingleButtonDown.png"};
constexpr const char* kOpening26[] = {"Skull.png"};
constexpr const char* kOpening27[] = {"WarpZone.png"};
constexpr const char* kOpening28[] = {"Bag.png"};
constexpr const char* kOpening29[] = {"HauntedHouse.png"};
// A further question needs its row in kQuestions and, if it opens with pictures of its own, a list
// here; rows 6 and 11 leave that last field out.
constexpr const char* kOpening30[] = {"WitchHat.png"};

// clang-format off
constexpr auto kQuestions = std::to_array<QuestionEntry>({
    {1, Question1::create, Question1::explanation, kOpening1},
    {2, Question2::create, Question2::explanation, kOpening2},
    {3, Question3::create, Question3::explanation, kOpening3},
    {4, Question4::create, Question4::explanation, kOpening4},
    {5, Question5::create, Question5::explanation, kOpening5},
    {6, Question6::create, Question6::explanation},
    {7, Question7::create, Question7::explanation, kOpening7},
    {8, Question8::create, Question8::explanation, kOpening8},
    {9, Question9::create, Question9::explanation, kOpening9},
    {10, Question10::create, Question10::explanation, kOpening10},
    {11, Question11::create, Question11::explanation},
    {12, Question12::create, Question12::explanation, kOpening12},
    {13, Question13::create, Question13::explanation, kOpening13},
    {14, Question14::create, Question14::explanation, kOpening14},
    {15, Question15::create, Question15::explanation, kOpening15},
    {16, Question16::create, Question16::explanation, kOpening16},
    {17, Question17::create, Question17::explanation, kOpening17},
    {18, Question18::create, Question18::explanation, kOpening18},
    {19, Question19::create, Question19::explanation, kOpening19},
    {20, Question20::create, Question20::explanation, kOpening20},
    {21, Question21::create, Question21::explanation, kOpening21},
    {22, Question22::create, Question22::explanation, kOpening22},
    {23, Question23::create, Question23::explanation, kOpening23},
    {24, Question24::create, Question24::explanation, kOpening24},
    {25, Question25::create, Question25::explanation, kOpening25},
    {26, Question26::create, Question26::explanation, kOpening26},
    {27, Question27::create, Question27::explanation, kOpening27},
    {28, Question28::create, Question28::explanation, kOpening28},
    {29, Question29::create, Question29::explanation, kOpening29},
    {30, Question30::create, Question30::explanation, kOpening30},
});
// clang-format on

}  // namespace

// The span views a constant array, so it stays valid for the whole run. Rows stand in number order
// without gaps, so question n is at index n - 1: question 5 is at index 4.
std::span<const QuestionEntry> questionTable() {
  return kQuestions;
}

// Each builder keeps a reference to g, so the Game must outlive the registered scenes. The scene
// name comes from the row's number, not from its position.
void registerQuestionScenes(Game& g) {
  // The create function is copied into the lambda, so the builder does not depend on the loop
  // variable q after the loop ends.
  for (const QuestionEntry& q : kQuestions)
    g.rt.scenes.add(QuestionSequence::sceneName(q.number), [&g, create = q.create] { return create(g); });
}

}  // namespace nog
