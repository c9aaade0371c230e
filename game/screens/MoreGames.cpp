#include "game/screens/MoreGames.h"

#include "engine/services/System.h"
#include "engine/services/WebView.h"
#include "game/Game.h"
#include "game/services/SoundManager.h"

namespace nog {

namespace {
constexpr const char* kOverlayName = "moregames";

eng::GroupPtr openOverlay(Game& g) {
  for (const auto& c : g.stage().children())
    if (c->name == kOverlayName && !c->isRemoved() && c->kind() == eng::DisplayObject::Kind::Group)
      return std::static_pointer_cast<eng::Group>(c);
  return nullptr;
}
}  // namespace

bool MoreGames::isOpen(Game& g) {
  return static_cast<bool>(openOverlay(g));
}

void MoreGames::close(Game& g) {
  auto o = openOverlay(g);
  if (!o) return;
  g.services.webView.hide();
  o->removeSelf();
  g.soundmanager->playSound();
}

eng::GroupPtr MoreGames::create(Game& g) {
  if (auto open = openOverlay(g)) return open;
  eng::Display& d = g.display();
  const double visibleW = g.maxVisibleX - g.minVisibleX;
  const double visibleH = g.maxVisibleY - g.minVisibleY;

  auto overlay = d.newGroup();
  overlay->name = kOverlayName;

  auto bar = d.newRect(g.WIDTH / 2, g.minVisibleY + 15, visibleW, 30);
  bar->name = "moregames bar";
  bar->setFillColor(0.3, 0.3, 0.3);
  // The bar hides the scene beneath, so a press on it must not reach what it hides.
  bar->setTouchListener([](const eng::TouchEvent&) {});
  overlay->insert(bar);

  auto title = d.newText("Fennwick Games", g.TEXT, 18);
  title->setFillColor(1, 1, 1);
  title->x = bar->x, title->y = bar->y;
  overlay->insert(title);

  auto closeImage = d.newImage("CloseButtonMoreGames.png", 30, 30);
  closeImage->name = "moregames close";
  // 16 units in from the edge rather than 14, so that the whole 30-unit image is on the screen.
  closeImage->x = g.maxVisibleX - 16, closeImage->y = g.minVisibleY + 15;
  closeImage->setTouchListener([&g](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::Press) MoreGames::close(g);
  });
  overlay->insert(closeImage);

  g.stage().insert(overlay);

  const std::string page = g.config.moreGamesUrl;
  // Links of the page leave the game; the page itself stays on show.
  g.services.webView.show(page, g.WIDTH / 2, g.HEIGHT / 2 + 15, visibleW, visibleH - 30,
                          [&g, page](const std::string& url) {
                            if (url == page) return true;
                            g.services.system.openUrl(url);
                            return false;
                          });
  return overlay;
}

}  // namespace nog
