// Three bats flap and bob up and down. A press stills a bat for a moment (longer for a mouse's
// click than for a finger's); the question is passed when all three are still at the same time.
#include <array>
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"
#include "game/services/SoundManager.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Stop all the bats at once!", 4, 390};

constexpr double kFlapMs = 100;
// How long a pressed bat stays still. Fingers can press all three at once; a mouse is one pointer
// that must travel from bat to bat, so its bats wait longer.
constexpr double kStillMs = 350;
constexpr double kStillForMouseMs = 1000;
constexpr size_t kBatCount = 3;

struct Bat {
  eng::Handle<eng::Group> group;
  eng::Handle<eng::Image> open, closed;
  bool flying = true;
  eng::TweenHandle leg;
  eng::TimerHandle restart;
};

using Bats = std::array<Bat, kBatCount>;

// One leg of a bat's bobbing, up or down; its end starts the next while the bat flies.
void bob(const LiveScenePtr& live, const std::shared_ptr<Bats>& bats, size_t i, bool up) {
  Game& g = live->game();
  Bat& bat = (*bats)[i];
  const double delayMs = g.mRand(20, 50);
  const double timeMs = g.mRand(800, 1200);
  bat.leg = live->tween(
      bat.group, {.y = up ? g.HEIGHT / 2 - 70 : g.HEIGHT / 2 + 20},
      {.timeMs = timeMs, .delayMs = delayMs, .easing = eng::Easing::InOutBack, .onComplete = [live, bats, i] {
         Bat& b = (*bats)[i];
         auto grp = b.group.lock();
         if (b.flying && grp) bob(live, bats, i, grp->y >= live->game().HEIGHT / 2);
       }});
}

void still(const LiveScenePtr& live, const std::shared_ptr<Bats>& bats, size_t i, double stillMs) {
  Game& g = live->game();
  Bat& bat = (*bats)[i];
  g.soundmanager->playSound();
  bat.flying = false;
  g.tweens().cancel(bat.leg);
  // A press on a bat already still gives it a fresh wait.
  g.timers().cancel(bat.restart);
  bat.restart = live->after(stillMs, [live, bats, i] {
    Bat& b = (*bats)[i];
    b.flying = true;
    if (auto grp = b.group.lock()) bob(live, bats, i, grp->y >= live->game().HEIGHT / 2);
  });

  for (const Bat& b : *bats)
    if (b.flying) return;
  live->right();
}

}  // namespace

const char* Question24::explanation() {
  return "A press on a bat stops it, but only for a moment: it flies off again a third of a second after "
         "a finger's press, a whole second after a mouse click. Bring all three out of flight at the same "
         "time: on a touch screen, press them with three fingers at once (or one after another in one quick "
         "sweep); with a mouse, click the three one after another within that second. Pressing the same "
         "bat again only keeps that one still; a press on the background costs a life.";
}

eng::GroupPtr Question24::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  auto bats = std::make_shared<Bats>();
  scene.backgroundCostsALife();

  // In order of making and drawing: a later bat covers an earlier one where they overlap.
  const std::array<eng::Point, kBatCount> starts{{{g.WIDTH / 2, g.HEIGHT / 2 - 20},
                                                  {g.WIDTH / 2 - 140, g.HEIGHT / 2 + 20},
                                                  {g.WIDTH / 2 + 140, g.HEIGHT / 2 - 20}}};
  for (size_t i = 0; i < kBatCount; ++i) {
    Bat& bat = (*bats)[i];
    auto group = d.newGroup();
    group->name = "bat " + std::to_string(i + 1);
    auto open = d.newImage("Bat_open.png", 200, 102);
    open->name = "bat open";
    auto closed = d.newImage("Bat_closed.png", 200, 102);
    closed->name = "bat closed";
    closed->isVisible = false;
    bat.open = group->insert(open);
    bat.closed = group->insert(closed);
    group->setTouchListener([live, bats, i](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::Press)
        still(live, bats, i, e.source == eng::TouchSource::Mouse ? kStillForMouseMs : kStillMs);
    });
    bat.group = scene.add(group);
    // The first leg's way is drawn from a height the bat holds only for this choice; it then
    // starts from its start point.
    const int middle = static_cast<int>(g.HEIGHT / 2);
    const bool up = g.mRand(middle - 80, middle + 10) >= middle;
    group->x = starts[i].x, group->y = starts[i].y;
    bob(live, bats, i, up);
  }

  live->every(kFlapMs, [bats](int) {
    for (const Bat& bat : *bats) {
      if (!bat.flying) continue;
      auto open = bat.open.lock();
      auto closed = bat.closed.lock();
      if (!open || !closed) continue;
      open->isVisible = !open->isVisible;
      closed->isVisible = !open->isVisible;
    }
  });

  return scene.finish();
}

}  // namespace nog
