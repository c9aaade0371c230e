// The physics world: bodies under gravity, a pivot joint, stepping from the runtime's frames,
// stopping, removal with the display object, and repeatable results.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "TestRuntime.h"
#include "engine/display/Group.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {

struct Physics : ::testing::Test {
  test::TestRuntime t;
  GroupPtr scene = t.rt.display.newGroup();
  Physics() { t.stage().insert(scene); }

  std::shared_ptr<Rect> box(double x, double y, double w, double h, double degrees = 0) {
    // Rectangles are placed by their centre, which the joint test relies on: a box at y 260 with
    // height 100 has its top edge at 210.
    auto r = t.rt.display.newRect(x, y, w, h);
    r->rotation = degrees;
    scene->insert(r);
    return r;
  }
};

TEST_F(Physics, ABodyFallsAsGravityPullsIt) {
  auto world = PhysicsWorld::create(t.rt.frames, {.gravityX = 0, .gravityY = 9.8, .scale = 50});
  auto r = box(100, 0, 20, 20);
  auto ground = box(100, 1000, 400, 20);
  BodyId falling = world->addBody(r);
  world->addBody(ground, {.type = BodyType::Static});
  world->start();
  // Sixty frames are one second of steps. Updating speed before position in each step would give
  // 490 * (1 + 2 + ... + 60) / 3600 = 249.1 units instead of 245, which the 2 % margin of 4.9
  // allows. The ground's top edge at 990 is far out of reach.
  t.frames(60);
  EXPECT_EQ(world->stepCount(), 60);
  // One second of free fall: about 4.9 m, here 245 canvas units, and a speed of 9.8 m/s.
  EXPECT_NEAR(r->y, 245, 245 * 0.02);
  EXPECT_NEAR(world->linearVelocity(falling).y, 9.8 * 50, 1);
  EXPECT_NEAR(r->x, 100, 1e-6);
  EXPECT_EQ(ground->y, 1000);  // a static body stays put

  // Sideways gravity pulls it sideways.
  world->setGravity(-9.8, 0);
  // Compared with a float constant, since the double -9.8 would not equal the same number rounded
  // to float.
  EXPECT_EQ(world->gravity().x, -9.8f);
  double x0 = r->x;
  t.frames(30);
  EXPECT_LT(r->x, x0 - 10);
}

TEST_F(Physics, AJointedBodySwingsAboutItsPivotAndAnImpulseTurnsIt) {
  auto world = PhysicsWorld::create(t.rt.frames);
  auto bob = box(240, 260, 20, 100);
  auto pin = box(240, 200, 10, 10);
  BodyId b = world->addBody(bob);
  BodyId p = world->addBody(pin, {.type = BodyType::Static});
  // The pivot is the middle of the bob's top edge, 260 - 100 / 2 = 210, so the bob's centre has to
  // stay 50 units from it.
  ASSERT_TRUE(world->addPivotJoint(b, p, 240, 210));
  EXPECT_FALSE(world->addPivotJoint(b, BodyId{}, 0, 0));

  // Hanging straight down it rests; a push to the right turns it clockwise about the pin.
  world->step();
  EXPECT_NEAR(world->angularVelocity(b), 0, 1e-3);
  world->applyLinearImpulse(b, 1, 0, bob->x, bob->y);
  world->step();
  EXPECT_LT(world->angularVelocity(b), -1)
      << "a push to the right swings the bottom right: counter-clockwise";
  double minDeg = 0, maxDeg = 0;
  for (int i = 0; i < 300; ++i) {
    world->step();
    double dx = bob->x - 240, dy = bob->y - 210;
    ASSERT_NEAR(std::hypot(dx, dy), 50, 0.5) << "the centre keeps its distance from the pivot";
    minDeg = std::min(minDeg, bob->rotation), maxDeg = std::max(maxDeg, bob->rotation);
  }
  // It swings to both sides of the vertical.
  EXPECT_LT(minDeg, -5);
  EXPECT_GT(maxDeg, 5);
}

