/*
 * Builds the credits scene from one picture, with touch areas laid over the icons drawn in it and
 * a button back to the menu. The areas' positions follow the artwork, so a new picture means new
 * coordinates here.
 */
#include "game/screens/CreditsScreen.h"

#include <string>

#include "engine/services/System.h"
#include "game/Game.h"
#include "game/services/SoundManager.h"
#include "game/shell/Buttons.h"

namespace nog {

eng::GroupPtr CreditsScreen::create(Game& g) {
  eng::Display& d = g.display();
  auto group = d.newGroup();

  auto picture = d.newImage("Credits.png", 480, 320);
  picture->x = g.WIDTH / 2, picture->y = g.HEIGHT / 2;
  group->insert(picture);

  // The picture draws the two social icons; these invisible squares over them are the links.
  struct Link {
    const char* name;
    double x, y;
    std::string linkURL;
  };
  for (const Link& l : {Link{"facebook link", g.WIDTH / 2 + 30, 116, g.config.socialUrl1},
                        Link{"twitter link", g.WIDTH / 2 - 33, 117, g.config.socialUrl2}}) {
    auto area = d.newRect(l.x, l.y, 50, 50);
    area->name = l.name;
    area->alpha = 0;
    // At alpha 0 the square would otherwise get no touches.
    area->isHitTestable = true;
    // Reacts to the press alone, so one tap opens the page once. The URL is copied into the
    // listener because the Link entries are gone after the loop.
    area->setTouchListener([&g, linkURL = l.linkURL](const eng::TouchEvent& e) {
      if (e.phase != eng::Phase::Press) return;
      g.soundmanager->playSound();
      g.services.system.openUrl(linkURL);
    });
    group->insert(area);
  }

  auto back = newStandardButton(g, "Back", [&g] {
    g.soundmanager->playSound();
    g.gotoScene("menu", eng::SceneEffect::SlideFromTop);
  });
  back->x = g.WIDTH / 2 + 5, back->y = g.HEIGHT / 2 + 124;
  group->insert(back);

  group->insert(g.HUD);
  return group;
}

}  // namespace nog
