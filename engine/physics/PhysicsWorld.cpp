/*
 * Wraps a Box2D world and carries its results over to display objects. addBody() reads an object's
 * place and size once; from then on data flows the other way, as step() advances the world and
 * writes dynamic bodies' positions and angles back. Lengths are divided by scale_ on the way into
 * Box2D and multiplied by it on the way out, and angles change between degrees and radians.
 * start() hooks step() to the frame listeners.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/display/DisplayObject.h"

namespace eng {

namespace {

// Box2D's own recommendation for games; more buys little for a handful of bodies.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

}  // namespace

std::shared_ptr<PhysicsWorld> PhysicsWorld::create(FrameListeners& frames, const PhysicsWorldDef& def) {
  return std::make_shared<PhysicsWorld>(frames, def);
}

// A scale of zero or less falls back to the default, since every length is divided by it.
PhysicsWorld::PhysicsWorld(FrameListeners& frames, const PhysicsWorldDef& def)
    : frames_(frames),
      world_(std::make_unique<b2World>(
          b2Vec2(static_cast<float>(def.gravityX), static_cast<float>(def.gravityY)))),
      scale_(def.scale > 0 ? def.scale : PhysicsWorldDef{}.scale) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::start(FrameListeners::Owner owner) {
  if (listener_) return;
  listener_ = frames_.add([self = shared_from_this()] { self->step(); }, std::move(owner));
}

void PhysicsWorld::stop() {
  if (!listener_) return;
  // The listener may hold the last reference to this world.
  auto keep = shared_from_this();
  frames_.remove(std::exchange(listener_, {}));
}

void PhysicsWorld::setGravity(double gx, double gy) {
  world_->SetGravity(b2Vec2(static_cast<float>(gx), static_cast<float>(gy)));
}

// Gravity stays in metres per second squared both ways; scale_ is not applied, unlike in
// linearVelocity().
Point PhysicsWorld::gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

BodyId PhysicsWorld::addBody(const Handle<DisplayObject>& obj, const BodyDef& def) {
  auto o = obj.lock();
  if (!o) return {};
  b2BodyDef bd;
  bd.type = def.type == BodyType::Dynamic ? b2_dynamicBody : b2_staticBody;
  bd.position.Set(static_cast<float>(o->x / scale_), static_cast<float>(o->y / scale_));
  bd.angle = static_cast<float>(o->rotation / kDegreesPerRadian);
  b2Body* body = world_->CreateBody(&bd);

  // The box the object draws, scaled, about its own anchor.
  Bounds box = o->ownBox();
  // Half extents must be positive, so a mirrored object uses the absolute scale here, while the
  // centre below keeps the sign. At 30 units per metre, a box 60 wide with xScale -2 gets a half
  // width of 60 * 2 / 2 / 30 = 2 m.
  double sx = std::abs(o->xScale), sy = std::abs(o->yScale);
  // At least half a canvas unit, so an object with an empty box still gives a shape with area.
  double halfW = std::max(box.width() * sx / 2, 0.5) / scale_,
         halfH = std::max(box.height() * sy / 2, 0.5) / scale_;
  b2Vec2 centre(static_cast<float>(box.centerX() * o->xScale / scale_),
                static_cast<float>(box.centerY() * o->yScale / scale_));
  b2PolygonShape shape;
  shape.SetAsBox(static_cast<float>(halfW), static_cast<float>(halfH), centre, 0);
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = static_cast<float>(def.density);
  fd.friction = static_cast<float>(def.friction);
  fd.restitution = static_cast<float>(def.restitution);
  body->CreateFixture(&fd);
  return bodies_.add({body, obj});
}

void PhysicsWorld::removeBody(BodyId id) {
  if (b2Body* b = find(id)) {
    // Box2D destroys the body's fixtures and joints along with it, so no joint needs separate
    // removal.
    world_->DestroyBody(b);
    bodies_.remove(id);
  }
}

b2Body* PhysicsWorld::find(BodyId id) const {
  const Body* b = bodies_.find(id);
  return b ? b->body : nullptr;
}

bool PhysicsWorld::addPivotJoint(BodyId a, BodyId b, double x, double y) {
  b2Body* ba = find(a);
  b2Body* bb = find(b);
  // Box2D does not allow a joint from a body to itself.
  if (!ba || !bb || ba == bb) return false;
  b2RevoluteJointDef jd;
  // Initialize() works out the anchors from where both bodies are now, so place them before
  // pinning.
  jd.Initialize(ba, bb, b2Vec2(static_cast<float>(x / scale_), static_cast<float>(y / scale_)));
  world_->CreateJoint(&jd);
  return true;
}

void PhysicsWorld::applyLinearImpulse(BodyId id, double ix, double iy, double x, double y) {
  if (b2Body* b = find(id))
    b->ApplyLinearImpulse(b2Vec2(static_cast<float>(ix), static_cast<float>(iy)),
                          b2Vec2(static_cast<float>(x / scale_), static_cast<float>(y / scale_)), true);
}

double PhysicsWorld::angularVelocity(BodyId id) const {
  b2Body* b = find(id);
  return b ? b->GetAngularVelocity() * kDegreesPerRadian : 0;
}

Point PhysicsWorld::linearVelocity(BodyId id) const {
  b2Body* b = find(id);
  if (!b) return {};
  b2Vec2 v = b->GetLinearVelocity();
  return {v.x * scale_, v.y * scale_};
}

void PhysicsWorld::dropBodiesOfRemovedObjects() {
  for (size_t i = 0; i < bodies_.slotCount(); ++i) {
    Body* b = bodies_.at(i);
    if (b && !b->object) removeBody(bodies_.handleAt(i));
  }
}

void PhysicsWorld::step() {
  // Done before the step, so that bodies of removed objects cannot push others during it.
  dropBodiesOfRemovedObjects();
  world_->Step(static_cast<float>(kStepSeconds), kVelocityIterations, kPositionIterations);
  ++steps_;
  for (size_t i = 0; i < bodies_.slotCount(); ++i) {
    Body* b = bodies_.at(i);
    // A static body never writes to its object. Nor does moving an object by hand move its body: a
    // dynamic one is put back here.
    if (!b || b->body->GetType() == b2_staticBody) continue;
    auto o = b->object.lock();
    if (!o) continue;
    b2Vec2 p = b->body->GetPosition();
    o->x = p.x * scale_, o->y = p.y * scale_;
    o->rotation = b->body->GetAngle() * kDegreesPerRadian;
  }
}

}  // namespace eng
