// A cat looks to one side, and two arrow buttons ask which way. The eyes picture is named from the
// cat's own point of view: the cat looking to its own left looks to the viewer's right, and the
// right answer is the side the cat means, not the side the viewer sees.
#include <memory>
#include <string>

#include "engine/widgets/PushButton.h"
#include "game/Game.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Which way is the cat looking?", 3, 390};

constexpr double kButtonDx = 120;

}  // namespace

const char* Question9::explanation() {
  return "Answer from the cat's own point of view, not yours. When its eyes turn to your right, the cat "
         "looks "
         "to its left: release the left arrow. When they turn to your left, release the right arrow. Which "
         "way it looks changes from visit to visit.";
}

eng::GroupPtr Question9::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  scene.backgroundCostsALife();

  auto body = d.newImage("Cat_body.png", 145, 200);
  body->x = g.WIDTH / 2, body->y = g.HEIGHT / 2 - 15;
  body->name = "cat";
  scene.add(body);

  const bool looksLeft = g.mRand(1, 2) == 1;
  auto eyes = d.newImage(looksLeft ? "Cat_eyesleft.png" : "Cat_eyesright.png", 60, 20);
  eyes->x = body->x - 3, eyes->y = body->y - 53;
  eyes->name = "eyes";
  scene.add(eyes);

  auto makeButton = [&](const std::string& side, bool right, double x) {
    auto button = eng::PushButton::create(g.rt, {.defaultFile = "SquareButton.png",
                                                 .overFile = "SquareButtonDown.png",
                                                 .width = 58,
                                                 .height = 56,
                                                 .onRelease =
                                                     [live, right] {
                                                       if (right)
                                                         live->right();
                                                       else
                                                         live->wrong();
                                                     },
                                                 .name = side + " button"});
    button->x = x, button->y = body->y;
    scene.add(button);
  };
  makeButton("left", looksLeft, body->x - kButtonDx);
  makeButton("right", !looksLeft, body->x + kButtonDx);

  // The arrows take no touches: a press on one reaches its button below.
  for (bool left : {true, false}) {
    auto arrow = d.newImage("ContinueArrow.png", 50, 50);
    arrow->x = body->x + (left ? -kButtonDx : kButtonDx), arrow->y = body->y;
    if (left) arrow->xScale = -1;
    arrow->name = left ? "left arrow" : "right arrow";
    scene.add(arrow);
  }

  return scene.finish();
}

}  // namespace nog
