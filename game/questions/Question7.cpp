// Two tombstones stand in the middle of the screen, and the question asks for the one on the
// left. The left-most tombstone of the scene is the small one drawn into the background picture
// at the canvas's left edge; a hidden target lies over it.
#include "game/Game.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Press the tombstone on the left!", 4, 390};

}  // namespace

const char* Question7::explanation() {
  return "The tombstone furthest to the left is not one of the two big ones: it is the small tombstone drawn "
         "into the background at the left edge of the screen (the right edge in mirror mode). Press that "
         "one; "
         "the two big tombstones cost a life.";
}

eng::GroupPtr Question7::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  // The tombstone images have no listener of their own: a press on one reaches the background.
  scene.backgroundCostsALife();

  for (double dx : {-90.0, 90.0}) {
    auto stone = d.newImage("Tombstone.png", 143, 188);
    stone->x = g.WIDTH / 2 + dx, stone->y = g.HEIGHT / 2 - 5;
    stone->name = dx < 0 ? "left tombstone" : "right tombstone";
    scene.add(stone);
  }

  // Over the small tombstone of the background picture, which stands on the canvas's left edge.
  auto target = d.newRect(g.WIDTH / 2 - 240, g.HEIGHT / 2 + 85, 50, 60);
  target->alpha = 0;
  target->isHitTestable = true;
  target->name = "hidden tombstone";
  target->setTouchListener([live = scene.live()](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::Press) live->right();
  });
  scene.add(target);

  return scene.finish();
}

}  // namespace nog
