#pragma once
#include <cstdint>
#include <memory>

#include "engine/anim/FrameListeners.h"
#include "engine/core/Handle.h"
#include "engine/core/SlotPool.h"
#include "engine/display/Matrix.h"

class b2World;
class b2Body;

namespace eng {

class DisplayObject;

enum class BodyType { Static, Dynamic };

/// How a body is made. The defaults are the world's own: density, friction and restitution as
/// every body gets them unless a caller says otherwise. The density is that of a light shell
/// (paper, thin tin) rather than of a solid: at the default scale a body of 120 x 200 canvas units
/// weighs 1.3 kg, so an impulse of a few newton seconds sets it visibly moving.
struct BodyDef {
  BodyType type = BodyType::Dynamic;
  double density = 0.05;     ///< kg per square metre
  double friction = 0.3;     ///< Coulomb friction, 0..1
  double restitution = 0.2;  ///< bounce, 0..1
};

/// How a world is made.
struct PhysicsWorldDef {
  double gravityX = 0, gravityY = 9.8;  ///< metres per second squared, +y down the screen
  /// Canvas units per metre. At 30 a thing drawn 200 units tall is 6.7 m long: it swings and falls
  /// at the pace of a large object, slowly enough for a player to steer it by hand (a pendulum of
  /// that size takes about 4 s a swing).
  double scale = 30;
};

struct BodyTag;
/// Names one body; stale once the body is gone, even when its slot is reused.
using BodyId = SlotHandle<BodyTag>;

/// A 2D rigid-body world on Box2D that moves display objects. Bodies are made from display
/// objects: a box of the object's size and scale, at its position and rotation. All positions are
/// in the coordinates of the objects' parent, so the objects of one world belong in one group.
///
/// While started, the world takes one step of exactly 1/60 s each frame of the runtime (whatever
/// time the frame took), so a run on a virtual clock repeats exactly; after each step every body
/// puts its object where the body is. A body whose object has been removed from the display is
/// removed from the world at the next step. A stopped world keeps its bodies where they are.
///
/// Lifetime: made with create(); while started, the frame listener keeps the world alive, so a
/// scene may drop its own reference. The listener ends on stop() and when its owner goes.
class PhysicsWorld : public std::enable_shared_from_this<PhysicsWorld> {
 public:
  static constexpr double kStepSeconds = 1.0 / 60.0;

  /// `frames` must outlive the world's stepping (it is the runtime's).
  static std::shared_ptr<PhysicsWorld> create(FrameListeners& frames, const PhysicsWorldDef& def = {});
  PhysicsWorld(FrameListeners& frames, const PhysicsWorldDef& def);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Steps the world once a frame from now on; the stepping ends by itself once `owner` is gone.
  /// Nothing when already started.
  void start(FrameListeners::Owner owner = {});
  /// Ends the stepping: bodies stay where they are, velocities kept. Nothing when stopped.
  void stop();
  bool isRunning() const { return static_cast<bool>(listener_); }

  void setGravity(double gx, double gy);
  Point gravity() const;
  double scale() const { return scale_; }

  /// A body for `obj`, which must be in the display tree; an empty id when it is gone.
  BodyId addBody(const Handle<DisplayObject>& obj, const BodyDef& def = {});
  void removeBody(BodyId body);
  bool hasBody(BodyId body) const { return bodies_.find(body) != nullptr; }
  size_t bodyCount() const { return bodies_.liveCount(); }

  /// Pins `a` and `b` together at the point (x, y), about which they may turn freely.
  /// False when either body is gone.
  bool addPivotJoint(BodyId a, BodyId b, double x, double y);
  /// An impulse of (ix, iy) newton seconds at the point (x, y); wakes the body.
  void applyLinearImpulse(BodyId body, double ix, double iy, double x, double y);

  /// Degrees per second, clockwise on the screen; 0 for a body that is gone.
  double angularVelocity(BodyId body) const;
  /// Canvas units per second; (0, 0) for a body that is gone.
  Point linearVelocity(BodyId body) const;

  /// One step of kStepSeconds, then the objects follow their bodies. The frame listener calls it;
  /// tests may call it directly.
  void step();
  long long stepCount() const { return steps_; }

 private:
  struct Body {
    b2Body* body = nullptr;
    Handle<DisplayObject> object;
  };
  b2Body* find(BodyId id) const;
  void dropBodiesOfRemovedObjects();

  FrameListeners& frames_;
  std::unique_ptr<b2World> world_;
  double scale_;
  SlotPool<Body, BodyId> bodies_;
  FrameHandle listener_;
  long long steps_ = 0;
};

}  // namespace eng
