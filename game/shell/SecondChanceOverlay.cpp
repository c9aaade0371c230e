#include "game/shell/SecondChanceOverlay.h"

#include "game/Game.h"
#include "game/services/SoundManager.h"
#include "game/shell/Buttons.h"

namespace nog {

namespace {
constexpr double kDimCover = 20;
constexpr const char* kPanelFile = "LargeAlert.png";
constexpr const char* kPictureFile = "ContinueLarge.png";
}  // namespace

void SecondChanceOverlay::prepare(Game& g) {
  for (const char* file : {kPanelFile, kPictureFile, kStandardButtonFile, kStandardButtonDownFile})
    g.display().prepareImage(file);
}

eng::GroupPtr SecondChanceOverlay::create(Game& g, std::function<void(SecondChance)> onChoice) {
  eng::Display& d = g.display();
  auto overlay = d.newGroup();
  overlay->name = "continuescreen";

  // Far larger than any screen: a window made larger after start-up shows more than the visible
  // area the game measured then, and no press there may reach the scene beneath.
  auto dim = d.newRect(g.WIDTH / 2, g.HEIGHT / 2, kDimCover * g.WIDTH, kDimCover * g.HEIGHT);
  dim->setFillColor(0, 0, 0);
  dim->alpha = 0.6;
  dim->name = "dim";
  dim->setTouchListener([](const eng::TouchEvent&) {});  // takes every touch, does nothing
  overlay->insert(dim);

  auto panel = d.newImage(kPanelFile, 446, 291);
  panel->x = g.WIDTH / 2 - 2, panel->y = g.HEIGHT / 2;
  overlay->insert(panel);

  auto title = d.newText("Want a second chance?", g.TEXT, 32);
  title->setFillColor(g.questionColour);
  title->x = g.WIDTH / 2, title->y = g.HEIGHT / 2 - 100;
  overlay->insert(title);

  auto picture = d.newImage(kPictureFile, 233, 103);
  picture->x = g.WIDTH / 2, picture->y = g.HEIGHT / 2 - 10;
  overlay->insert(picture);

  eng::Handle<eng::Group> self = overlay;
  // Shared by both buttons so that the choice is reported once, whichever comes first.
  auto report = std::make_shared<std::function<void(SecondChance)>>(std::move(onChoice));
  auto choose = [&g, self, report](SecondChance choice) {
    auto o = self.lock();
    if (!o || !*report) return;
    g.soundmanager->playSound();
    o->removeSelf();
    g.rt.touch.screenChanged();
    auto cb = std::move(*report);
    *report = nullptr;
    cb(choice);
  };
  auto button = [&](const char* label, double x, SecondChance choice) {
    auto b = newStandardButton(g, label, [choose, choice] { choose(choice); },
                               {.fontSize = 24, .greyWhilePressed = false});
    b->x = x, b->y = g.HEIGHT / 2 + 90;
    overlay->insert(b);
  };
  button("Yes", g.WIDTH / 2 + 95, SecondChance::Yes);
  button("No", g.WIDTH / 2 - 95, SecondChance::No);

  g.stage().insert(overlay);
  // A finger already down on the question (holding a button as the last life goes) must not
  // act under the overlay when it lifts.
  g.rt.touch.cancelHeld();
  return overlay;
}

}  // namespace nog
