// Pumpkins tumble from the sky for eight seconds; each one that lands costs a life, so the player
// presses them away until the countdown, shown in place of the question, runs out.
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"
#include "game/services/SoundManager.h"

namespace nog {

namespace {

// Two timers run side by side: one drops pumpkins into a shared group, the other counts down in
// the question text. A pumpkin leaves by a press, which cancels its fall, or by landing, which
// counts as a wrong answer. At zero the scene is stopped, which empties the group, and a closing
// message stands until the advance.
const QuestionTitle kTitle{"Save the falling pumpkins!", 8, 390};
const char* const kWellDone = "Good job!";

constexpr double kDropMs = 300;
constexpr int kCountdown = 8;
constexpr double kCountSize = 60;
constexpr double kNextAfterMs = 1500;

void drop(const LiveScenePtr& live, const eng::Handle<eng::Group>& pumpkins) {
  Game& g = live->game();
  auto into = pumpkins.lock();
  if (!into) return;
  auto pumpkin = g.display().newImage("Pumpkin.png", 132, 116);
  pumpkin->xScale = pumpkin->yScale = 0.8;
  // Scaled to 0.8, the picture is about 106 by 93, so its corners reach some 70 units from its
  // centre. The margin of 80 therefore keeps it whole on screen at any rotation, and starts it
  // fully above the top edge.
  pumpkin->x = g.mRand(static_cast<int>(g.minVisibleX + 80), static_cast<int>(g.maxVisibleX - 80));
  pumpkin->y = g.minVisibleY - 80;
  pumpkin->rotation = g.mRand(1, 360);
  pumpkin->name = "pumpkin";
  eng::Handle<eng::Image> self = into->insert(pumpkin);

  // The listener is set before the tween exists, so both share this handle, which is filled in
  // once the fall starts.
  auto fall = std::make_shared<eng::TweenHandle>();
  pumpkin->setTouchListener([self, fall, &g](const eng::TouchEvent& e) {
    if (e.phase != eng::Phase::Press) return;
    g.soundmanager->playSound();
    // The landing callback calls wrong() even when the pumpkin is gone, so a caught one must have
    // its fall cancelled.
    g.tweens().cancel(*fall);
    if (auto p = self.lock()) p->removeSelf();
  });
  *fall = live->tween(self, {.y = g.maxVisibleY - 80, .rotation = pumpkin->rotation + 180},
                      {.timeMs = static_cast<double>(g.mRand(1500, 2000)),
                       .easing = eng::Easing::InQuad,
                       .onComplete = [live, self] {
                         if (auto p = self.lock()) p->removeSelf();
                         live->wrong();
                       }});
}

}  // namespace

const char* Question19::explanation() {
  return "Pumpkins drop from the top of the screen, and every pumpkin that lands on the ground costs a life. "
         "Tap each one before it lands, for eight seconds, while the countdown in place of the question runs "
         "down. When it shows \"Good job!\" the next question follows by itself.";
}

eng::GroupPtr Question19::create(Game& g) {
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  // No listener on the background: presses beside the pumpkins cost nothing.

  auto pumpkins = g.display().newGroup();
  pumpkins->name = "pumpkins";
  eng::Handle<eng::Group> pumpkinsHandle = scene.add(pumpkins);
  // Whatever stops the scene (the countdown's end, the last life) clears the sky.
  live->onStop([pumpkinsHandle] {
    if (auto p = pumpkinsHandle.lock()) p->removeAll();
  });

  live->every(kDropMs, [live, pumpkinsHandle](int) { drop(live, pumpkinsHandle); });

  eng::Handle<eng::Text> title = scene.questionTextPtr();
  auto count = std::make_shared<int>(kCountdown);
  live->repeat(1000, kCountdown, [live, title, count](int) {
    Game& g = live->game();
    auto t = title.lock();
    // The count starts at 8 and drops before it is shown: the first tick writes 7, the seventh 1,
    // and the eighth reaches 0 and ends the round.
    if (--*count > 0) {
      if (t) t->setText(std::to_string(*count)), t->setFontSize(kCountSize);
      return;
    }
    live->stopAll();
    if (!t) return;
    t->setText(kWellDone);
    t->setFontSize(g.questionTextSize + 20);
    g.tweens().to(title, {.y = g.HEIGHT / 2 - 20}, {.timeMs = 500, .easing = eng::Easing::OutBack});
    // Scheduled after stopAll(), so that call does not take this timer down with the others.
    live->after(kNextAfterMs, [live] { live->advance(); });
  });

  return scene.finish();
}

}  // namespace nog
