// A row of four balloons and a bomb. The question names one place in the row; the player pops the
// balloon there, a new row grows and names a place again, ten times before the bomb goes off.
#include <array>
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/kit/Bomb.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"
#include "game/services/SoundManager.h"

namespace nog {

namespace {

// Places in the row, counted from the left of the scene as built (positions 1 to 4).
constexpr std::array<const char*, 4> kPlaces{"outer left", "inner left", "inner right", "outer right"};
constexpr int kPops = 10;
constexpr int kBombCount = 10;
constexpr double kSpacing = 120;

// Two short lines, both clear of the bomb at the top right: "Pop the outer" / "left balloon!".
std::string titleFor(int position) {
  std::string place = kPlaces[position - 1];
  place[place.find(' ')] = '\n';
  return "Pop the " + place + " balloon!";
}

struct Row {
  int target = 1;
  int pops = 0;
  eng::Handle<eng::Group> balloons;
  eng::Handle<Bomb> bomb;
  eng::Handle<eng::Text> title;
};

void buildRow(const LiveScenePtr& live, const std::shared_ptr<Row>& row);

void pop(const LiveScenePtr& live, const std::shared_ptr<Row>& row, const eng::Handle<eng::Image>& balloon) {
  Game& g = live->game();
  g.soundmanager->playSound("balloonpop");
  if (++row->pops >= kPops) {
    if (auto b = row->bomb.lock()) b->stopBomb();
    live->advance();
    return;
  }
  auto scene = live->group().lock();
  auto shown = balloon.lock();
  if (scene && shown) {
    eng::Bounds box = shown->contentBounds();
    eng::Point at = scene->contentToLocal({box.centerX(), box.centerY()});
    auto burst = g.display().newImage("BalloonPop.png", 120, 129);
    burst->x = at.x, burst->y = at.y;
    burst->name = "balloon burst";
    eng::Handle<eng::Image> b = scene->insert(burst);
    g.tweens().to(b, {.alpha = 0}, {.timeMs = 200, .onComplete = [b] {
                                      if (auto x = b.lock()) x->removeSelf();
                                    }});
  }
  buildRow(live, row);
}

void buildRow(const LiveScenePtr& live, const std::shared_ptr<Row>& row) {
  Game& g = live->game();
  auto scene = live->group().lock();
  if (!scene) return;
  if (auto old = row->balloons.lock()) old->removeSelf();

  row->target = g.mRand(1, 4);
  if (auto t = row->title.lock()) t->setText(titleFor(row->target));

  auto group = g.display().newGroup();
  group->name = "balloon row";
  for (int k = 1; k <= 4; ++k) {
    auto balloon = g.display().newImage("Balloon.png", 107, 136);
    balloon->x = (k - 1) * kSpacing, balloon->y = 0;
    balloon->name = "balloon " + std::to_string(k);
    balloon->xScale = balloon->yScale = 0.01;
    balloon->alpha = 0;
    eng::Handle<eng::Image> self = balloon;
    const bool right = k == row->target;
    balloon->setTouchListener([live, row, self, right](const eng::TouchEvent& e) {
      if (e.phase != eng::Phase::Press) return;
      if (right)
        pop(live, row, self);
      else
        live->wrong();
    });
    group->insert(balloon);
    g.tweens().to(self, {.xScale = 1, .yScale = 1, .alpha = 1},
                  {.timeMs = static_cast<double>(g.mRand(400, 800)), .easing = eng::Easing::InOutBack});
  }
  group->anchorChildren = true;
  group->x = g.WIDTH / 2, group->y = g.HEIGHT / 2 - 10;
  row->balloons = scene->insert(group);
  if (auto b = row->bomb.lock()) b->toFront();
}

}  // namespace

const char* Question18::explanation() {
  return "The question names a place in the row of four balloons, counted from the left: outer left, inner "
         "left, inner right or outer right. Press the balloon at that place; a new row appears and names a "
         "place again, which may be the same one. Pop the named balloon ten times before the bomb goes off. "
         "In mirror mode the row is shown mirrored, so the outer left balloon is the one at the right end.";
}

eng::GroupPtr Question18::create(Game& g) {
  QuestionScene scene(g, {titleFor(1), 12, 390});
  const LiveScenePtr& live = scene.live();
  auto row = std::make_shared<Row>();
  row->title = scene.questionTextPtr();
  // No listener on the background: presses beside the balloons cost nothing.

  auto bomb = live->bomb(kBombCount, [live] {
    live->game().rt.touch.releaseAllFocus();
    live->loseAllLives();
  });
  bomb->x = g.maxVisibleX - 80, bomb->y = g.minVisibleY + 30;
  row->bomb = bomb;

  eng::GroupPtr group = scene.finish({bomb});
  buildRow(live, row);
  return group;
}

}  // namespace nog
