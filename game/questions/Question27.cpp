// Six warp zones turn on the screen. The title asks for warp one: the first zone, the left-most,
// leads on; each of the others sends the run back to an earlier question, clock running and lives
// kept, to play forward from there again.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"
#include "game/run/QuestionSequence.h"
#include "game/services/SoundManager.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Warp zones! Pick one!", 8, 390};

constexpr double kZoneSize = 90;
constexpr double kZoneAlpha = 0.85;
constexpr double kFrontScale = 0.9;

struct Zone {
  const char* name;
  double dx, dy;               ///< centre from the canvas centre
  double frontStep, backStep;  ///< degrees a frame
  int questionsBack;           ///< 0: the next question
};

// A leads on; the others go back to questions 4, 8, 12, 16 and 20.
constexpr std::array<Zone, 6> kZones{{{"A", -170, -62, 1, -0.7, 0},
                                      {"B", -50, -70, -0.8, 0.9, 23},
                                      {"C", -90, 20, 0.6, -0.9, 19},
                                      {"D", 10, 47, 1.4, -0.8, 15},
                                      {"E", 64, -42, -1, 1.1, 11},
                                      {"F", 170, 5, -0.6, 0.9, 7}}};

struct Turning {
  eng::Handle<eng::Image> image;
  double step;
};

}  // namespace

const char* Question27::explanation() {
  return "The title asks you to pick warp one: the first warp zone, the one furthest left (furthest right "
         "in mirror mode). Press its inner ring. Every other zone warps you back to an earlier question (4, "
         "8, 12, 16 or 20), and you play on "
         "from there with the clock still running.";
}

eng::GroupPtr Question27::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  // The back images have no listener: a press on a rim outside its front image reaches the
  // background.
  scene.backgroundCostsALife();

  auto turning = std::make_shared<std::vector<Turning>>();
  for (const Zone& z : kZones) {
    auto back = d.newImage("WarpZone.png", kZoneSize, kZoneSize);
    back->x = g.WIDTH / 2 + z.dx, back->y = g.HEIGHT / 2 + z.dy;
    back->alpha = kZoneAlpha;
    back->name = std::string("warp zone ") + z.name + " back";
    turning->push_back({scene.add(back), z.backStep});

    auto front = d.newImage("WarpZone.png", kZoneSize, kZoneSize);
    front->x = back->x, front->y = back->y;
    front->xScale = front->yScale = kFrontScale;
    front->alpha = kZoneAlpha;
    front->name = std::string("warp zone ") + z.name;
    const int questionsBack = z.questionsBack;
    front->setTouchListener([live, questionsBack](const eng::TouchEvent& e) {
      if (e.phase != eng::Phase::Press) return;
      if (questionsBack == 0) {
        live->right();
        return;
      }
      // A warp costs no life: the run goes on from the earlier question, clock running.
      Game& game = live->game();
      live->stopAll();
      game.soundmanager->playSound();
      game.questionmanager->gotoPreviousQuestion(questionsBack);
    });
    turning->push_back({scene.add(front), z.frontStep});
  }

  live->onFrame([turning] {
    for (const Turning& t : *turning)
      if (auto img = t.image.lock()) img->rotation += t.step;
  });

  return scene.finish();
}

}  // namespace nog
