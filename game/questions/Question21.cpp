// A street sign with four boards. The one street that does not belong is the only name written in
// a shortened form, on the second board from the top.
#include <string>

#include "game/Game.h"
#include "game/content/PictureWords.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Which one does not belong?", 8, 390};

// The odd board's centre lies this far above the sign's centre.
constexpr double kOddBoardRise = 57;

}  // namespace

const char* Question21::explanation() {
  static const std::string text = std::string("Three of the street names are written out in full; only \"") +
                                  content::STREET_ODD_SHORT +
                                  "\", on the second board from the top, is shortened. Press that board. "
                                  "Any other press costs a life.";
  return text.c_str();
}

eng::GroupPtr Question21::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  // The sign has no listener of its own: a press on any other board reaches the background.
  scene.backgroundCostsALife();

  auto sign = d.newImage("StreetSign.png", 174, 232);
  sign->x = g.WIDTH / 2, sign->y = g.HEIGHT / 2;
  sign->name = "street sign";
  scene.add(sign);

  auto board = d.newRect(g.WIDTH / 2, g.HEIGHT / 2 - kOddBoardRise, 160, 30);
  board->alpha = 0;
  board->isHitTestable = true;
  board->name = std::string("board:") + content::STREET_ODD_SHORT;
  board->setTouchListener([live = scene.live()](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::Press) live->right();
  });
  scene.add(board);

  return scene.finish();
}

}  // namespace nog
