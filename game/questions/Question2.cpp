// Twelve calendar tiles; the month of Halloween shows up twice, and only the copy with its true
// day count, standing where the last month belongs, is right.
#include <array>

#include "game/Game.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Spooky season! When is Halloween?", 7, 370};

struct TileWords {
  const char* month;
  int days;
};
// Every month shows its true day count but one: the month of Halloween comes twice, at its own
// place with a day too few, and in the last month's place with its true 31 days.
constexpr std::array<TileWords, 12> kTiles{{{"January", 31},
                                            {"February", 28},
                                            {"March", 31},
                                            {"April", 30},
                                            {"May", 31},
                                            {"June", 30},
                                            {"July", 31},
                                            {"August", 31},
                                            {"September", 30},
                                            {"October", 30},
                                            {"November", 30},
                                            {"October", 31}}};
constexpr int kRightTile = 12;

eng::GroupPtr makeTile(const LiveScenePtr& live, int k) {
  Game& g = live->game();
  eng::Display& d = g.display();
  const TileWords& w = kTiles[k - 1];
  auto tile = d.newGroup();
  tile->anchorChildren = true;
  tile->name = "tile " + std::to_string(k);

  auto page = d.newImage("Calendar.png", 68, 68);
  page->name = "calendar page";
  tile->insert(page);

  auto month = d.newText(w.month, g.TEXT, 12);
  month->y = -19;
  month->setFillColor(1, 1, 1);
  month->name = "month";
  tile->insert(month);

  auto days = d.newText(std::to_string(w.days), g.TEXT, 34);
  days->y = 6;
  days->name = "days";
  tile->insert(days);

  tile->setTouchListener([live, k](const eng::TouchEvent& e) {
    if (e.phase != eng::Phase::Press) return;
    if (k == kRightTile)
      live->right();
    else
      live->wrong();
  });
  return tile;
}

}  // namespace

const char* Question2::explanation() {
  return "October shows up twice. Only the last tile, in December's place, has October's true 31 days: press "
         "that one.";
}

eng::GroupPtr Question2::create(Game& g) {
  QuestionScene scene(g, kTitle);
  // No listener on the background: a press between the tiles costs nothing.

  auto tiles = g.display().newGroup();
  tiles->name = "calendar";
  for (int k = 1; k <= 12; ++k) {
    auto tile = makeTile(scene.live(), k);
    int c = (k - 1) % 6, r = k <= 6 ? 0 : 1;
    tile->x = 47 + 76 * c, tile->y = 128 + 76 * r;
    tiles->insert(tile);
  }
  tiles->anchorChildren = true;
  tiles->x = g.WIDTH / 2, tiles->y = g.HEIGHT / 2;
  scene.addBelowQuestionText(tiles);

  return scene.finish();
}

}  // namespace nog
