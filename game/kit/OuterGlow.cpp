/*
 * Lays the same picture along the four edges of the visible area inside one TintGroup, so that a
 * single tint call colours them all.
 */
#include "game/kit/OuterGlow.h"

#include <string>

#include "game/Game.h"

namespace nog {

std::shared_ptr<TintGroup> makeOuterGlow(Game& g) {
  auto glow = std::make_shared<TintGroup>(g.display());
  glow->name = "outer glow";
  struct Edge {
    const char* name;
    double rotation, x, y;
  };
  // The inset of 33 is half the picture's height of 66, so its long outer side lies on the edge,
  // also when turned by 90 degrees.
  const Edge edges[] = {
      {"top", 0, g.WIDTH / 2, g.minVisibleY + 33},
      {"right", 90, g.maxVisibleX - 33, g.HEIGHT / 2},
      {"bottom", 180, g.WIDTH / 2, g.maxVisibleY - 33},
      {"left", -90, g.minVisibleX + 33, g.HEIGHT / 2},
  };
  for (const Edge& e : edges) {
    auto img = g.display().newImage("OuterGlow.png", 570, 66);
    img->name = std::string("outer glow ") + e.name;
    img->rotation = e.rotation;
    img->x = e.x, img->y = e.y;
    glow->insert(img);
  }
  return glow;
}

}  // namespace nog
