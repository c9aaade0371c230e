// Three mummies spin, the middle one the other way. A press on a mummy stops or restarts it; the
// question is answered at the press that finds all three standing upright.
#include <array>
#include <cmath>
#include <memory>

#include "game/Game.h"
#include "game/kit/Bomb.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"
#include "game/services/SoundManager.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Stand all the mummies up straight!", 8, 390};

constexpr double kGap = 150;
// Degrees a tick: left and right turn one way, the middle one the other.
constexpr std::array<double, 3> kTurn{1.5, -1.5, 1.5};
constexpr std::array<const char*, 3> kNames{"left mummy", "middle mummy", "right mummy"};

// A mummy's angle is its image's rotation, so what the player sees is what the test reads.
struct Mummies {
  std::array<bool, 3> turning{true, true, true};
  std::array<eng::Handle<eng::Image>, 3> image;
};

bool isUpright(double degrees) {
  double a = std::fmod(degrees, 360.0);
  if (a < 0) a += 360;
  return a < 10 || a > 350;
}

bool allUpright(const Mummies& m) {
  for (const auto& h : m.image) {
    auto img = h.lock();
    if (!img || !isUpright(img->rotation)) return false;
  }
  return true;
}

}  // namespace

const char* Question13::explanation() {
  return "Each press on a mummy stops it or sets it turning again. Stop each mummy while it stands upright "
         "(within 10 degrees of straight up); the press that finds all three upright answers the question, "
         "even if some are still turning.";
}

eng::GroupPtr Question13::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  auto mummies = std::make_shared<Mummies>();
  scene.backgroundCostsALife();

  auto row = d.newGroup();
  row->name = "mummies";
  for (size_t i = 0; i < kNames.size(); ++i) {
    auto mummy = d.newImage("Mummy.png", 122, 144);
    mummy->x = kGap * static_cast<double>(i), mummy->y = 0;
    mummy->rotation = g.mRand(1, 360);
    mummy->name = kNames[i];
    mummies->image[i] = row->insert(mummy);
    mummy->setTouchListener([&g, live, mummies, i](const eng::TouchEvent& e) {
      if (e.phase != eng::Phase::Press) return;
      g.soundmanager->playSound();
      mummies->turning[i] = !mummies->turning[i];
      if (allUpright(*mummies)) live->advance();
    });
  }
  // Centred by the mummies' places rather than by a live box around them, which would wander
  // as they turn.
  row->x = g.WIDTH / 2 - kGap, row->y = g.HEIGHT / 2 - 10;
  scene.add(row);

  // A 1 ms period: the timer fires once a frame.
  live->every(1, [mummies](int) {
    for (size_t i = 0; i < kTurn.size(); ++i) {
      if (!mummies->turning[i]) continue;
      auto m = mummies->image[i].lock();
      if (!m) continue;
      double& a = m->rotation;
      a += kTurn[i];
      if (kTurn[i] > 0 && a > 360) a -= 360;
      if (kTurn[i] < 0 && a < -360) a += 360;
    }
  });

  return scene.finish();
}

}  // namespace nog
