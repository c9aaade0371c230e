// Four skeletons in a row; one differs from the others in a small detail, and it stands in a new
// place on every visit.
#include <array>

#include "game/Game.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Spot the odd one out!", 10, 390};

constexpr double kSlotX[4] = {0, 105, 210, 315};

}  // namespace

const char* Question3::explanation() {
  return "One skeleton differs from the other three in a small detail, and it stands somewhere new on every "
         "visit. Look closely and press the odd one.";
}

eng::GroupPtr Question3::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  // The plain skeletons have no listener of their own: a press on one reaches the background.
  scene.backgroundCostsALife();

  auto row = d.newGroup();
  row->name = "skeletons";
  // Placement order: plain, plain, odd, plain; each draws slots until it finds a free one.
  const std::array<const char*, 4> files{"Skeleton.png", "Skeleton.png", "SkeletonDifferent.png",
                                         "Skeleton.png"};
  const std::array<const char*, 4> names{"plain skeleton 1", "plain skeleton 2", "odd skeleton",
                                         "plain skeleton 3"};
  std::array<bool, 4> taken{};
  for (size_t i = 0; i < files.size(); ++i) {
    int slot = g.mRand(1, 4);
    while (taken[slot - 1]) slot = g.mRand(1, 4);
    taken[slot - 1] = true;
    auto skeleton = d.newImage(files[i], 101, 201);
    skeleton->x = kSlotX[slot - 1], skeleton->y = 0;
    skeleton->name = names[i];
    row->insert(skeleton);
    if (i == 2)
      skeleton->setTouchListener([live = scene.live()](const eng::TouchEvent& e) {
        if (e.phase == eng::Phase::Press) live->right();
      });
  }
  row->anchorChildren = true;
  row->x = g.WIDTH / 2, row->y = g.HEIGHT / 2 - 10;
  scene.add(row);

  return scene.finish();
}

}  // namespace nog
