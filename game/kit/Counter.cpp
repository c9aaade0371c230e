/*
 * Sets a number between two buttons that share one press step and differ only in the amount they
 * add. Each press leaves a copy of the old number falling and fading, then changes the value and
 * drops the live number in from 50 above its home. The value lives in the group, which the
 * callbacks reach through a handle, so a press after the group has gone does nothing.
 */
#include "game/kit/Counter.h"

#include <algorithm>
#include <string>

#include "game/Game.h"
#include "game/services/SoundManager.h"

namespace nog {

namespace {
constexpr double kCounterButtonW = 110, kCounterButtonH = 59;
}  // namespace

std::shared_ptr<Counter> makeNewCounter(Game& g, const CounterSettings& s) {
  auto counter = std::make_shared<Counter>(g.display());
  counter->name = "counter";
  const double minusX = g.WIDTH / 2 + s.minusDx, y = g.HEIGHT / 2 + s.minusDy;
  counter->homeX_ = minusX + s.numberDx, counter->homeY_ = y;

  auto number = g.display().newText("0", g.TEXT, s.numberSize);
  number->name = "counter number";
  // The number keeps its size while it fits between the two buttons (turned on their sides, each
  // as wide as its height), and shrinks when it would reach under them.
  const double plusX = g.WIDTH / 2 + s.plusDx, buttonHalf = kCounterButtonH * s.buttonScale / 2;
  // The distance from the number's home to the nearer button edge, since a centred text grows both
  // ways. With the home 100 from both button centres at scale 1, room is 100 - 29.5 = 70.5 and the
  // width limit 2 * 70.5 - 4 = 137, which leaves 2 free on each side.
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
    // The copy must be made before the value changes, as it carries the outgoing text. It also
    // takes the fit width, so a shrunken number does not jump back to full size as it falls.
    auto copy = g.display().newText(num->text(), num->font(), num->fontSize());
    copy->setFitWidth(num->fitWidth());
    copy->name = "counter falling copy";
    const eng::Color col = num->fill().color;
    copy->setFillColor(col.r, col.g, col.b, col.a);
    // The current position is used rather than the home, so a press during a drop-in lets the copy
    // fall from where the number is seen.
    copy->x = num->x, copy->y = num->y;
    copy->rotation = num->rotation;
    eng::Handle<eng::Text> ch = c->insert(copy);
    g.tweens().to(ch, {.y = copy->y + 50, .alpha = 0}, {.timeMs = 200, .onComplete = [ch] {
                                                          if (auto t = ch.lock()) t->removeSelf();
                                                        }});
    c->value_ += step;
    // A step can overshoot zero: 3 with a step of -5 gives -2 and is stored as 0. A press at 0
    // still plays the animation and the sound.
    if (c->value_ < 0) c->value_ = 0;
    num->setText(std::to_string(c->value_));
    // A quick second press restarts the drop-in from above rather than racing the first.
    g.tweens().cancelOn(num.get());
    num->alpha = 0;
    num->x = c->homeX_, num->y = c->homeY_ - 50;
    g.tweens().to(c->number, {.x = c->homeX_, .y = c->homeY_, .alpha = 1}, {.timeMs = 200});
    g.soundmanager->playSound();
  };

  // This helper captures by reference and is used only within this call. The onRelease it installs
  // outlives the call, so that one holds its own copies of press and step.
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
