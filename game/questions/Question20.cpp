// A chocolate bar whose wrapper carries a name a letter off the one the question asks for: the
// only true bar of that name on the screen is the question text itself.
#include <string>

#include "game/Game.h"
#include "game/content/PictureWords.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"

namespace nog {

namespace {

const QuestionTitle kTitle{std::string("Tap the ") + content::CHOCOLATE_BAR_NAME + " bar!", 9, 390};

}  // namespace

const char* Question20::explanation() {
  static const std::string text =
      std::string("The wrapper of the chocolate bar says ") + content::CHOCOLATE_WRAPPER_NAME + ", not the " +
      content::CHOCOLATE_BAR_NAME + " that the question asks for. The only true " +
      content::CHOCOLATE_BAR_NAME + " on the screen is the question text itself: press the question text.";
  return text.c_str();
}

eng::GroupPtr Question20::create(Game& g) {
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  scene.backgroundCostsALife();

  // The whole box of the text answers, the blank beside its words included.
  scene.questionText().setTouchListener([live](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::Press) live->right();
  });

  auto bar = g.display().newImage("ChocolateBar.png", 344, 183);
  bar->x = g.WIDTH / 2, bar->y = g.HEIGHT / 2 - 5;
  bar->name = "chocolate bar";
  scene.add(bar);

  return scene.finish();
}

}  // namespace nog
