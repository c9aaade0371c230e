/*
 * Builds the choice between sound off and on, then leads to the main menu. Both buttons run one
 * handler, which stores the choice, loads and starts the audio only for "On", hides the buttons
 * and changes scene.
 */
#include "game/screens/soundsscreen.h"

#include <vector>

#include "game/Game.h"
#include "game/services/soundmanager.h"
#include "game/shell/buttons.h"

namespace nog {

eng::GroupPtr soundsscreen::create(Game& g) {
  eng::Display& d = g.display();
  auto group = d.newGroup();

  auto title = d.newText("Sounds? ", g.TEXT, 40);
  title->setFillColor(g.btnTextColorDown);
  title->x = g.WIDTH / 2 + 3, title->y = 40;
  group->insert(title);

  // Filled once both exist: the handler hides both whichever was released.
  auto buttons = std::make_shared<std::vector<eng::Handle<eng::PushButton>>>();
  auto choose = [&g, buttons](bool soundValue) {
    // Stored first, so that the sound calls below already run under the new choice.
    g.shouldPlaySounds = soundValue;
    if (soundValue) {
      g.soundmanager->loadBackgroundMusic();
      g.soundmanager->loadSFX();
      g.soundmanager->playBackgroundMusic();
    }
    // The buttons own handlers that share this list, so it keeps handles that must be locked;
    // owning pointers would form a cycle.
    for (auto& h : *buttons)
      if (auto b = h.lock()) b->alpha = 0;
    g.soundmanager->playSound();
    g.gotoScene("menu", eng::SceneEffect::SlideFromRight);
  };
  struct Choice {
    const char* label;
    double dx;
    bool soundValue;
  };
  for (Choice c : {Choice{"Off", -100, false}, Choice{"On", 100, true}}) {
    auto b = newStandardButton(g, c.label, [choose, v = c.soundValue] { choose(v); });
    b->x = g.WIDTH / 2 + c.dx, b->y = g.HEIGHT / 2 + 10;
    buttons->push_back(group->insert(b));
  }

  group->insert(g.HUD);
  return group;
}

}  // namespace nog
