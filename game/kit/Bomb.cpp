/*
 * Runs a countdown from two repeating timers and two fuse tweens, all started while the group is
 * being built. The one-second timer lowers the count and, on zero, ends the wiggle, schedules the
 * blast and then runs the caller's action. Each firing locks a handle to the bomb first, so the
 * timers do not keep it alive. The blast draws on the stage and needs only the Game, so it does
 * not depend on the bomb still existing.
 */
#include "game/kit/Bomb.h"

#include <memory>
#include <string>

#include "game/Game.h"
#include "game/effects/Gentle.h"
#include "game/effects/Shake.h"
#include "game/kit/Pop.h"
#include "game/services/SoundManager.h"

namespace nog {

void Bomb::stopBomb() {
  // The wiggle timer doubles as the running flag. Reaching zero and stopping both clear it, so
  // later calls end here. A Bomb not set up by makeNewBomb has null timers_ and tweens_, and this
  // test also returns before they are used.
  if (!wiggleTimer_) return;
  timers_->cancel(countdownTimer_);
  timers_->cancel(wiggleTimer_);
  countdownTimer_ = {}, wiggleTimer_ = {};
  tweens_->cancel(wickTween_);
  tweens_->cancel(sparkTween_);
}

namespace {
// The dark face of the round body, inside its rim: 46 of the picture's 59 units across.
constexpr double kBombFaceWidth = 46;
}  // namespace

std::shared_ptr<Bomb> makeNewBomb(Game& g, int startCount, std::function<void()> onZero) {
  auto bomb = std::make_shared<Bomb>(g.display());
  bomb->name = "bomb";
  bomb->timers_ = &g.timers();
  bomb->tweens_ = &g.tweens();
  bomb->count_ = startCount;

  auto wick = g.display().newImage("Bomb_wick.png", 33, 31);
  wick->name = "bomb wick";
  // Anchored at its bottom left corner on (0, -15), the 33 x 31 wick spans x 0 to 33 and y -46 to
  // -15. The spark's position (33, -46) is therefore the wick's upper right tip.
  wick->anchorX = 0, wick->anchorY = 1;
  wick->x = 0, wick->y = -15;
  auto body = g.display().newImage("Bomb_bomb.png", 59, 56);
  body->name = "bomb body";
  auto spark = g.display().newImage("Bomb_fuse.png", 38, 39);
  spark->name = "bomb spark";
  spark->x = 33, spark->y = -46;
  spark->rotation = g.mRand(1, 360);
  auto number = g.display().newText(std::to_string(startCount), g.TEXT, 50);
  number->name = "bomb number";
  // A single digit keeps its size; "10" at it would spill over the round body's rim.
  number->setFitWidth(kBombFaceWidth);
  number->setFillColor(1, 1, 1);
  number->x = 0, number->y = 3;
  bomb->wick = bomb->insert(wick);
  bomb->body = bomb->insert(body);
  bomb->spark = bomb->insert(spark);
  bomb->number = bomb->insert(number);
  bomb->anchorChildren = true;

  eng::Handle<Bomb> self = bomb;
  eng::Timers& timers = g.timers();
  // The timers belong to the bomb: when it has gone with its scene they end with it.
  const eng::Timers::Owner owner = eng::Handle<eng::DisplayObject>(self);
  // A callback needs its own timer's handle to cancel itself, but the handle exists only once the
  // timer has been started. The shared cell is captured empty and filled by the assignment.
  auto countdownId = std::make_shared<eng::TimerHandle>();
  auto wiggleId = std::make_shared<eng::TimerHandle>();

  // A start count of zero or less makes no countdown, so onZero never runs and the bomb only
  // wiggles.
  if (startCount > 0) {
    *countdownId = timers.start(
        1000, startCount,
        [&g, &timers, self, countdownId, onZero](int) {
          auto b = self.lock();
          if (!b) {
            timers.cancel(*countdownId);
            return;
          }
          b->count_ -= 1;
          auto num = b->number.lock();
          if (num) num->setText(std::to_string(b->count_));
          // The pop scales the whole group, while the number's shrink from 2 to 1 runs on the
          // child. The two tweens therefore never write the same object's scale.
          g.pop->showPop(self);
          if (num) {
            num->rotation = g.mRand(-70, 70);
            num->xScale = num->yScale = 2;
            g.tweens().to(b->number, {.xScale = 1, .yScale = 1, .rotation = 0}, {.timeMs = 500});
          }
          // The countdown handle is dropped without a cancel because this is the last of its
          // startCount firings. The state is settled before onZero runs, so the action sees
          // isCounting() false and hasReachedZero() true.
          if (b->count_ == 0) {
            timers.cancel(b->wiggleTimer_);
            b->wiggleTimer_ = {};
            b->countdownTimer_ = {};
            b->reachedZero_ = true;
            // This timer has no owner and captures only the Game, so onZero may remove the bomb
            // without losing the blast.
            timers.after(1, [&g] { Bomb::explode(g); });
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
        if (auto s = b->spark.lock()) {
          s->rotation = g.mRand(1, 360);
          s->xScale = s->yScale = g.mRand(9, 11) / 10.0;
        }
      },
      owner);
  bomb->countdownTimer_ = *countdownId;
  bomb->wiggleTimer_ = *wiggleId;

  // Relative moves spread evenly over the whole count: 10 gives 10000 ms. The wick goes from (0,
  // -15) to (-15, 5) and the spark from (33, -46) to (18, -26). Sharing the same shift and timing
  // keeps the spark on the wick's tip.
  const eng::TweenParams fuse{.timeMs = startCount * 1000.0, .easing = eng::Easing::Linear, .delta = true};
  bomb->wickTween_ = g.tweens().to(bomb->wick, {.x = -15, .y = 20}, fuse);
  bomb->sparkTween_ = g.tweens().to(bomb->spark, {.x = -15, .y = 20}, fuse);
  return bomb;
}

void Bomb::explode(Game& g) {
  // The extra 50 is a margin around the visible area, wide enough that the shake's amplitude of 7
  // does not bare an edge.
  auto flash = g.display().newRect(g.WIDTH / 2, g.HEIGHT / 2, g.maxVisibleX - g.minVisibleX + 50,
                                   g.maxVisibleY - g.minVisibleY + 50);
  flash->name = "bomb flash";
  flash->setFillColor(1, 1, 1);
  eng::Handle<eng::Rect> h = g.stage().insert(flash);
  if (g.reduceFlashing()) {
    // A soft warm glow that swells and fades over the flash's own second, never white.
    flash->setFillColor(250.0 / 255, 156.0 / 255, 60.0 / 255);
    flash->alpha = 0;
    g.tweens().to(h, {.alpha = 0.3}, {.timeMs = gentle::kFadeInMs, .delayMs = 90});
  }
  // With reduced flashing the fade-out waits 90 ms plus the whole fade-in, so the two tweens
  // follow each other on alpha instead of competing for it.
  g.tweens().to(
      h, {.alpha = 0},
      {.timeMs = 1000, .delayMs = 90 + (g.reduceFlashing() ? gentle::kFadeInMs : 0), .onComplete = [h] {
         if (auto f = h.lock()) f->removeSelf();
       }});
  // The decay ends this shake, not the duration: 7 * 0.96^n first drops below Shake's 0.3 cut-off
  // at n = 78, about 1.25 s of 16 ms ticks.
  g.shakenew->create({.duration = 999, .amount = 7, .autoSlowDown = true, .slowSpeed = 0.96});
  g.soundmanager->playSound("bomb");
}

}  // namespace nog
