// A bag full of sweets. Pressing does not empty it: shaking the device does. The sweets burst
// out and fly off the top of the screen, the bag trembles, and the run goes on three seconds later.
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/effects/Shake.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"
#include "game/services/SoundManager.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Empty the bag of sweets!", 4, 390};

constexpr int kCandies = 20;
constexpr double kCandyW = 72, kCandyH = 37;
constexpr double kGoOnMs = 3000;

struct Bag {
  bool shaken = false;
};

// Twenty sweets from the mouth of the bag, each flying up off the screen after its own delay.
void burst(Game& g, eng::Group& candies, const eng::Image& bag) {
  for (int i = 0; i < kCandies; ++i) {
    auto candy = g.display().newImage("Candy.png", kCandyW, kCandyH);
    candy->x = g.mRand(static_cast<int>(bag.x) - 40, static_cast<int>(bag.x) + 40);
    candy->y = bag.y + 20;
    candy->rotation = g.mRand(1, 360);
    candy->name = "candy " + std::to_string(i + 1);
    eng::Handle<eng::Image> h = candies.insert(candy);
    const double delayMs = g.mRand(0, 2000);
    const double timeMs = g.mRand(600, 900);
    const double turn = g.mRand(-50, 50);
    g.tweens().to(h, {.y = g.minVisibleY - 120, .rotation = candy->rotation + turn},
                  {.timeMs = timeMs, .delayMs = delayMs, .easing = eng::Easing::InQuad});
  }
}

}  // namespace

const char* Question28::explanation() {
  return "Pressing the bag or the background costs a life. Shake the device (on the desktop press Space) and "
         "the sweets fly out of the bag; the next question follows three seconds later.";
}

eng::GroupPtr Question28::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  auto state = std::make_shared<Bag>();
  // The bag has no listener: a press on it reaches the background. After the shake nothing does.
  scene.background().setTouchListener([live, state](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::Press && !state->shaken) live->wrong();
  });

  auto candies = d.newGroup();
  candies->name = "candies";
  eng::Handle<eng::Group> candyLayer = scene.add(candies);

  auto bag = d.newImage("Bag.png", 188, 190);
  bag->x = g.WIDTH / 2, bag->y = g.HEIGHT / 2;
  bag->name = "bag";
  eng::Handle<eng::Image> bagHandle = scene.add(bag);

  // The last-life stop ends this listening, so a shake under the second chance does nothing.
  live->onMotion([live, state, candyLayer, bagHandle](const eng::MotionEvent& e) {
    if (!e.isShake || state->shaken) return;
    state->shaken = true;
    Game& game = live->game();
    game.soundmanager->playSound();
    live->stopAll();
    auto layer = candyLayer.lock();
    auto b = bagHandle.lock();
    if (!layer || !b) return;
    burst(game, *layer, *b);
    game.shakenew->create({.duration = 2, .amount = 2, .group = bagHandle});
    live->after(kGoOnMs, [live] { live->right(); });
  });

  return scene.finish();
}

}  // namespace nog
