// The title flashes a call to gather the sweets, then 49 candies and a bomb appear. Touching
// every candy before the bomb goes off is all it takes; a finger swept across the grid collects
// each candy it passes over.
#include <memory>
#include <string>

#include "engine/display/Color.h"
#include "game/Game.h"
#include "game/kit/Bomb.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"
#include "game/services/SoundManager.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Get ready to grab all the candy!", 26, 390};

constexpr int kColumns = 7, kRows = 7;
constexpr int kCandies = kColumns * kRows;
constexpr double kColumnGap = 70, kRowGap = 35;
constexpr double kFlashMs = 150;
constexpr int kFlashes = 10;
constexpr double kLayMs = kFlashMs * kFlashes;
constexpr int kBombCount = 6;

struct Sweep {
  int collected = 0;
};

// Runs from the candy's own listener, which it takes away: everything it needs arrives by value,
// and nothing of the listener's captures is read after the listener is gone.
void collect(LiveScenePtr live, std::shared_ptr<Sweep> sweep, eng::Handle<eng::Image> candy) {
  auto c = candy.lock();
  if (!c || !c->hasTouchListener()) return;
  c->setTouchListener(nullptr);
  Game& g = live->game();
  g.tweens().to(candy, {.xScale = 1.5, .yScale = 1.5, .alpha = 0},
                {.timeMs = 200, .easing = eng::Easing::InBack, .onComplete = [candy] {
                   if (auto x = candy.lock()) x->removeSelf();
                 }});
  g.soundmanager->playSound();
  if (++sweep->collected == kCandies) live->advance();
}

void layCandies(const LiveScenePtr& live, const eng::Handle<eng::Text>& title) {
  Game& g = live->game();
  auto group = live->group().lock();
  if (!group) return;
  if (auto t = title.lock()) t->alpha = 0;

  auto grid = g.display().newGroup();
  grid->name = "candy grid";
  auto sweep = std::make_shared<Sweep>();
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      auto candy = g.display().newImage("Candy.png", 72, 37);
      candy->x = col * kColumnGap, candy->y = row * kRowGap;
      candy->rotation = g.mRand(-30, 30);
      candy->name = "candy " + std::to_string(row * kColumns + col + 1);
      eng::Handle<eng::Image> h = grid->insert(candy);
      // A press on the candy, or a finger arriving on it in a move, collects it.
      candy->setTouchListener([live, sweep, h](const eng::TouchEvent& e) {
        if (e.phase == eng::Phase::Press || e.phase == eng::Phase::Move) collect(live, sweep, h);
      });
    }
  }
  // Centred by the candies' places rather than by a live box around them: the box shrinks as
  // candies go, and the rest must not move under the finger.
  grid->x = g.WIDTH / 2 - (kColumns - 1) * kColumnGap / 2;
  grid->y = g.HEIGHT / 2 - 25 - (kRows - 1) * kRowGap / 2;
  // Under the HUD, which the scene already holds; the bomb then goes on top of it.
  const auto& kids = group->children();
  size_t hud = kids.size();
  for (size_t i = 0; i < kids.size(); ++i)
    if (kids[i] == g.HUD) hud = i;
  group->insertAt(hud, grid);

  auto bomb = live->bombTakingAllLives(kBombCount);
  bomb->x = g.maxVisibleX - 80, bomb->y = g.minVisibleY + 30;
  group->insert(bomb);
}

}  // namespace

const char* Question11::explanation() {
  return "After the title has flashed, 49 candies appear with a bomb of 6 seconds. Touch every candy before "
         "the bomb goes off: sweeping one finger across the rows collects every candy it passes over.";
}

eng::GroupPtr Question11::create(Game& g) {
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  eng::Text& text = scene.questionText();
  text.y = g.HEIGHT / 2 - 40;
  eng::Handle<eng::Text> title = scene.questionTextPtr();
  // Odd firings turn it purple, even ones back, so the tenth leaves the question colour.
  live->repeat(kFlashMs, kFlashes, [&g, title](int n) {
    auto t = title.lock();
    if (!t) return;
    const eng::Color purple = eng::Color::of255(146, 73, 255);
    if (n % 2 == 1)
      t->setFillColor(purple.r, purple.g, purple.b);
    else
      t->setFillColor(g.questionColour);
  });
  live->after(kLayMs, [live, title] { layCandies(live, title); });
  return scene.finish();
}

}  // namespace nog
