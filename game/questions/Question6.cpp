// Witches fly across the screen, one every half second, from either side; the player has to catch
// ten of them by pressing them in flight.
#include <cmath>
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"
#include "game/services/SoundManager.h"

namespace nog {

namespace {

constexpr int kWitches = 10;
constexpr double kSpawnMs = 500;
// How far beyond the visible edges a flight starts and ends.
constexpr double kOffEdge = 120;

// The visible bounds need not be whole on every screen; draws take whole bounds.
int whole(double v) {
  return static_cast<int>(std::floor(v));
}

std::string titleFor(int left) {
  return "Catch " + std::to_string(left) + (left == 1 ? " witch!" : " witches!");
}

struct Catch {
  int left = kWitches;
  eng::Handle<eng::Text> title;
  eng::Handle<eng::Group> witches;
};

void launchWitch(const LiveScenePtr& live, const std::shared_ptr<Catch>& state) {
  Game& g = live->game();
  auto group = state->witches.lock();
  if (!group) return;

  const bool fromLeft = g.mRand(1, 2) == 1;
  auto witch = g.display().newImage("Broomstick.png", 183, 117);
  witch->name = "witch";
  witch->x = fromLeft ? g.minVisibleX - kOffEdge : g.maxVisibleX + kOffEdge;
  // The picture flies to the left; one that flies to the right is mirrored.
  if (fromLeft) witch->xScale = -1;
  witch->y = g.mRand(whole(g.HEIGHT / 2 - 80), whole(g.HEIGHT / 2 + 50));
  const double toX = fromLeft ? g.maxVisibleX + kOffEdge : g.minVisibleX - kOffEdge;
  const double toY = g.mRand(whole(g.minVisibleY + 50), whole(g.maxVisibleY - 100));
  const double timeMs = g.mRand(800, 1500);
  eng::Handle<eng::Image> h = group->insert(witch);

  witch->setTouchListener([live, state, h](const eng::TouchEvent& e) {
    if (e.phase != eng::Phase::Press || state->left <= 0) return;
    Game& game = live->game();
    state->left -= 1;
    // Removing the witch ends its flight with it.
    if (auto w = h.lock()) w->removeSelf();
    game.soundmanager->playSound();
    if (auto t = state->title.lock()) t->setText(titleFor(state->left));
    if (state->left == 0) live->advance();
  });
  // A flight is a one-off tween: it ends with the witch. Off screen at its end the witch can
  // never be caught, so it goes, and a player who only waits does not pile up witches.
  g.tweens().to(h, {.x = toX, .y = toY}, {.timeMs = timeMs, .onComplete = [h] {
                                            if (auto w = h.lock()) w->removeSelf();
                                          }});
}

}  // namespace

const char* Question6::explanation() {
  return "Witches fly across the screen from both sides, a new one every half second. Press ten of them "
         "while "
         "they fly; the title counts how many are still to catch. A press beside them costs a life.";
}

eng::GroupPtr Question6::create(Game& g) {
  QuestionScene scene(g, {titleFor(kWitches), 2, 380});
  const LiveScenePtr& live = scene.live();
  auto state = std::make_shared<Catch>();
  state->title = eng::Handle<eng::Text>(scene.questionTextPtr());
  // The last-life stop ends the spawning (the live side's timer); witches already in flight
  // finish their flights.
  scene.backgroundCostsALife();

  auto witches = g.display().newGroup();
  witches->name = "witches";
  state->witches = scene.add(witches);

  live->every(kSpawnMs, [live, state](int) { launchWitch(live, state); });

  return scene.finish();
}

}  // namespace nog
