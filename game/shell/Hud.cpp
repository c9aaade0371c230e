/*
 * Draws a run's clock, lives and help button, and animates the loss of a life. build() must come
 * first, because the show, hide and text calls use the objects it creates. Those objects stay in
 * one group and are switched on and off through their alpha, while each lost life puts short-lived
 * objects on the Stage that are removed when their tweens complete. The help button wiggles on a
 * repeating timer and, when pressed, offers to share a screenshot.
 */
#include "game/shell/Hud.h"

#include <filesystem>

#include "engine/services/System.h"
#include "engine/widgets/PushButton.h"
#include "game/Game.h"
#include "game/effects/Gentle.h"
#include "game/kit/Pop.h"
#include "game/services/SoundManager.h"

namespace nog {

namespace {
constexpr double kWigglePeriodMs = 30000;
constexpr const char* kLoseLifeFile = "LoseLife.png";
}  // namespace

Hud::Hud(Game& game) : game_(game) {}

Hud::~Hud() {
  // The repeating callback captures this, so it has to end with the object.
  game_.rt.timers.cancel(wiggleTimer_);
}

void Hud::build() {
  Game& g = game_;
  eng::Display& d = g.display();
  group_ = d.newGroup();
  group_->name = "HUD";

  face_ = d.newImage("HUD_timeface.png", 46, 46);
  face_->x = g.minVisibleX + 24, face_->y = g.minVisibleY + 24;
  group_->insert(face_);

  hand_ = d.newImage("HUD_timehand.png", 6, 20);
  hand_->setFillColor(1, 0, 0);
  // Anchored at the middle of its bottom edge, the hand turns about its lower end, which sits on
  // the centre of the dial.
  hand_->anchorX = 0.5, hand_->anchorY = 1;
  hand_->x = face_->x, hand_->y = face_->y;
  group_->insert(hand_);

  timeText_ = d.newText("0", g.TEXT, 24);
  // Most runs pass 100 s: three digits shrink to stay on the dial inside the face's rim.
  timeText_->setFitWidth(30);
  timeText_->setFillColor(1, 1, 1);
  timeText_->x = face_->x, timeText_->y = face_->y;
  timeText_->name = "time";
  group_->insert(timeText_);

  heart_ = d.newImage("HUD_livesheart.png", 51, 44);
  // Half the heart's width of 51 plus 3 leaves its right edge 3 units inside the visible screen.
  heart_->x = g.maxVisibleX - 3 - 51 / 2.0, heart_->y = g.maxVisibleY - 60;
  group_->insert(heart_);

  livesText_ = d.newText("5", g.TEXT, 26);
  livesText_->setFillColor(1, 1, 1);
  livesText_->x = heart_->x, livesText_->y = heart_->y + 2;
  livesText_->name = "lives";
  group_->insert(livesText_);

  auto help = eng::PushButton::create(g.rt, {.defaultFile = "SquareButton.png",
                                             .overFile = "SquareButtonDown.png",
                                             .width = 58,
                                             .height = 56,
                                             .label = "Help",
                                             .font = g.TEXT,
                                             .fontSize = 18,
                                             .labelYOffset = -12,
                                             .labelColor = {g.btnTextColorUp, g.btnTextColorDown},
                                             .onRelease = [this] { onHelp(); }});
  help->xScale = help->yScale = 0.9;
  help->x = g.maxVisibleX - 28, help->y = g.minVisibleY + 30;
  help->name = "help button";
  helpButton_ = help;
  group_->insert(help);

  // Inserted after the button so that it is drawn on top of it.
  helpOverlay_ = d.newImage("OverlayHelp.png", 70, 70);
  helpOverlay_->xScale = helpOverlay_->yScale = 0.7;
  helpOverlay_->x = help->x, helpOverlay_->y = help->y + 8;
  group_->insert(helpOverlay_);

  // Without this, removing a scene would take the group with it, although the next scene needs it
  // again.
  g.rt.scenes.keepOnRemoval(group_);
  turnHand();
}

// Each turn's completion calls this again, which makes the motion endless. The jump from 360 back
// to 0 does not show, and without it the next tween would run from 360 to 360 and the hand would
// stand still.
void Hud::turnHand() {
  // Decoration only: one turn a second, forever, whatever the run clock does.
  hand_->rotation = 0;
  game_.tweens().to(hand_, {.rotation = 360.0},
                    {.timeMs = 1000, .easing = eng::Easing::Linear, .onComplete = [this] { turnHand(); }});
}

void Hud::showTime(int seconds) {
  timeText_->setText(std::to_string(seconds));
}

void Hud::showLives(int lives) {
  livesText_->setText(std::to_string(lives));
}

void Hud::showHUD() {
  for (auto* o :
       std::initializer_list<eng::DisplayObject*>{face_.get(), hand_.get(), timeText_.get(), heart_.get(),
                                                  livesText_.get(), helpButton_.get(), helpOverlay_.get()})
    o->alpha = 1;
  // Has to follow the loop, which has just made all seven elements visible. At alpha 0 the button
  // takes no touches either.
  if (game_.ANDROID) helpButton_->alpha = helpOverlay_->alpha = 0;
  // A wrong press may come at once: the lost-life heart loads while the run begins.
  game_.display().prepareImage(kLoseLifeFile);
}

// The objects stay in the group at alpha 0, so showHUD() can bring them back without another
// build().
void Hud::hideHUD() {
  for (auto* o :
       std::initializer_list<eng::DisplayObject*>{face_.get(), hand_.get(), timeText_.get(), heart_.get(),
                                                  livesText_.get(), helpButton_.get(), helpOverlay_.get()})
    o->alpha = 0;
}

void Hud::showLifeLost() {
  Game& g = game_;
  eng::Display& d = g.display();
  // Both objects live on the Stage, above the scene, and remove themselves.
  const double now = g.rt.clock.millis();
  const bool gentle = g.reduceFlashing();
  // Gently, lives lost in quick succession darken the screen once, not once each.
  if (!gentle || gentle::elapsed(lastGentleFlashMs_, now, gentle::kFlashIntervalMs)) {
    // The extra 20 units let the rectangle reach 10 past each edge of a visible area centred on
    // the same point.
    auto flash = d.newRect(g.WIDTH / 2, g.HEIGHT / 2, g.maxVisibleX - g.minVisibleX + 20,
                           g.maxVisibleY - g.minVisibleY + 20);
    flash->setFillColor(51.0 / 255, 51.0 / 255, 51.0 / 255);
    flash->alpha = 0.25;
    flash->name = "lost-life flash";
    g.stage().insert(flash);
    // The callback holds a handle instead of the shared pointer, so it does not keep the rectangle
    // alive and copes with one that is already gone.
    eng::Handle<eng::DisplayObject> flashH = flash;
    if (gentle) {
      lastGentleFlashMs_ = now;
      // The gentle flash rises from 0 instead of appearing at 0.25 at once. The fade-out below
      // starts at 300 ms, so kFadeInMs must not exceed that, or two tweens would work on the same
      // alpha.
      flash->alpha = 0;
      g.tweens().to(flash, {.alpha = 0.25}, {.timeMs = gentle::kFadeInMs});
    }
    g.tweens().to(flash, {.alpha = 0.0}, {.timeMs = 250, .delayMs = 300, .onComplete = [flashH] {
                                            if (auto f = flashH.lock()) f->removeSelf();
                                          }});
  }

  auto heart = d.newImage(kLoseLifeFile, 206, 205);
  heart->xScale = heart->yScale = 0.6;
  heart->x = g.maxVisibleX - 110, heart->y = g.maxVisibleY - 110;
  heart->name = "lost-life heart";
  g.stage().insert(heart);
  g.pop->showPop(heart);
  eng::Handle<eng::DisplayObject> heartH = heart;
  // The heart stays large for 300 ms, then shrinks, turns and fades towards the corner with the
  // lives counter; it is removed about 550 ms after the loss.
  g.tweens().to(heart,
                {.x = g.maxVisibleX - 10,
                 .y = g.maxVisibleY - 40,
                 .xScale = 0.2,
                 .yScale = 0.2,
                 .rotation = 90.0,
                 .alpha = 0.0},
                {.timeMs = 250, .delayMs = 300, .onComplete = [heartH] {
                   if (auto h = heartH.lock()) h->removeSelf();
                 }});
}

void Hud::restartHelpWiggle() {
  // Cancelling first keeps a single timer running. Otherwise the wiggles would overlap, and the
  // destructor could cancel only the latest timer.
  game_.rt.timers.cancel(wiggleTimer_);
  wiggleTimer_ = game_.rt.timers.every(kWigglePeriodMs, [this](int) {
    wiggle(helpButton_);
    wiggle(helpOverlay_);
  });
}

void Hud::wiggle(const eng::Handle<eng::DisplayObject>& obj) {
  auto o = obj.lock();
  if (!o) return;
  // The resting scale, read before anything moves, is what the last tween returns to: the button
  // grows from 0.9 to 1.15 and comes back to 0.9, the overlay goes from 0.7 to 0.95 and back.
  double s = o->xScale;
  eng::Tweens& tw = game_.tweens();
  game_.rt.timers.after(200, [obj, s, &tw] {
    auto o = obj.lock();
    if (!o) return;
    double r = o->rotation;
    tw.to(obj, {.xScale = 0.25, .yScale = 0.25}, {.timeMs = 100, .delta = true});
    struct Step {
      double at, rotation;
    };
    // Here `at` is a delay in ms. The swings last 100 ms and start 120 ms apart, so each ends 20
    // ms before the next begins. From r = 0 the angle goes to 20, stays there for the second step,
    // then goes to -20, 20, -20, 20 and back to 0.
    for (Step st : {Step{0, r + 20}, Step{120, r + 20}, Step{240, r - 20}, Step{360, r + 20},
                    Step{480, r - 20}, Step{600, r + 20}, Step{720, 0}})
      tw.to(obj, {.rotation = st.rotation}, {.timeMs = 100, .delayMs = st.at});
    // The last swing ends at 820 ms, so the shrinking starts just after it and is over at 940 ms.
    tw.to(obj, {.xScale = s, .yScale = s}, {.timeMs = 100, .delayMs = 840});
  });
}

void Hud::onHelp() {
  Game& g = game_;
  g.soundmanager->playSound();
  g.rt.alerts.show("Help?", "Ask your friends for help - they might catch something you've missed!",
                   {"Later", "Sure!"}, [this](int index) {
                     // Button indexes count from 1, so 2 is "Sure!"; any other answer ends here
                     // without a screenshot.
                     if (index != 2) return;
                     Game& g = game_;
                     std::string path =
                         (std::filesystem::path(g.services.system.temporaryDir()) / "needhelp.jpg").string();
                     // The picture is captured before sharing is tried, because share() is given
                     // only its path.
                     g.rt.captureScreen(path);
                     if (g.services.system.canShare()) {
                       eng::Bounds b = helpButton_->contentBounds();
                       g.services.system.share({path,
                                                "Can you figure this out?! I'm stuck here in The Noggintrap "
                                                "Halloween!",
                                                g.config.storeUrl, b.xMin, b.yMin, b.width(), b.height()});
                     } else {
                       g.rt.alerts.show("Can't Share", "This device isn't able to share.", {"Dismiss"},
                                        nullptr);
                     }
                   });
}

}  // namespace nog
