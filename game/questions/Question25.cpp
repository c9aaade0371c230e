// Ten eyes stare out of the dark; most of them blink now and then, each at its own pace. The
// player counts the ones that blink and enters the count.
#include <array>
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/kit/Counter.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"
#include "game/shell/Buttons.h"

namespace nog {

// Minus takes one off, plus adds one.
const CounterSettings kCounterQuestion25{-1, 1, 0.8, 70, 50, -40, 185, 70};

namespace {

const QuestionTitle kTitle{"How many eyes are blinking?", 5, 360};
const char* const kSubmitLabel = "Submit";

constexpr double kClosedMs = 150;
// Eye 1's offset from the canvas centre, then every other eye's offset from eye 1.
constexpr eng::Point kFirstEye{-100, 0};
constexpr std::array<eng::Point, 10> kEyeOffsets{{{0, 0},
                                                  {70, -40},
                                                  {90, -80},
                                                  {-40, -50},
                                                  {-90, -20},
                                                  {-50, 43},
                                                  {50, 20},
                                                  {10, 65},
                                                  {5, -70},
                                                  {-75, 10}}};

struct Eye {
  eng::Handle<eng::Image> open, closed;
};

void showClosed(const Eye& eye, bool closed) {
  if (auto o = eye.open.lock()) o->isVisible = !closed;
  if (auto c = eye.closed.lock()) c->isVisible = closed;
}

}  // namespace

const char* Question25::explanation() {
  return "Each of the ten eyes blinks with a chance of 8 in 10, drawn anew on every visit, and each blinking "
         "eye closes briefly once every 1.2 to 2.5 seconds. Watch for a few seconds and count the eyes "
         "that close, set the counter to that number (0 when none blinks) and release Submit.";
}

eng::GroupPtr Question25::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  // The eyes have no listener of their own: a press on one reaches the background.
  scene.backgroundCostsALife();

  int blinking = 0;
  for (size_t i = 0; i < kEyeOffsets.size(); ++i) {
    auto group = d.newGroup();
    group->name = "eye " + std::to_string(i + 1);
    auto open = d.newImage("Eye_open.png", 80, 80);
    open->name = "eye open";
    auto closed = d.newImage("Eye_closed.png", 80, 80);
    closed->name = "eye closed";
    closed->isVisible = false;
    const Eye eye{group->insert(open), group->insert(closed)};
    group->x = g.WIDTH / 2 + kFirstEye.x + kEyeOffsets[i].x;
    group->y = g.HEIGHT / 2 + kFirstEye.y + kEyeOffsets[i].y;
    scene.add(group);

    if (g.mRand(1, 10) > 8) continue;
    ++blinking;
    // Both the blink and its reopening belong to the scene, so a stop never leaves a reopening
    // behind to run later.
    live->every(g.mRand(1200, 2500), [live, eye](int) {
      showClosed(eye, true);
      live->after(kClosedMs, [eye] { showClosed(eye, false); });
    });
  }

  auto counter = makeNewCounter(g, kCounterQuestion25);
  eng::Handle<Counter> count = scene.add(counter);

  auto submit = newStandardButton(
      g, kSubmitLabel,
      [live, count, blinking] {
        auto c = count.lock();
        if (c && c->value() == blinking)
          live->right();
        else
          live->wrong();
      },
      kQuestionButtonLook);
  submit->x = g.WIDTH / 2 + 120, submit->y = g.HEIGHT / 2 + 50;
  submit->name = "submit button";
  scene.add(submit);

  return scene.finish();
}

}  // namespace nog
