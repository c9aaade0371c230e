// A potion to be mixed by shaking it, and three buttons that offer other ways of mixing. Only a
// shake of the device (Space or S on the desktop) mixes it.
#include <array>
#include <memory>

#include "game/Game.h"
#include "game/effects/Shake.h"
#include "game/kit/AnswerButton.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"
#include "game/services/SoundManager.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Shake the potion to mix it!", 6, 390};
// Top to bottom; none of them is right.
constexpr std::array<const char*, 3> kAnswers{"Stir it", "Whisk it", "Blend it"};
constexpr std::array<double, 3> kRowY{-70, -5, 60};
constexpr double kNextMs = 2000;

struct Mix {
  bool shaken = false;
  eng::MotionHandle listening;
};

}  // namespace

const char* Question12::explanation() {
  return "None of the buttons mixes the potion. Shake the device (on a computer, press Space or S) and the "
         "potion shakes; two seconds later the next question comes.";
}

eng::GroupPtr Question12::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  auto mix = std::make_shared<Mix>();
  auto wrong = [live, mix] {
    if (!mix->shaken) live->wrong();
  };
  // The potion has no listener of its own: a press on it reaches the background.
  scene.background().setTouchListener([wrong](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::Press) wrong();
  });

  auto potion = d.newImage("Potion.png", 156, 202);
  potion->x = g.WIDTH / 2 - 100, potion->y = g.HEIGHT / 2;
  potion->name = "potion";
  eng::Handle<eng::DisplayObject> potionHandle = scene.add(potion);

  for (size_t i = 0; i < kAnswers.size(); ++i) {
    auto button = makeNewSingleButton(g, kAnswers[i], Side::Left, wrong);
    if (auto b = button->btn.lock()) b->setWidth(120);
    button->x = g.WIDTH / 2 + 100, button->y = g.HEIGHT / 2 + kRowY[i];
    scene.add(button);
  }

  mix->listening = live->onMotion([&g, live, mix, potionHandle](const eng::MotionEvent& e) {
    if (!e.isShake || mix->shaken) return;
    mix->shaken = true;
    g.soundmanager->playSound();
    g.rt.motion.removeListener(mix->listening);
    g.shakenew->create({.duration = 1, .amount = 3, .autoSlowDown = false, .group = potionHandle});
    live->after(kNextMs, [live] { live->right(); });
  });

  return scene.finish();
}

}  // namespace nog
