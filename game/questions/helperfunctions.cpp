/*
 * Builds the widgets that question scenes share (answer buttons, a countdown bomb, a number
 * counter, an edge glow) and the behaviours they lean on: popping, dragging and box overlap. The
 * make functions return a shared pointer to an object not yet inserted, which the caller must
 * place in a scene. Timer, tween and touch callbacks hold handles instead of owning pointers and
 * lock them on use, so a widget removed early is found gone. The bomb ties most of this together:
 * its countdown tick pops it through showPop, which records running pops in popping_, and at zero
 * it schedules explode, which works on the Stage rather than on the bomb.
 */
#include "game/questions/helperfunctions.h"

#include <algorithm>
#include <string>

#include "game/Game.h"
#include "game/questions/gentle.h"
#include "game/services/soundmanager.h"

namespace nog {

// The colour goes to the children present now. One inserted later keeps its own colour until the
// next call.
void TintGroup::tint(double red, double green, double blue) {
  r = red, g = green, b = blue;
  for (const auto& c : children()) c->setFillColor(red, green, blue);
}

void Bomb::stopBomb() {
  // The wiggle timer doubles as the counting flag. It is cleared here and at zero, so a later call
  // ends at this test, as does a call on a Bomb not built by makeNewBomb, whose timers_ and
  // tweens_ are null.
  if (!wiggleTimer_) return;
  timers_->cancel(countdownTimer_);
  timers_->cancel(wiggleTimer_);
  countdownTimer_ = {}, wiggleTimer_ = {};
  // The fuse runs on tweens, not timers, so it needs its own cancelling; otherwise the wick and
  // spark would go on sliding after the count had frozen.
  tweens_->cancel(wickTween_);
  tweens_->cancel(sparkTween_);
}

// The two effects take the parameter rather than game_, because members are initialised in
// declaration order and game_ comes after them.
Helper::Helper(Game& game) : shakenew(game), rainbowscreen(game), game_(game) {}

Helper::~Helper() = default;

bool Helper::isPopping(const eng::DisplayObject& obj) const {
  // An object removed in mid-pop never reaches the step that takes it off the list, so dead
  // handles are dropped here. That is why popping_ is mutable in a const query.
  std::erase_if(popping_, [](const auto& h) { return !h; });
  for (const auto& h : popping_)
    if (h.lock().get() == &obj) return true;
  return false;
}

// Chains two relative tweens: with step 0.2 a scale of 1 grows to 1.2 and returns to 1. Being
// relative, they bring back whatever scale the object had at the start, so callers need not pass
// it.
void Helper::showPop(const eng::Handle<eng::DisplayObject>& obj, std::function<void()> onDone, double step) {
  auto o = obj.lock();
  if (!o || isPopping(*o)) return;
  popping_.push_back(obj);
  eng::Tweens& tw = game_.tweens();
  tw.to(obj, {.xScale = step, .yScale = step},
        {.timeMs = 50, .delta = true, .onComplete = [this, obj, step, &tw, onDone = std::move(onDone)] {
           // If the object went away during the first half, the chain ends here and onDone does
           // not run.
           if (!obj) return;
           tw.to(obj, {.xScale = -step, .yScale = -step},
                 {.timeMs = 50, .delta = true, .onComplete = [this, obj, onDone] {
                    // The entry goes before onDone runs, so onDone can start another pop on the
                    // same object without having it dropped.
                    if (auto o = obj.lock())
                      std::erase_if(popping_, [&](const auto& h) { return h.lock() == o; });
                    if (onDone) onDone();
                  }});
         }});
}

// Sets x but leaves y to the caller. The label is inserted after the button, which puts it on top.
std::shared_ptr<SingleButton> Helper::makeNewSingleButton(const std::string& label, Side side,
                                                          std::function<void()> action) {
  Game& g = game_;
  auto group = std::make_shared<SingleButton>(g.display());
  group->name = "answer:" + label;
  auto btn = eng::PushButton::create(g.rt, {.defaultFile = "SingleButton.png",
                                            .overFile = "SingleButtonDown.png",
                                            .width = g.singleButtonW,
                                            .height = g.singleButtonH,
                                            .onRelease = std::move(action),
                                            .name = "answer button:" + label});
  group->btn = group->insert(btn);

  auto text = g.display().newText(label, g.TEXT, 13, 150, eng::Align::Center);
  text->name = "answer label:" + label;
  text->setFillColor(g.btnTextColorUp);
  // A button 57 high gives a limit of about 18.5. The loop tests the height before each growth, so
  // it settles on the first size whose block is taller than the limit, or on 200.
  const double limit = btn->height() / 2 - 10;
  // The bound only guards against a font that reports no height.
  for (int size = 13; text->height() <= limit && size < 200; ++size) text->setFontSize(size + 1);
  group->label = group->insert(text);

  group->anchorChildren = true;
  group->x = side == Side::Left ? g.minVisibleX + 95 : g.maxVisibleX - 95;
  return group;
}

namespace {
// The dark face of the round body, inside its rim: 46 of the picture's 59 units across.
constexpr double kBombFaceWidth = 46;
}  // namespace

// The count starts here, not when the caller inserts the bomb. A startCount of 0 or less starts no
// countdown, so neither onZero nor the explosion follows; the bomb just wiggles until it is
// stopped or gone.
std::shared_ptr<Bomb> Helper::makeNewBomb(int startCount, std::function<void()> onZero) {
  Game& g = game_;
  auto bomb = std::make_shared<Bomb>(g.display());
  bomb->name = "bomb";
  bomb->timers_ = &g.timers();
  bomb->tweens_ = &g.tweens();
  bomb->count_ = startCount;

  auto wick = g.display().newImage("Bomb_wick.png", 33, 31);
  wick->name = "bomb wick";
  // The wick hangs from its lower left corner, so its position names the end that meets the body.
  wick->anchorX = 0, wick->anchorY = 1;
  wick->x = 0, wick->y = -15;
  auto body = g.display().newImage("Bomb_bomb.png", 59, 56);
  body->name = "bomb body";
  auto spark = g.display().newImage("Bomb_fuse.png", 38, 39);
  spark->name = "bomb spark";
  // This is the wick's free end: from its lower left corner at (0, -15), 33 to the right and 31 up
  // gives (33, -46). Change the wick's size or place and this must follow.
  spark->x = 33, spark->y = -46;
  spark->rotation = g.mRand(1, 360);
  auto number = g.display().newText(std::to_string(startCount), g.TEXT, 50);
  number->name = "bomb number";
  // A single digit keeps its size; "10" at it would spill over the round body's rim.
  number->setFitWidth(kBombFaceWidth);
  number->setFillColor(1, 1, 1);
  number->x = 0, number->y = 3;
  // Insertion order is drawing order: the body covers the lower wick, and the number lies over
  // everything.
  bomb->wick = bomb->insert(wick);
  bomb->body = bomb->insert(body);
  bomb->spark = bomb->insert(spark);
  bomb->number = bomb->insert(number);
  bomb->anchorChildren = true;

  // The callbacks capture this handle because a shared pointer inside them would keep a removed
  // bomb alive.
  eng::Handle<Bomb> self = bomb;
  eng::Timers& timers = g.timers();
  // The timers belong to the bomb: when it has gone with its scene they end with it.
  const eng::Timers::Owner owner = eng::Handle<eng::DisplayObject>(self);
  // Each callback must be able to cancel its own timer, but the timer's handle exists only once
  // start or every has returned. The shared box is captured empty and filled by that return.
  auto countdownId = std::make_shared<eng::TimerHandle>();
  auto wiggleId = std::make_shared<eng::TimerHandle>();

  if (startCount > 0) {
    *countdownId = timers.start(
        1000, startCount,
        [this, &g, &timers, self, countdownId, onZero](int) {
          auto b = self.lock();
          if (!b) {
            timers.cancel(*countdownId);
            return;
          }
          // With a startCount of 3 the number reads 2, 1 and 0 after one, two and three seconds.
          b->count_ -= 1;
          auto num = b->number.lock();
          if (num) num->setText(std::to_string(b->count_));
          showPop(self);
          if (num) {
            // The new digit appears tilted and at double size, then settles in 500 ms, well before
            // the next tick.
            num->rotation = g.mRand(-70, 70);
            num->xScale = num->yScale = 2;
            g.tweens().to(b->number, {.xScale = 1, .yScale = 1, .rotation = 0}, {.timeMs = 500});
          }
          if (b->count_ == 0) {
            // The countdown has used up its startCount ticks and ends by itself, but the wiggle
            // would run on without this. Emptying both handles turns isCounting false and makes a
            // later stopBomb do nothing.
            timers.cancel(b->wiggleTimer_);
            b->wiggleTimer_ = {};
            b->countdownTimer_ = {};
            b->reachedZero_ = true;
            // This timer is given no owner, unlike the bomb's other two, so the explosion still
            // comes if onZero removes the bomb. It captures this, so the Helper must outlive it.
            timers.after(1, [this] { explode(); });
            // Runs last, when the bomb's state is settled: onZero already sees hasReachedZero true
            // and isCounting false.
            if (onZero) onZero();
          }
        },
        owner);
  }
  *wiggleId = timers.every(
      30,
      [&g, &timers, self, wiggleId](int) {
        auto b = self.lock();
        if (!b) {
          timers.cancel(*wiggleId);
          return;
        }
        b->rotation = g.mRand(-1, 1);
        // The spark flickers by taking a random turn and a scale between 0.9 and 1.1 every 30 ms.
        if (auto s = b->spark.lock()) {
          s->rotation = g.mRand(1, 360);
          s->xScale = s->yScale = g.mRand(9, 11) / 10.0;
        }
      },
      owner);
  // Copies for stopBomb, which has no access to the shared boxes.
  bomb->countdownTimer_ = *countdownId;
  bomb->wiggleTimer_ = *wiggleId;

  // The fuse burns for exactly the whole count: 10 ticks give 10000 ms. The relative move takes
  // the wick from (0, -15) to (-15, 5), sinking behind the body, and the spark from (33, -46) to
  // (18, -26), so the two stay joined.
  const eng::TweenParams fuse{.timeMs = startCount * 1000.0, .easing = eng::Easing::Linear, .delta = true};
  bomb->wickTween_ = g.tweens().to(bomb->wick, {.x = -15, .y = 20}, fuse);
  bomb->sparkTween_ = g.tweens().to(bomb->spark, {.x = -15, .y = 20}, fuse);
  return bomb;
}

// Uses nothing of the bomb, which may be gone by now. The flash goes on the Stage, so a change of
// scene does not take it away.
void Helper::explode() {
  Game& g = game_;
  auto flash = g.display().newRect(g.WIDTH / 2, g.HEIGHT / 2, g.maxVisibleX - g.minVisibleX + 50,
                                   g.maxVisibleY - g.minVisibleY + 50);
  flash->name = "bomb flash";
  flash->setFillColor(1, 1, 1);
  eng::Handle<eng::Rect> h = g.stage().insert(flash);
  if (g.reduceFlashing()) {
    // A soft warm glow that swells and fades over the flash's own second, never white.
    flash->setFillColor(250.0 / 255, 156.0 / 255, 60.0 / 255);
    flash->alpha = 0;
    // The glow starts invisible and rises to 0.3; the fade below waits until this rise is over.
    g.tweens().to(h, {.alpha = 0.3}, {.timeMs = gentle::kFadeInMs, .delayMs = 90});
  }
  // In the white case the flash holds at full strength for 90 ms before fading. With reduced
  // flashing the delay grows by kFadeInMs, so the two alpha tweens follow each other instead of
  // fighting. The rectangle removes itself at the end, or one would stay on the Stage after each
  // explosion.
  g.tweens().to(
      h, {.alpha = 0},
      {.timeMs = 1000, .delayMs = 90 + (g.reduceFlashing() ? gentle::kFadeInMs : 0), .onComplete = [h] {
         if (auto f = h.lock()) f->removeSelf();
       }});
  shakenew.create({.duration = 999, .amount = 7, .autoSlowDown = true, .slowSpeed = 0.96});
  g.soundmanager->playSound("bomb");
}

std::shared_ptr<TintGroup> Helper::makeOuterGlow() {
  Game& g = game_;
  auto glow = std::make_shared<TintGroup>(g.display());
  glow->name = "outer glow";
  struct Edge {
    const char* name;
    double rotation, x, y;
  };
  // One picture, 570 by 66, serves all four edges by rotation. The inset of 33 is half its
  // thickness, so its outer side lies exactly on the visible edge.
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

// Two spans meet when one of them starts inside the other, and the boxes meet when this holds on
// both axes. Spans 0 to 10 and 10 to 20 count as touching; 0 to 10 and 11 to 20 do not.
bool Helper::hitTestObjects(const eng::DisplayObject& a, const eng::DisplayObject& b) {
  const eng::Bounds p = a.contentBounds(), q = b.contentBounds();
  const bool xs = (p.xMin <= q.xMin && q.xMin <= p.xMax) || (q.xMin <= p.xMin && p.xMin <= q.xMax);
  const bool ys = (p.yMin <= q.yMin && q.yMin <= p.yMax) || (q.yMin <= p.yMin && p.yMin <= q.yMax);
  return xs && ys;
}

// Unlike makeNewSingleButton, the label is part of the button itself, at a fixed size that does
// not adapt to long text. The caller sets the position.
std::shared_ptr<eng::PushButton> Helper::makeSingleStyleButton(const std::string& label,
                                                               std::function<void()> onRelease) {
  Game& g = game_;
  return eng::PushButton::create(g.rt, {.defaultFile = "SingleButton.png",
                                        .overFile = "SingleButtonDown.png",
                                        .width = g.singleButtonW - 20,
                                        .height = g.singleButtonH,
                                        .label = label,
                                        .font = g.TEXT,
                                        .fontSize = 22,
                                        .labelXOffset = g.menubtnXOffset,
                                        .labelYOffset = g.menubtnYOffset,
                                        .labelColor = {g.btnTextColorUp, g.btnTextColorDown},
                                        .onRelease = std::move(onRelease)});
}

void Helper::addDraggable(const eng::Handle<eng::DisplayObject>& obj, bool clamps, DragStep onPress,
                          DragStep onRelease) {
  auto o = obj.lock();
  if (!o) return;
  struct DragState {
    bool hasOffset = false;
    double dx = 0, dy = 0;
  };
  Game& g = game_;
  // The listener lambda is not mutable, so the state that changes between events sits behind a
  // pointer.
  auto st = std::make_shared<DragState>();
  o->setTouchListener([&g, obj, clamps, st, onPress = std::move(onPress),
                       onRelease = std::move(onRelease)](const eng::TouchEvent& e) {
    auto self = obj.lock();
    if (!self) return;
    // The owner's steps may take this listener off the object (removeDraggable); keep what they
    // need alive on the stack and touch no capture after them.
    switch (e.phase) {
      case eng::Phase::Press: {
        g.rt.touch.setFocus(obj, e.id);
        st->hasOffset = true;
        // Remembers where on the object the finger landed, so that it does not jump to the finger.
        // Pressed at x 110 with the object at 100, dx is 10, and a move to 150 puts the object at
        // 140.
        st->dx = e.x - self->x, st->dy = e.y - self->y;
        if (onPress) {
          DragStep step = onPress;
          step(e);
        }
        break;
      }
      case eng::Phase::Move: {
        // Without an earlier press there is no offset to apply.
        if (!st->hasOffset) break;
        self->x = e.x - st->dx, self->y = e.y - st->dy;
        if (clamps) {
          // The limits are for the centre, hence the half sizes. With the visible bottom at 600
          // and a height of 100, the centre stops at 500: 50 for the half height and 50 kept free
          // below.
          const double w = self->width(), h = self->height();
          if (self->x >= g.maxVisibleX - w / 2)
            self->x = g.maxVisibleX - w / 2;
          else if (self->x <= g.minVisibleX + w / 2)
            self->x = g.minVisibleX + w / 2;
          if (self->y >= g.maxVisibleY - h / 2 - 50)
            self->y = g.maxVisibleY - h / 2 - 50;
          else if (self->y <= g.minVisibleY + h / 2)
            self->y = g.minVisibleY + h / 2;
        }
        break;
      }
      case eng::Phase::Release:
      case eng::Phase::Cancel: {
        // A cancelled touch takes the same path as a release, so the focus is given back and the
        // owner's closing step runs in both cases.
        g.rt.touch.releaseFocus(e.id);
        if (onRelease) {
          DragStep step = onRelease;
          step(e);
        }
        break;
      }
    }
  });
}

void Helper::removeDraggable(const eng::Handle<eng::DisplayObject>& obj) {
  // Clears whatever touch listener the object has, even one that addDraggable did not set.
  if (auto o = obj.lock()) o->setTouchListener(nullptr);
}

namespace {
constexpr double kCounterButtonW = 110, kCounterButtonH = 59;
}  // namespace

// Places everything in canvas coordinates, and both buttons share one press routine that differs
// only in its step.
std::shared_ptr<Counter> Helper::makeNewCounter(const CounterSettings& s) {
  Game& g = game_;
  auto counter = std::make_shared<Counter>(g.display());
  counter->name = "counter";
  const double minusX = g.WIDTH / 2 + s.minusDx, y = g.HEIGHT / 2 + s.minusDy;
  counter->homeX_ = minusX + s.numberDx, counter->homeY_ = y;

  auto number = g.display().newText("0", g.TEXT, s.numberSize);
  number->name = "counter number";
  // The number keeps its size while it fits between the two buttons (turned on their sides, each
  // as wide as its height), and shrinks when it would reach under them.
  const double plusX = g.WIDTH / 2 + s.plusDx, buttonHalf = kCounterButtonH * s.buttonScale / 2;
  // The number is centred on its home, so the narrower side decides. For kCounterQuestion25 the
  // half button is 59 * 0.8 / 2 = 23.6, leaving 46.4 on the left and 41.4 on the right; the fit
  // width is 2 * 41.4 - 4 = 78.8, a gap of 2 on each side.
  const double room =
      std::min(counter->homeX_ - (minusX + buttonHalf), (plusX - buttonHalf) - counter->homeX_);
  number->setFitWidth(2 * room - 4);
  number->setFillColor(g.questionColour);
  number->x = counter->homeX_, number->y = counter->homeY_;

  eng::Handle<Counter> self = counter;
  auto press = [&g, self](int step) {
    auto c = self.lock();
    if (!c) return;
    auto num = c->number.lock();
    if (!num) return;
    // Must be made before the text changes, since the copy shows the old value falling away while
    // the new one drops in.
    auto copy = g.display().newText(num->text(), num->font(), num->fontSize());
    // Without the same fit width, a shrunk number would have a larger copy.
    copy->setFitWidth(num->fitWidth());
    copy->name = "counter falling copy";
    const eng::Color col = num->fill().color;
    copy->setFillColor(col.r, col.g, col.b, col.a);
    copy->x = num->x, copy->y = num->y;
    copy->rotation = num->rotation;
    eng::Handle<eng::Text> ch = c->insert(copy);
    g.tweens().to(ch, {.y = copy->y + 50, .alpha = 0}, {.timeMs = 200, .onComplete = [ch] {
                                                          if (auto t = ch.lock()) t->removeSelf();
                                                        }});
    c->value_ += step;
    // A step past zero stops at zero: from 0, a step of -1 leaves 0, though the animation and
    // sound still play.
    if (c->value_ < 0) c->value_ = 0;
    num->setText(std::to_string(c->value_));
    // A quick second press restarts the drop-in from above rather than racing the first.
    g.tweens().cancelOn(num.get());
    num->alpha = 0;
    // Starts from the stored home, not the current place, so presses during a drop-in do not shift
    // the number.
    num->x = c->homeX_, num->y = c->homeY_ - 50;
    g.tweens().to(c->number, {.x = c->homeX_, .y = c->homeY_, .alpha = 1}, {.timeMs = 200});
    g.soundmanager->playSound();
  };

  auto makeButton = [&](const char* name, int step, double x, double rotation) {
    auto b = eng::PushButton::create(g.rt, {.defaultFile = "CounterButton.png",
                                            .overFile = "CounterButtonDown.png",
                                            .width = kCounterButtonW,
                                            .height = kCounterButtonH,
                                            .onRelease = [press, step] { press(step); },
                                            .name = name});
    b->xScale = b->yScale = s.buttonScale;
    b->rotation = rotation;
    b->x = x, b->y = y;
    return b;
  };
  // Both scenes that use it layer the buttons below the number.
  counter->minus = counter->insert(makeButton("counter minus", s.minusStep, minusX, -90));
  counter->plus = counter->insert(makeButton("counter plus", s.plusStep, plusX, 90));
  counter->number = counter->insert(number);
  return counter;
}

}  // namespace nog
