// "Enter the haunted house!" The first word of the title is a text of its own, set into a gap at
// the head of the rest of the line so that the two read as one. Dragging that word into the
// house's door is the answer.
#include <cmath>
#include <memory>
#include <string>

#include "engine/display/Shapes.h"
#include "game/Game.h"
#include "game/kit/Drag.h"
#include "game/kit/HitTest.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"

namespace nog {

namespace {

const char* const kFirstWord = "Enter";
const char* const kRest = "the haunted house!";
constexpr double kSizeUp = 2;

constexpr double kHouseW = 228, kHouseH = 250;
constexpr double kDoorW = 35, kDoorH = 46;
constexpr double kDoorDx = -16, kDoorDy = 97;

// The line set in one piece, measured in the title's font: where the first word has to stand
// for the two texts to read as that line.
struct LineLayout {
  std::string rest;  ///< the rest, led by blanks at least as wide as the first word and its space
  double wordLeftFromRestLeft = 0;  ///< where the word's left edge stands, from the rest's left edge
};

// The gap is made of whole blanks, so it is a little wider than the word and its space. The word
// stands at the gap's right end, one space before the rest, where the whole line would put it; the
// few units of slack fall at the line's left end, where they are not seen.
LineLayout layOut(Game& g) {
  eng::Display& d = g.display();
  const double size = g.questionTextSize + kSizeUp;
  auto width = [&](const std::string& s) { return d.newText(s, g.TEXT, size)->width(); };
  const std::string whole = std::string(kFirstWord) + " " + kRest;
  // The word and its space, kerning included, as the whole line sets them.
  const double lead = width(whole) - width(kRest);
  const double blank = width(" ");
  std::string rest = kRest;
  int blanks = blank > 0 ? static_cast<int>(std::ceil(lead / blank)) : 1;
  rest.insert(0, static_cast<size_t>(blanks), ' ');
  while (width(rest) - width(kRest) < lead && blanks < 64) rest.insert(0, " "), ++blanks;
  return {rest, width(rest) - width(whole)};
}

}  // namespace

const char* Question29::explanation() {
  return "The first word of the title, \"Enter\", is not stuck to the rest of it. Drag the word \"Enter\" "
         "down onto the door of the haunted house and let go there. A drop anywhere else costs a life.";
}

eng::GroupPtr Question29::create(Game& g) {
  eng::Display& d = g.display();
  const LineLayout line = layOut(g);
  // The rest of the title is one line, not wrapped, centred like every title.
  QuestionScene scene(g, {line.rest, kSizeUp, 0});
  const LiveScenePtr& live = scene.live();
  scene.backgroundCostsALife();
  const eng::Text& rest = scene.questionText();
  const double restLeft = rest.x - rest.width() / 2;

  auto house = d.newImage("HauntedHouse.png", kHouseW, kHouseH);
  house->x = g.WIDTH / 2, house->y = g.HEIGHT / 2;
  house->name = "haunted house";
  scene.add(house);

  auto word = d.newText(kFirstWord, g.TEXT, g.questionTextSize + kSizeUp);
  word->setFillColor(g.questionColour);
  // Centred (the drag rule and its clamps work on the centre), with its top edge on the title's.
  word->x = restLeft + line.wordLeftFromRestLeft + word->width() / 2;
  word->y = g.questionTitlePosition + word->height() / 2;
  word->name = "first word";
  eng::Handle<eng::Text> wordHandle = scene.add(word);

  // Invisible and without a listener: a press on it is a press on the house, and so on the
  // background.
  auto door = d.newRect(house->x + kDoorDx, house->y + kDoorDy, kDoorW, kDoorH);
  door->alpha = 0;
  door->name = "door";
  eng::Handle<eng::Rect> doorHandle = scene.add(door);

  addDraggable(g, wordHandle, true, nullptr, [live, wordHandle, doorHandle](const eng::TouchEvent&) {
    auto w = wordHandle.lock();
    auto dr = doorHandle.lock();
    if (!w || !dr) return;
    if (hitTestObjects(*w, *dr))
      live->right();
    else
      live->wrong();  // the word stays where it was dropped
  });

  return scene.finish();
}

}  // namespace nog
