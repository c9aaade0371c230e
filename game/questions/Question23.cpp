// Join the dots: twenty numbered dots, shown one at a time, trace an outline around a hidden coffin
// while a bomb counts down. Once the last dot is joined the coffin appears and is the only answer.
#include <array>
#include <memory>
#include <string>

#include "engine/display/Color.h"
#include "engine/display/Shapes.h"
#include "game/Game.h"
#include "game/kit/Bomb.h"
#include "game/kit/Pop.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"
#include "game/services/SoundManager.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Join the dots in order!", 8, 370};
const char* const kCoffinText = "Now tap the coffin!";

constexpr int kBombCount = 10;
// Where the dots stand, as offsets from the coffin's centre, in joining order.
constexpr std::array<eng::Point, 20> kDotOffsets{
    {{20, 80},   {40, 40},   {60, 0},   {60, -40},  {90, -40},   {110, -80},  {90, -120},
     {45, -120}, {40, -80},  {0, -110}, {-40, -80}, {-45, -120}, {-90, -120}, {-110, -80},
     {-90, -40}, {-60, -40}, {-65, 0},  {-65, 40},  {-65, 90},   {-15, 90}}};
// Lines run a little below the dots' points, through the circles rather than their numbers.
constexpr double kLineDrop = 4;

struct Dots {
  int next = 1;
  eng::Point previous;
  std::array<eng::Handle<eng::Group>, kDotOffsets.size()> dot;
  eng::Handle<eng::Group> dotLayer, lineLayer;
  eng::Handle<eng::Image> coffin;
  eng::Handle<eng::Text> title;
  eng::Handle<Bomb> bomb;
  bool allJoined() const { return next > static_cast<int>(kDotOffsets.size()); }
};

eng::Point pointOf(const Game& g, int k) {
  const eng::Point o = kDotOffsets[k - 1];
  return {g.WIDTH / 2 + o.x, g.HEIGHT / 2 - 10 + o.y};
}

void showCoffin(const LiveScenePtr& live, Dots& dots) {
  Game& g = live->game();
  if (auto layer = dots.dotLayer.lock()) layer->alpha = 0;
  if (auto layer = dots.lineLayer.lock()) layer->alpha = 0;
  if (auto coffin = dots.coffin.lock()) {
    coffin->alpha = 1;
    coffin->setTouchListener([live](const eng::TouchEvent& e) {
      if (e.phase == eng::Phase::Press) live->right();
    });
  }
  g.pop->showPop(dots.coffin, nullptr, 0.1);
  if (auto title = dots.title.lock()) {
    title->setText(kCoffinText);
    title->alpha = 1;
  }
  if (auto bomb = dots.bomb.lock()) {
    bomb->stopBomb();
    bomb->alpha = 0;
  }
}

// Arguments by value: the dot's own listener, which calls this, is taken off on the way.
void join(LiveScenePtr live, std::shared_ptr<Dots> dots, int k) {
  if (k != dots->next) return;
  Game& g = live->game();
  if (auto title = dots->title.lock()) title->alpha = 0;

  const eng::Point at = pointOf(g, k);
  const eng::Point from = k == 1 ? at : dots->previous;
  auto line = g.display().newLine({{from.x, from.y + kLineDrop}, {at.x, at.y + kLineDrop}});
  line->setStroke(g.questionColour, 4);
  line->name = "line " + std::to_string(k);
  if (auto layer = dots->lineLayer.lock()) layer->insert(line);
  dots->previous = at;
  dots->next = k + 1;

  g.pop->showPop(dots->dot[k - 1]);
  g.soundmanager->playSound();
  if (dots->allJoined())
    showCoffin(live, *dots);
  else if (auto nextDot = dots->dot[k].lock())
    nextDot->alpha = 1;
  // A dot once joined answers no more: a press on it reaches the background.
  if (auto dot = dots->dot[k - 1].lock()) dot->setTouchListener(nullptr);
}

eng::GroupPtr makeDot(const LiveScenePtr& live, const std::shared_ptr<Dots>& dots, int k) {
  Game& g = live->game();
  eng::Display& d = g.display();
  auto dot = d.newGroup();
  dot->name = "dot " + std::to_string(k);
  auto circle = d.newCircle(0, 0, 8);
  circle->setFillColor(1, 1, 1);
  dot->insert(circle);
  auto number = d.newText(std::to_string(k), g.TEXT, 24);
  number->setFillColor(1, 1, 1);
  number->x = 0, number->y = -20;
  dot->insert(number);
  // A finger is wider than the circle: this square widens what answers.
  auto square = d.newRect(0, 0, 45, 45);
  square->alpha = 0;
  square->isHitTestable = true;
  dot->insert(square);
  dot->anchorChildren = true;
  const eng::Point at = pointOf(g, k);
  dot->x = at.x, dot->y = at.y;
  // A dot not shown yet takes no touches, its square included (a transparent group passes them
  // on): a press there lands on whatever lies below, the background or the dot that is due.
  dot->alpha = k == 1 ? 1 : 0;
  dot->setTouchListener([live, dots, k](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::Press) join(live, dots, k);
  });
  return dot;
}

}  // namespace

const char* Question23::explanation() {
  return "Press the dots in number order, from 1 to 20; each dot appears once the one before it is joined. "
         "The bomb takes every life left after 10 seconds. When the twentieth dot is joined the bomb stops "
         "and a coffin appears: press the coffin. Until then a press beside the next dot, or on a dot "
         "already joined, costs a life.";
}

eng::GroupPtr Question23::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  auto dots = std::make_shared<Dots>();
  dots->title = eng::Handle<eng::Text>(scene.questionTextPtr());

  // Presses beside the dots cost a life only while dots remain.
  scene.background().setTouchListener([live, dots](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::Press && !dots->allJoined()) live->wrong();
  });

  auto coffin = d.newImage("Coffin.png", 194, 217);
  coffin->x = g.WIDTH / 2, coffin->y = g.HEIGHT / 2 - 10;
  coffin->alpha = 0;
  coffin->name = "coffin";
  dots->coffin = scene.add(coffin);

  auto lineLayer = d.newGroup();
  lineLayer->name = "lines";
  dots->lineLayer = scene.add(lineLayer);

  auto dotLayer = d.newGroup();
  dotLayer->name = "dots";
  for (int k = 1; k <= static_cast<int>(kDotOffsets.size()); ++k)
    dots->dot[k - 1] = dotLayer->insert(makeDot(live, dots, k));
  dots->dotLayer = scene.add(dotLayer);

  auto bomb = live->bombTakingAllLives(kBombCount);
  bomb->x = g.bombXPosition, bomb->y = g.bombYPosition;
  dots->bomb = bomb;

  return scene.finish({bomb});
}

}  // namespace nog