TEST_F(Physics, AStoppedWorldMovesNothingAndKeepsItsBodies) {
  auto world = PhysicsWorld::create(t.rt.frames);
  auto r = box(100, 100, 20, 20);
  world->addBody(r);
  world->start();
  t.frames(10);
  EXPECT_GT(r->y, 100);
  world->stop();
  EXPECT_FALSE(world->isRunning());
  double y = r->y;
  t.frames(30);
  EXPECT_EQ(r->y, y);
  // Still the 10 steps from before stop(). The frame listener is gone rather than idling, while
  // the body stays, so start() can carry on from the same place.
  EXPECT_EQ(world->stepCount(), 10);
  EXPECT_EQ(world->bodyCount(), 1u);
  EXPECT_EQ(t.rt.frames.count(), 0u);
  world->start();
  t.frames(1);
  EXPECT_GT(r->y, y);
}

TEST_F(Physics, SteppingEndsWithItsOwnerAndARemovedObjectLosesItsBody) {
  auto world = PhysicsWorld::create(t.rt.frames);
  std::weak_ptr<PhysicsWorld> weak = world;
  auto a = box(100, 100, 20, 20), b = box(200, 100, 20, 20);
  BodyId ba = world->addBody(a), bb = world->addBody(b);
  world->start(Handle<DisplayObject>(scene));
  world.reset();
  ASSERT_FALSE(weak.expired()) << "a started world keeps itself alive";
  t.frames(2);
  a->removeSelf();
  // One frame is allowed for the world to notice the removal; b is still in the scene and keeps
  // its body.
  t.frames(1);
  EXPECT_FALSE(weak.lock()->hasBody(ba));
  EXPECT_TRUE(weak.lock()->hasBody(bb));
  scene->removeSelf();
  t.frames(2);
  EXPECT_TRUE(weak.expired()) << "stepping ended with the owner, and the world with it";
  EXPECT_EQ(t.rt.frames.count(), 0u);
}

// A pendulum pushed and tilted the same way twice ends in exactly the same place.
std::vector<double> swing(test::TestRuntime& t) {
  auto scene = t.rt.display.newGroup();
  t.stage().insert(scene);
  auto world = PhysicsWorld::create(t.rt.frames);
  auto bob = t.rt.display.newRect(240, 160, 121, 200);
  bob->rotation = -10;
  auto pin = t.rt.display.newRect(229, 70, 24, 24);
  scene->insert(bob), scene->insert(pin);
  BodyId b = world->addBody(bob);
  world->addPivotJoint(b, world->addBody(pin, {.type = BodyType::Static}), 229, 70);
  world->applyLinearImpulse(b, 5, 0, bob->x, bob->y);
  world->start();
  std::vector<double> out;
  for (int i = 0; i < 600; ++i) {
    // The sideways pull varies between -10 and 10 with a period of about 251 frames (2 * pi * 40),
    // so 600 frames cover more than two full cycles.
    world->setGravity(std::sin(i / 40.0) * 10, 9.8);
    t.frame();
    // Samples at i = 99, 199 and so on to 599: six times four values, 24 in all.
    if (i % 100 == 99) out.insert(out.end(), {bob->x, bob->y, bob->rotation, world->angularVelocity(b)});
  }
  // A started world keeps itself alive through the runtime's frames, so it is stopped here to end
  // with this function.
  world->stop();
  return out;
}

TEST(PhysicsRepeat, TheSameInputsGiveTheSamePositions) {
  test::TestRuntime one, two;
  std::vector<double> a = swing(one), b = swing(two);
  ASSERT_EQ(a.size(), b.size());
  // Compares bits, not values within a margin, so even the slightest drift in a sample shows. The
  // size check above keeps memcmp within both arrays.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(double)), 0);
}

}  // namespace
}  // namespace eng
