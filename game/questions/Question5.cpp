// A cauldron heats up by itself; the player has to stop it close to 100. Waiting costs a life
// each time the temperature boils over at 200.
#include <memory>
#include <string>

#include "engine/display/Color.h"
#include "game/Game.h"
#include "game/effects/ProgressBar.h"
#include "game/kit/Bomb.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"
#include "game/shell/Buttons.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Stop the potion at 100!", 3, 370};
const char* const kStopLabel = "STOP!";

constexpr int kBoilOver = 200;
constexpr int kLowest = 97, kHighest = 103;
constexpr double kStepMs = 30;

struct Heat {
  int T = 1;
  eng::Handle<eng::Text> reading;
  eng::Handle<ProgressBar> bar;
};

void show(const Heat& heat) {
  if (auto r = heat.reading.lock()) r->setText(std::to_string(heat.T));
  if (auto b = heat.bar.lock()) b->setProgress(heat.T * 100.0 / kBoilOver);
}

}  // namespace

const char* Question5::explanation() {
  return "The potion heats up by itself, one degree at a time, and boils over at 200, which costs a life. "
         "Release the STOP! button while the reading shows 97 to 103.";
}

eng::GroupPtr Question5::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  auto heat = std::make_shared<Heat>();
  // A press on the background costs a life but leaves the temperature where it is.
  scene.backgroundCostsALife();

  auto frame = d.newImage("TemperatureBarOverlay.png", 411, 83);
  frame->x = g.WIDTH / 2, frame->y = g.HEIGHT / 2 - 85;
  frame->name = "thermometer";
  const double frameLeft = frame->x - frame->width() / 2;
  const eng::Color red = eng::Color::of255(238, 64, 54);

  auto bulb = d.newCircle(frameLeft + 30, frame->y, 20);
  bulb->setFillColor(red.r, red.g, red.b);
  bulb->name = "bulb";
  scene.add(bulb);

  auto bar = ProgressBar::create(g, {.barW = 350,
                                     .barH = 24,
                                     .barCurrentProgress = 0.5,
                                     .barTotalProgress = 100,
                                     .bottomColour = BarGradient::flat(eng::Color::of255(249, 162, 160)),
                                     .topColour = BarGradient::flat(red)});
  bar->x = frame->x + 17, bar->y = frame->y - 2;
  bar->name = "temperature bar";
  heat->bar = scene.add(bar);

  scene.add(frame);

  auto cauldron = d.newImage("Cauldron.png", 200, 157);
  cauldron->x = g.WIDTH / 2 - 80, cauldron->y = g.HEIGHT / 2 + 25;
  cauldron->name = "cauldron";
  scene.add(cauldron);

  auto reading = d.newText(std::to_string(heat->T), g.TEXT, 22);
  // Three digits shrink to stay inside the bulb (its right edge is 15 units from the middle).
  reading->setFitWidth(30);
  reading->x = frameLeft + 35, reading->y = frame->y;
  reading->setFillColor(1, 1, 1);
  reading->name = "reading";
  heat->reading = scene.add(reading);

  auto stopButton = newStandardButton(
      g, kStopLabel,
      [live, heat] {
        if (heat->T >= kLowest && heat->T <= kHighest) {
          live->right();
          return;
        }
        // The reading shows the restart with the next step.
        heat->T = 1;
        live->wrong();
      },
      kQuestionButtonLook);
  stopButton->x = g.WIDTH / 2 + 130, stopButton->y = g.HEIGHT / 2 + 20;
  stopButton->name = "stop button";
  scene.add(stopButton);

  live->every(kStepMs, [live, heat](int) {
    heat->T += 1;
    if (heat->T >= kBoilOver) {
      heat->T = 1;
      live->wrong();
    }
    show(*heat);
  });

  return scene.finish();
}

}  // namespace nog
