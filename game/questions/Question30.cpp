// Three witch hats. The first press picks one; the hats then hop about the screen and go home,
// and the title asks where the picked hat is now. Every hat ends where it started, so the picked
// hat is found where it was picked.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"
#include "game/services/SoundManager.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Pick a hat, any hat!", 8, 390};
const char* const kAskAgain = "Where is your hat now?";

constexpr double kHatW = 145, kHatH = 130;
constexpr std::array<double, 3> kHomeDx{-150, 0, 150};
constexpr double kHomeDy = -20;
constexpr int kHops = 14;
constexpr double kHomeMs = 300;
constexpr double kAskAfterMs = 1000;

// Held by the scene's callbacks; refers to the scene's objects only through handles.
struct Hats {
  std::array<eng::Handle<eng::Image>, 3> hat;
  eng::Handle<eng::Text> questionText;
  int picked = 0;  ///< 1 to 3 once a hat is picked
};

void setListeners(const LiveScenePtr& live, const std::shared_ptr<Hats>& hats, bool answering);

// Once hat 3 heads home the question is asked again a second later, and the hats answer it.
void startAskTimer(const LiveScenePtr& live, const std::shared_ptr<Hats>& hats) {
  live->after(kAskAfterMs, [live, hats] {
    if (auto text = hats->questionText.lock()) text->setText(kAskAgain);
    setListeners(live, hats, true);
  });
}

// One hop of hat `k` (0-based); after the last it returns home.
void hop(const LiveScenePtr& live, const std::shared_ptr<Hats>& hats, size_t k, int hopNumber) {
  Game& g = live->game();
  const eng::Handle<eng::Image>& hat = hats->hat[k];
  if (hopNumber > kHops) {
    live->tween(hat, {.x = g.WIDTH / 2 + kHomeDx[k], .y = g.HEIGHT / 2 + kHomeDy},
                {.timeMs = kHomeMs, .easing = eng::Easing::Linear});
    if (k == 2) startAskTimer(live, hats);
    return;
  }
  // Whole units inside the visible area, whatever its edges.
  const int x =
      g.mRand(static_cast<int>(std::ceil(g.minVisibleX)), static_cast<int>(std::floor(g.maxVisibleX)));
  const int y = g.mRand(static_cast<int>(std::ceil(g.minVisibleY + 30)),
                        static_cast<int>(std::floor(g.maxVisibleY - 100)));
  const double ms = g.mRand(200, 300);
  live->tween(hat, {.x = static_cast<double>(x), .y = static_cast<double>(y)},
              {.timeMs = ms, .easing = eng::Easing::Linear, .onComplete = [live, hats, k, hopNumber] {
                 hop(live, hats, k, hopNumber + 1);
               }});
}

void setListeners(const LiveScenePtr& live, const std::shared_ptr<Hats>& hats, bool answering) {
  for (int number = 1; number <= 3; ++number) {
    auto hat = hats->hat[number - 1].lock();
    if (!hat) continue;
    if (answering) {
      // The answer goes by the hat, wherever it stands.
      hat->setTouchListener([live, hats, number](const eng::TouchEvent& e) {
        if (e.phase != eng::Phase::Press) return;
        if (number == hats->picked)
          live->right();
        else
          live->wrong();
      });
      continue;
    }
    hat->setTouchListener([live, hats, number](const eng::TouchEvent& e) {
      if (e.phase != eng::Phase::Press || hats->picked) return;
      // Taking the listeners off destroys this one: keep what it uses on the stack.
      const std::shared_ptr<Hats> h = hats;
      const LiveScenePtr l = live;
      h->picked = number;
      l->game().soundmanager->playSound();
      // Presses during the shuffle fall through to the background, which does nothing.
      for (const auto& other : h->hat)
        if (auto o = other.lock()) o->setTouchListener(nullptr);
      for (size_t k = 0; k < h->hat.size(); ++k) hop(l, h, k, 1);
    });
  }
}

}  // namespace

const char* Question30::explanation() {
  return "Press any hat to pick it and remember which one it was. The hats hop about, but every hat goes "
         "back "
         "to where it started: when asked, press the hat you picked, in the place where you picked it.";
}

eng::GroupPtr Question30::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  // No listener on the background. Nothing that runs here can cost a life, so a wrong answer on
  // the last life stops nothing: hats still on their way home get there under the second chance.
  live->setLastLifeStop([] {});

  auto hats = std::make_shared<Hats>();
  hats->questionText = scene.questionTextPtr();
  for (size_t k = 0; k < kHomeDx.size(); ++k) {
    auto hat = d.newImage("WitchHat.png", kHatW, kHatH);
    hat->x = g.WIDTH / 2 + kHomeDx[k], hat->y = g.HEIGHT / 2 + kHomeDy;
    hat->name = "hat " + std::to_string(k + 1);
    hats->hat[k] = scene.add(hat);
  }
  setListeners(live, hats, false);

  return scene.finish();
}

}  // namespace nog
