// A lantern swings on its pivot in a dark, flickering room. Tilting the device pulls it to the
// side; the player has to tilt against the swing, level again as it turns, until it hangs still.
#include <cmath>
#include <memory>

#include "engine/physics/PhysicsWorld.h"
#include "game/Game.h"
#include "game/effects/Flicker.h"
#include "game/kit/OuterGlow.h"
#include "game/questions/Question17.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Calm the lantern down!", 10, 390};

constexpr double kGravityDown = 9.8;
constexpr double kTiltPull = 20;
constexpr double kFlickerMs = 100;
constexpr double kCalmDegreesPerSecond = 5;
constexpr double kUprightDegrees = 10;

}  // namespace

bool lanternIsCalm(double angularDegreesPerSecond, double rotationDegrees) {
  // A lantern swung over the top may come to rest at 357 degrees: that is 3 from upright.
  double angle = std::remainder(rotationDegrees, 360.0);
  return std::abs(angularDegreesPerSecond) <= kCalmDegreesPerSecond && angle >= -kUprightDegrees &&
         angle <= kUprightDegrees;
}

const char* Question17::explanation() {
  return "Bring the swinging lantern to rest by tilting the device: a tilt pulls the lantern towards the "
         "side that goes down (on a computer, hold the Left or Right arrow key; the longer it is held, the "
         "further it tilts). Tilt against the swing: while the lantern moves to the right, tilt left; while "
         "it moves to the left, tilt right; and hold the device level again the moment it stops at the end "
         "of its swing, before it comes back. The tilt does the most while the lantern passes the bottom, "
         "straight below its pivot. Tilting the way it moves, or holding on while it swings back, makes the "
         "swing wider. Each swing gets smaller; once the lantern hangs nearly upright and still, even after "
         "it has turned right over, the question goes on. A tap anywhere, the lantern included, costs a "
         "life.";
}

eng::GroupPtr Question17::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  scene.backgroundCostsALife();

  // The world's own scale and the lantern's own density, friction and bounce (the world's
  // defaults): at 30 units a metre the lantern is a 4 x 6.7 m body of 1.3 kg, so the push of (5, 0)
  // swings it about 30 degrees to each side, once every 4.4 s, slowly enough to follow by hand.
  auto world = eng::PhysicsWorld::create(g.rt.frames, {.gravityX = 0, .gravityY = kGravityDown});

  auto lantern = d.newImage("Lanturn.png", 121, 200);
  lantern->x = g.WIDTH / 2, lantern->y = g.HEIGHT / 2;
  lantern->rotation = -10;
  lantern->name = "lantern";
  eng::Handle<eng::Image> lanternHandle = scene.add(lantern);

  auto pivot = d.newImage("LanternPivot.png", 24, 24);
  pivot->x = g.WIDTH / 2 - 11, pivot->y = g.HEIGHT / 2 - 90;
  pivot->name = "lantern pivot";
  eng::Handle<eng::Image> pivotHandle = scene.add(pivot);

  const eng::BodyId body = world->addBody(lanternHandle);
  const eng::BodyId pin = world->addBody(pivotHandle, {.type = eng::BodyType::Static});
  world->addPivotJoint(body, pin, pivot->x, pivot->y);
  world->applyLinearImpulse(body, 5, 0, lantern->x, lantern->y);
  world->start(eng::Handle<eng::DisplayObject>(live->group()));

  // The runtime's gravity reads negative along the long axis when the device is tilted to the
  // left (the Left key, a controller rolled left, `tilt -0.7 0 -0.7`); negated, a tilt to the left
  // pulls the lantern to the left. Mirror mode shows the scene flipped, so there the pull is
  // flipped too: the lantern always swings towards the side of the screen that goes down.
  const double screenSide = g.wantsMirrorMode ? -1 : 1;
  live->onMotion([world, screenSide](const eng::MotionEvent& e) {
    const double longAxis = -e.xGravity;
    world->setGravity(-kTiltPull * longAxis * screenSide, kGravityDown);
  });

  auto glow = makeOuterGlow(g);
  glow->tint(0, 0, 0);
  glow->alpha = 0.2;
  auto dark = d.newRect(g.WIDTH / 2, g.HEIGHT / 2, g.maxVisibleX - g.minVisibleX + 20,
                        g.maxVisibleY - g.minVisibleY + 20);
  dark->setFillColor(0, 0, 0);
  dark->alpha = 0.2;
  dark->name = "darkness";
  // Each tick gives each layer its next alpha; with "Reduce flashing" on, Flicker makes that a
  // slow drift near the resting 0.2.
  auto glowLight = std::make_shared<Flicker>(g, glow, 0.2);
  auto darkLight = std::make_shared<Flicker>(g, dark, 0.2);

  std::weak_ptr<eng::PhysicsWorld> weakWorld = world;
  live->onStop([weakWorld] {
    if (auto w = weakWorld.lock()) w->stop();
  });
  live->every(kFlickerMs, [live, world, body, lanternHandle, glowLight, darkLight](int) {
    Game& g = live->game();
    glowLight->set(g.mRand(10, 30) / 100.0);
    darkLight->set(g.mRand(10, 30) / 100.0);
    auto l = lanternHandle.lock();
    if (l && lanternIsCalm(world->angularVelocity(body), l->rotation)) live->right();
  });

  return scene.finish({glow, dark});
}

}  // namespace nog
