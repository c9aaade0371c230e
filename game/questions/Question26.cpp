// Five red skulls pulse, each at its own pace, between 70 and 120 percent of their size. The
// biggest is whichever is biggest at the moment of the press.
#include <array>
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Tap the biggest red skull!", 5, 360};

constexpr double kSkullW = 110, kSkullH = 94;
constexpr double kPulseMs = 1000;
// Skull k's centre, from the canvas centre.
constexpr std::array<std::array<double, 2>, 5> kPlaces{
    {{-165, -60}, {-80, 30}, {80, 30}, {165, -60}, {0, -60}}};

using Skulls = std::array<eng::Handle<eng::Image>, 5>;

// Each pulse's end starts the next; the scene's stop cancels the one under way.
void pulse(const LiveScenePtr& live, const eng::Handle<eng::Image>& skull) {
  const double scale = live->game().mRand(70, 120) / 100.0;
  live->tween(skull, {.xScale = scale, .yScale = scale},
              {.timeMs = kPulseMs, .easing = eng::Easing::Linear, .onComplete = [live, skull] {
                 pulse(live, skull);
               }});
}

// A tie with the biggest counts as biggest.
bool isBiggest(const Skulls& skulls, size_t pressed) {
  auto me = skulls[pressed].lock();
  if (!me) return false;
  for (size_t i = 0; i < skulls.size(); ++i) {
    if (i == pressed) continue;
    if (auto other = skulls[i].lock(); other && other->xScale > me->xScale) return false;
  }
  return true;
}

}  // namespace

const char* Question26::explanation() {
  return "All five skulls are the same red skull; each keeps growing and shrinking at its own pace. Watch "
         "them and press the one that is the biggest at the moment you press it.";
}

eng::GroupPtr Question26::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  // No listener on the background: presses beside the skulls cost nothing.

  auto skulls = std::make_shared<Skulls>();
  for (size_t i = 0; i < kPlaces.size(); ++i) {
    auto skull = d.newImage("Skull.png", kSkullW, kSkullH);
    skull->x = g.WIDTH / 2 + kPlaces[i][0], skull->y = g.HEIGHT / 2 + kPlaces[i][1];
    skull->name = "skull " + std::to_string(i + 1);
    skull->setTouchListener([live, skulls, i](const eng::TouchEvent& e) {
      if (e.phase != eng::Phase::Press) return;
      if (isBiggest(*skulls, i))
        live->right();
      else
        live->wrong();
    });
    (*skulls)[i] = scene.add(skull);
  }
  for (const auto& skull : *skulls) pulse(live, skull);

  return scene.finish();
}

}  // namespace nog
