// Two rocking ghosts and four answers. The question names a quiz in which every answer has to be
// phrased as a question, so the one answer that is a question is right.
#include <array>
#include <memory>

#include "game/Game.h"
#include "game/kit/AnswerButton.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Final clue: who's here?", 12, 360};
// Top to bottom; only the first is phrased as a question.
constexpr std::array<const char*, 4> kAnswers{"What are ghosts?", "Two ghosts", "Spooky pals", "Boo!"};

struct Ghost {
  eng::Handle<eng::Image> image;
  int target = 0;  // degrees; each step swings to the other side
};

struct Ghosts {
  Ghost left, right;
};

// Each step's end starts the next one; removing the ghost with the scene ends the chain, and
// the scene's stop cancels the step under way.
void rock(const LiveScenePtr& live, const std::shared_ptr<Ghosts>& ghosts, Ghost Ghosts::*which) {
  Game& g = live->game();
  Ghost& ghost = (*ghosts).*which;
  ghost.target = -ghost.target;
  double degrees = g.mRand(ghost.target - 10, ghost.target + 10);
  live->tween(ghost.image, {.rotation = degrees},
              {.timeMs = static_cast<double>(g.mRand(2000, 4000)),
               .easing = eng::Easing::InOutBack,
               .onComplete = [live, ghosts, which] { rock(live, ghosts, which); }});
}

}  // namespace

const char* Question1::explanation() {
  return "The title is the last clue of a quiz show on which every answer has to be phrased as a question. "
         "Press the one answer that is a question, the top one: \"What are ghosts?\".";
}

eng::GroupPtr Question1::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  auto ghosts = std::make_shared<Ghosts>();
  scene.backgroundCostsALife();

  auto left = d.newImage("Ghost.png", 153, 171);
  left->x = g.WIDTH / 2 - 150, left->y = g.HEIGHT / 2 - 5;
  left->name = "left ghost";
  auto right = d.newImage("Ghost.png", 153, 171);
  right->x = left->x + 140, right->y = left->y;
  right->name = "right ghost";
  ghosts->left = {scene.add(left), 15};
  ghosts->right = {scene.add(right), -15};
  rock(live, ghosts, &Ghosts::left);
  rock(live, ghosts, &Ghosts::right);

  constexpr std::array<double, 4> kRowY{-80, -35, 10, 55};
  for (size_t i = 0; i < kAnswers.size(); ++i) {
    std::function<void()> action = [live] { live->right(); };
    if (i > 0) action = [live] { live->wrong(); };
    auto button = makeNewSingleButton(g, kAnswers[i], Side::Right, action);
    button->xScale = button->yScale = 0.8;
    button->x = g.WIDTH / 2 + 140, button->y = g.HEIGHT / 2 + kRowY[i];
    scene.add(button);
  }

  return scene.finish();
}

}  // namespace nog
