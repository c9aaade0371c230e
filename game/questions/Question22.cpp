// The web question hid one word of the hidden-word pool under its webs and stored its number in
// trickOrTreat; here the six words come back as answers, and only the one that was hidden is right.
#include <array>
#include <cstddef>

#include "engine/display/Color.h"
#include "game/Game.h"
#include "game/content/HiddenWords.h"
#include "game/kit/AnswerButton.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"What did you find?", 10, 390};

struct Place {
  double dx, dy;  // from the canvas centre
};
// Word k of the pool stands at place k: two columns, three rows.
constexpr std::array<Place, content::HIDDEN_WORDS.size()> kPlaces{
    {{-155, -60}, {155, -60}, {-155, 0}, {155, 0}, {-155, 60}, {155, 60}}};

}  // namespace

const char* Question22::explanation() {
  return "This one depends on Question 8, where a word lay hidden under the spider webs. Release the button "
         "of the word you found there. If you started past Question 8, no word was hidden and every "
         "button costs a life.";
}

eng::GroupPtr Question22::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  // The picture and the question mark have no listeners: a press on them reaches the background.
  scene.backgroundCostsALife();

  auto picture = d.newImage("TrickOrTreat.png", 160, 160);
  picture->x = g.WIDTH / 2, picture->y = g.HEIGHT / 2;
  picture->name = "trick or treat";
  scene.add(picture);

  auto mark = d.newText("?", g.TEXT, 78);
  const eng::Color gold = eng::Color::of255(221, 187, 23);
  mark->setFillColor(gold.r, gold.g, gold.b);
  mark->x = picture->x, mark->y = picture->y;
  mark->name = "question mark";
  // It spins once and stops by itself; nothing depends on it, so no stop holds it back.
  g.tweens().to(scene.add(mark), {.rotation = 1080}, {.timeMs = 5000, .easing = eng::Easing::InOutElastic});

  for (size_t i = 0; i < content::HIDDEN_WORDS.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    // The number is compared when the button is released: only what the web question stored counts,
    // and 0 (nothing stored) matches no button.
    auto button = makeNewSingleButton(g, content::HIDDEN_WORDS[i], Side::Left, [live, number] {
      if (number == live->game().trickOrTreat)
        live->right();
      else
        live->wrong();
    });
    if (auto btn = button->btn.lock()) btn->setWidth(130);
    button->xScale = button->yScale = 0.9;
    button->x = g.WIDTH / 2 + kPlaces[i].dx, button->y = g.HEIGHT / 2 + kPlaces[i].dy;
    scene.add(button);
  }

  return scene.finish();
}

}  // namespace nog
