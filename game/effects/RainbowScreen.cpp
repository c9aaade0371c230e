/*
 * Runs a timed overlay driven by two callbacks: a timer picks colours and starts tweens on the
 * shared Tint values, while a per-frame step copies those values onto the objects and counts
 * towards the end. create() makes the objects if needed and starts both callbacks; end(), reached
 * from step() or stop(), fades the objects out and removes both. running_ and paused_ decide which
 * calls take effect, so pause() and resume() do nothing on a stopped overlay.
 */
#include "game/effects/RainbowScreen.h"

#include <algorithm>

#include "game/Game.h"
#include "game/effects/Gentle.h"

namespace nog {

RainbowScreen::RainbowScreen(Game& game)
    : game_(game), coverTint_(std::make_shared<Tint>()), frameTint_(std::make_shared<Tint>()) {}

RainbowScreen::~RainbowScreen() {
  // Both callbacks capture this, so they must be gone before the object is.
  game_.timers().cancel(colorTimer_);
  game_.rt.frames.remove(frameStep_);
}

namespace {
constexpr const char* kCornerFile = "border-freeze.png";
}  // namespace

void RainbowScreen::prepare() {
  game_.display().prepareImage(kCornerFile);
}

void RainbowScreen::ensureObjects() {
  if (cover_ && frame_) return;
  Game& g = game_;
  // The extra 20 units carry the centred cover 10 past each visible edge.
  auto cover = g.display().newRect(g.WIDTH / 2, g.HEIGHT / 2, g.maxVisibleX - g.minVisibleX + 20,
                                   g.maxVisibleY - g.minVisibleY + 20);
  cover->name = "rainbow cover";
  cover->setFillColor(1, 1, 1);
  cover->alpha = 0;

  auto frame = std::make_shared<TintGroup>(g.display());
  frame->name = "rainbow frame";
  const double e = kEdgeOffset;
  struct Corner {
    const char* name;
    double x, y, xScale, yScale;
  };
  // One picture serves all four corners: a scale of -1 mirrors it, and the bottom left uses it as
  // drawn.
  const Corner corners[] = {
      {"bottom left", g.minVisibleX + 128 - e, g.maxVisibleY - 96 + e, 1, 1},
      {"top left", g.minVisibleX + 128 - e, g.minVisibleY + 96 - e, 1, -1},
      {"top right", g.maxVisibleX - 128 + e, g.minVisibleY + 96 - e, -1, -1},
      {"bottom right", g.maxVisibleX - 128 + e, g.maxVisibleY - 96 + e, -1, 1},
  };
  for (const Corner& c : corners) {
    auto img = g.display().newImage(kCornerFile, 256, 192);
    img->name = std::string("rainbow corner ") + c.name;
    img->x = c.x, img->y = c.y;
    img->xScale = c.xScale, img->yScale = c.yScale;
    frame->insert(img);
  }
  frame->alpha = 0;
  frame->tint(1, 1, 1);

  // On the Stage itself, above the scene view, so that the tint lies over every later scene.
  cover_ = g.stage().insert(cover);
  frame_ = g.stage().insert(frame);
  *coverTint_ = {};
  *frameTint_ = {};
}

void RainbowScreen::create(const RainbowParams& params) {
  ensureObjects();
  duration_ = params.duration;
  colorChangeTime_ = params.colorChangeTime;
  screenCoverAlpha_ = params.screenCoverAlpha;
  outerGlowAlpha_ = params.outerGlowAlpha;
  // A running overlay takes the new duration at once but starts no tween to the new alphas, and a
  // paused one stays paused.
  if (running_) {
    frameCounter_ = 1;
    return;
  }
  frameCounter_ = 1;
  running_ = true;
  paused_ = false;
  game_.tweens().to(cover_, {.alpha = screenCoverAlpha_}, {.timeMs = 1000});
  game_.tweens().to(frame_, {.alpha = outerGlowAlpha_}, {.timeMs = 1000});
  frameStep_ = game_.rt.frames.add([this] { step(); });
  colorTimer_ = game_.timers().every(colorChangeTime_, [this](int) { changeColour(); });
}

void RainbowScreen::changeColour() {
  const bool gentle = game_.reduceFlashing();
  const double now = game_.rt.clock.millis();
  // Gently, the cover drifts to a new colour at most once a second, over that whole second.
  if (gentle && !gentle::elapsed(lastChangeMs_, now, gentle::kColourChangeMs)) return;
  // Stored only for a tick that gets through. With the default 150 ms timer, gentle ticks up to
  // about 900 ms after a change are dropped and the one near 1050 is used.
  lastChangeMs_ = now;
  int index = game_.mRand(1, 9);
  while (index == lastIndex_) index = game_.mRand(1, 9);
  lastIndex_ = index;
  const auto& c = palette[index - 1];
  const double to[3] = {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0};
  eng::TweenParams p{
      .timeMs = gentle ? std::max(colorChangeTime_, gentle::kColourChangeMs) : colorChangeTime_,
      .easing = eng::Easing::Linear};
  for (const auto& tint : {coverTint_, frameTint_}) {
    double Tint::*fields[3] = {&Tint::r, &Tint::g, &Tint::b};
    for (int i = 0; i < 3; ++i) {
      double Tint::*f = fields[i];
      // The setter holds the Tint weakly, so it does not itself keep the values alive.
      std::weak_ptr<Tint> w = tint;
      game_.tweens().value(
          tint, (*tint).*f, to[i],
          [w, f](double v) {
            if (auto t = w.lock()) (*t).*f = v;
          },
          p);
    }
  }
}

void RainbowScreen::step() {
  ++frameCounter_;
  // The counter starts at 1 and is raised first, so a duration of 300 ends on the 299th step;
  // kForever is never reached.
  if (frameCounter_ >= duration_) {
    end();
    return;
  }
  if (auto c = cover_.lock()) c->setFillColor(coverTint_->r, coverTint_->g, coverTint_->b);
  if (auto f = frame_.lock()) f->tint(frameTint_->r, frameTint_->g, frameTint_->b);
}

void RainbowScreen::end() {
  game_.rt.frames.remove(frameStep_);
  frameStep_ = {};
  game_.tweens().to(cover_, {.alpha = 0}, {.timeMs = 1000});
  game_.tweens().to(frame_, {.alpha = 0}, {.timeMs = 1000});
  game_.timers().cancel(colorTimer_);
  colorTimer_ = {};
  running_ = false;
  paused_ = false;
}

void RainbowScreen::stop() {
  if (running_) end();
}

void RainbowScreen::pause() {
  if (!running_ || paused_) return;
  paused_ = true;
  game_.timers().pause(colorTimer_);
  // frameCounter_ is kept, so after resume() the overlay runs only for the frames it had left.
  game_.rt.frames.remove(frameStep_);
  frameStep_ = {};
}

void RainbowScreen::resume() {
  if (!running_ || !paused_) return;
  paused_ = false;
  game_.timers().resume(colorTimer_);
  frameStep_ = game_.rt.frames.add([this] { step(); });
}

}  // namespace nog
