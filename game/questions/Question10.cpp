// The town's welcome sign names the year it was founded; the player works out the town's age from
// today's date and dials it in with the counter. The sign's place name comes back in a later
// question.
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/content/PictureWords.h"
#include "game/kit/Counter.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"
#include "game/shell/Buttons.h"

namespace nog {

// Minus takes one off, plus adds ten.
const CounterSettings kCounterQuestion10{-1, 10, 0.75, 52, 80, -40, 200, 60};

namespace {

const QuestionTitle kTitle{"How old is this town?", 6, 390};
const char* const kSubmitLabel = "Submit";

}  // namespace

const char* Question10::explanation() {
  static const std::string text =
      std::string("The sign says ") + content::SIGN_PLACE_NAME + " was founded in " +
      std::to_string(content::SIGN_FOUNDED_YEAR) + ". Set the counter to this year minus " +
      std::to_string(content::SIGN_FOUNDED_YEAR) +
      " (plus adds 10, minus takes 1 away) and release Submit. Remember the town's name: a later question "
      "asks where you are.";
  return text.c_str();
}

eng::GroupPtr Question10::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  // A press on the background costs a life, as in the other question built on the counter entry.
  scene.backgroundCostsALife();

  // Read once, as the scene is built: the answer of a visit that spans New Year's Eve stays the one
  // the player started working out.
  const int answer = g.rt.clock.localDate().year - content::SIGN_FOUNDED_YEAR;

  auto counter = makeNewCounter(g, kCounterQuestion10);
  eng::Handle<Counter> counterHandle = scene.add(counter);

  auto submit = newStandardButton(
      g, kSubmitLabel,
      [live, counterHandle, answer] {
        auto c = counterHandle.lock();
        if (c && c->value() == answer)
          live->right();
        else
          live->wrong();
      },
      kQuestionButtonLook);
  submit->xScale = submit->yScale = 0.9;
  submit->x = g.WIDTH / 2 + 140, submit->y = g.HEIGHT / 2 + 50;
  submit->name = "submit button";
  scene.add(submit);

  auto sign = d.newImage("HalloweenSign.png", 244, 219);
  sign->xScale = sign->yScale = 0.9;
  sign->x = g.WIDTH / 2 - 100, sign->y = g.HEIGHT / 2 - 10;
  sign->name = "sign";
  scene.add(sign);

  return scene.finish();
}

}  // namespace nog
