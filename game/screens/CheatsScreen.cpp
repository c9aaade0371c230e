#include "game/screens/CheatsScreen.h"

#include <array>
#include <functional>
#include <string>

#include "engine/widgets/PushButton.h"
#include "game/Game.h"
#include "game/services/SoundManager.h"
#include "game/shell/Buttons.h"

namespace nog {

namespace {

struct Tile {
  const char* caption;
  const char* icon;
  const char* name;
};

constexpr std::array<Tile, 3> kTiles{
    {{"Answer Sheet", "OverlayAnswers.png", "answer sheet"},
     {"Infinite Continues", "OverlayInfiniteContinues.png", "infinite continues"},
     {"Mirror Mode", "OverlayMirror.png", "mirror mode"}}};
constexpr double kTileSpacing = 160;
constexpr double kTileHeight = 102.4;

}  // namespace

eng::GroupPtr CheatsScreen::create(Game& g) {
  eng::Display& d = g.display();
  auto scene = d.newGroup();
  scene->name = "cheatsscreen";
  g.goingToAnswersFrom = "cheatsscreen";

  auto title = d.newText("Get Cheats", g.TEXT, 30);
  title->setFillColor(g.questionColour);
  title->x = g.WIDTH / 2, title->y = 40;
  title->name = "title";
  scene->insert(title);

  // Tiles, captions and icons are laid out around the middle tile, then the row as a whole is
  // centred where it belongs.
  auto row = d.newGroup();
  row->name = "cheat tiles";
  for (size_t i = 0; i < kTiles.size(); ++i) {
    const Tile& t = kTiles[i];
    const double x = (static_cast<double>(i) - 1) * kTileSpacing;
    std::function<void()> action = [&g] { g.soundmanager->playSound(); };
    if (i == 0)
      action = [&g] {
        g.soundmanager->playSound();
        g.gotoScene("answersscreen", eng::SceneEffect::SlideFromRight);
      };
    auto tile = eng::PushButton::create(g.rt, {.defaultFile = "MenuSquareButton.png",
                                               .overFile = "MenuSquareButtonDown.png",
                                               .width = 104,
                                               .height = kTileHeight,
                                               .onRelease = std::move(action),
                                               .name = std::string("tile:") + t.name});
    tile->x = x;
    row->insert(tile);

    auto caption = d.newText(t.caption, g.TEXT, 18);
    caption->setFillColor(g.questionColour);
    // Just above the tile: 59 units above its centre would let the caption's box reach a unit
    // over the tile's top edge.
    caption->x = x, caption->y = -(kTileHeight + caption->height()) / 2;
    caption->name = std::string(t.name) + " caption";
    row->insert(caption);

    // No listener: a press on the icon reaches the tile beneath.
    auto icon = d.newImage(t.icon, 70, 70);
    icon->x = x;
    icon->name = std::string(t.name) + " icon";
    row->insert(icon);
  }
  row->anchorChildren = true;
  row->x = g.WIDTH / 2 - 10, row->y = g.HEIGHT / 2 - 5;
  scene->insert(row);

  newBackArrowTo(g, "menu").insertInto(*scene);

  scene->insert(g.HUD);
  return scene;
}

}  // namespace nog
