#include "game/screens/SoundsScreen.h"

#include <vector>

#include "game/Game.h"
#include "game/services/SoundManager.h"
#include "game/shell/Buttons.h"

namespace nog {

eng::GroupPtr SoundsScreen::create(Game& g) {
  eng::Display& d = g.display();
  auto group = d.newGroup();

  auto title = d.newText("Sounds? ", g.TEXT, 40);
  title->setFillColor(g.btnTextColorDown);
  title->x = g.WIDTH / 2 + 3, title->y = 40;
  group->insert(title);

  // Filled once all exist: the handler hides them whichever button was released.
  auto buttons = std::make_shared<std::vector<eng::Handle<eng::DisplayObject>>>();
  auto icon = std::make_shared<eng::Handle<eng::Image>>();
  auto choose = [&g, buttons, icon](bool soundValue) {
    g.shouldPlaySounds = soundValue;
    if (soundValue) {
      g.soundmanager->loadBackgroundMusic();
      g.soundmanager->loadSFX();
      g.soundmanager->playBackgroundMusic();
    }
    for (auto& h : *buttons)
      if (auto b = h.lock()) b->alpha = 0;
    if (auto i = icon->lock()) i->alpha = 0;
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

  // The "Reduce flashing" switch below them: a square button that shows a tick while the setting
  // is on, its name beside it. A press on the name works the switch as well.
  auto toggle = [&g, icon] {
    g.setReduceFlashing(!g.reduceFlashing());
    if (auto i = icon->lock()) i->alpha = g.reduceFlashing() ? 1 : 0;
    g.soundmanager->playSound();
  };
  SquareButton sw = newSquareButton(g, "OverlayCheck.png", "reduce flashing", toggle);
  sw.moveTo(g.WIDTH / 2 - 85, g.HEIGHT / 2 + 95);
  sw.insertInto(*group);
  sw.icon->alpha = g.reduceFlashing() ? 1 : 0;
  *icon = sw.icon;
  auto name = d.newText("Reduce flashing", g.TEXT, 20);
  name->setFillColor(g.questionColour.r, g.questionColour.g, g.questionColour.b);
  name->anchorX = 0;
  name->x = g.WIDTH / 2 - 47, name->y = g.HEIGHT / 2 + 95;
  name->setTouchListener([toggle](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::Press) toggle();
  });
  buttons->push_back(sw.button);
  buttons->push_back(group->insert(name));

  group->insert(g.HUD);
  return group;
}

}  // namespace nog
