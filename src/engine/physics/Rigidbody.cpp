/*
 * Keeps a body's settings and a queue of velocity, force and sleep requests, and carries both over
 * to Bullet. The setters and Add calls only append to the queue; ApplyQueued replays it in order
 * onto the btRigidBody and empties it. Until then the getters start from Bullet's state and look
 * through the same queue, so callers see their own requests early. ConfigureBullet handles the
 * settings separately, while the body is out of the world. Position and rotation moves bypass the
 * queue and go straight to the Transform.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldPose.h"

namespace engine {
namespace {

// The names Read accepts. A new enum value needs a row here, or templates cannot give it by name.
constexpr std::array<std::pair<const char*, Rigidbody::Constraints>, 10> kConstraintNames = {{
    {"None", Rigidbody::Constraints::None},
    {"FreezePositionX", Rigidbody::Constraints::FreezePositionX},
    {"FreezePositionY", Rigidbody::Constraints::FreezePositionY},
    {"FreezePositionZ", Rigidbody::Constraints::FreezePositionZ},
    {"FreezeRotationX", Rigidbody::Constraints::FreezeRotationX},
    {"FreezeRotationY", Rigidbody::Constraints::FreezeRotationY},
    {"FreezeRotationZ", Rigidbody::Constraints::FreezeRotationZ},
    {"FreezePosition", Rigidbody::Constraints::FreezePosition},
    {"FreezeRotation", Rigidbody::Constraints::FreezeRotation},
    {"FreezeAll", Rigidbody::Constraints::FreezeAll},
}};

glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

}  // namespace

void FieldCodec<Rigidbody::Constraints>::Read(const nlohmann::json& j, Rigidbody::Constraints& v,
                                              LoadContext& ctx, std::string_view f) {
    auto byName = [&](const nlohmann::json& item) {
        if (!item.is_string()) {
            ctx.Fail(f, "expects constraint names such as \"FreezeAll\", got " + item.dump());
        }
        // The match is exact, including case: "freezeall" finds nothing and ends in the failure
        // below.
        for (const auto& [name, value] : kConstraintNames) {
            if (item.get<std::string>() == name) {
                return value;
            }
        }
        ctx.Fail(f, "names no constraint: " + item.dump() +
                        " (use FreezePositionX/Y/Z, FreezeRotationX/Y/Z, FreezePosition, "
                        "FreezeRotation, FreezeAll or None)");
    };
    if (j.is_number_integer()) {
        const int bits = j.get<int>();
        // FreezeAll is the sum of the six axis bits, 2 to 64. So 18 passes as position X with
        // rotation X, while 1, 128 and -1 fail.
        if ((bits & ~static_cast<int>(Rigidbody::Constraints::FreezeAll)) != 0) {
            ctx.Fail(f, "has bits outside FreezeAll (126): " + j.dump());
        }
        v = static_cast<Rigidbody::Constraints>(bits);
    } else if (j.is_array()) {
        // Names are combined bit by bit, so an empty list means None and repeats change nothing.
        // FreezePositionY with FreezeRotation gives 4 | 112 = 116.
        v = Rigidbody::Constraints::None;
        for (const auto& item : j) {
            v = v | byName(item);
        }
    } else {
        v = byName(j);
    }
}

// Writes the number because a combination such as 116 has no single name; Read takes it back
// through its integer branch.
nlohmann::json FieldCodec<Rigidbody::Constraints>::Write(Rigidbody::Constraints v) {
    return static_cast<int>(v);
}

VONDREL_REGISTER(Rigidbody) {
    cls.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints);
}

Rigidbody::Rigidbody() {
    ops_.reserve(kOpsKept);  // a step's velocity, wake and forces queue into this room
    PhysicsWorld::Track(this);
}

Rigidbody::~Rigidbody() {
    PhysicsWorld::Untrack(this);
}

bool Rigidbody::isFrozen() const {
    // HasConstraint asks for all the bits, so a body with one free axis, such as 124 with position
    // X free, is still simulated.
    return HasConstraint(constraints, Constraints::FreezeAll);
}

// Starts from Bullet's velocity, or zero while the body is not in the world, and replays the queue
// over it in order.
glm::vec3 Rigidbody::velocity() const {
    if (!isSimulated()) {
        return glm::vec3(0.0f);
    }
    glm::vec3 v = body_ != nullptr ? ToGlm(body_->getLinearVelocity()) : glm::vec3(0.0f);
    // what is queued shows at once, as it will be after the next step starts
    const float m = std::max(mass, 0.0001f);
    for (const Op& op : ops_) {
        if (op.kind == Op::Kind::SetVelocity) {
            v = op.value;
        } else if (op.kind == Op::Kind::Force || op.kind == Op::Kind::ForceAtPoint) {
            // Only the instant modes count here, as Force and Acceleration depend on the length of
            // the step. At mass 2, a set velocity of 3 followed by an impulse of 4 reads as 3 + 4
            // / 2 = 5.
            if (op.mode == ForceMode::VelocityChange) {
                v += op.value;
            } else if (op.mode == ForceMode::Impulse) {
                v += op.value / m;
            }
        } else if (op.kind == Op::Kind::Sleep) {
            v = glm::vec3(0.0f);
        }
    }
    return v;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    // The mode is a filler: nothing reads it for a velocity set.
    Queue({Op::Kind::SetVelocity, ForceMode::VelocityChange, v, {}});
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (!isSimulated()) {
        return glm::vec3(0.0f);
    }
    glm::vec3 w = body_ != nullptr ? ToGlm(body_->getAngularVelocity()) : glm::vec3(0.0f);
    // Replays only direct sets and sleeps; a queued torque shows once a step has applied it.
    for (const Op& op : ops_) {
        if (op.kind == Op::Kind::SetAngularVelocity) {
            w = op.value;
        } else if (op.kind == Op::Kind::Sleep) {
            w = glm::vec3(0.0f);
        }
    }
    return w;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    Queue({Op::Kind::SetAngularVelocity, ForceMode::VelocityChange, w, {}});
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    Queue({Op::Kind::Force, mode, force, {}});
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                                   ForceMode mode) {
    // The point stays in world space and becomes an offset only in ApplyQueued, measured from the
    // centre of mass at that moment.
    Queue({Op::Kind::ForceAtPoint, mode, force, position});
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    Queue({Op::Kind::Torque, mode, torque, {}});
}

void Rigidbody::Sleep() {
    Queue({Op::Kind::Sleep, ForceMode::Force, {}, {}});
}

void Rigidbody::WakeUp() {
    Queue({Op::Kind::Wake, ForceMode::Force, {}, {}});
}

bool Rigidbody::IsSleeping() const {
    // Searches from the newest request back, so the latest Sleep or Wake decides: Sleep then
    // WakeUp answers false. With neither queued, Bullet's own state answers.
    for (auto it = ops_.rbegin(); it != ops_.rend(); ++it) {
        if (it->kind == Op::Kind::Sleep) {
            return true;
        }
        if (it->kind == Op::Kind::Wake) {
            return false;
        }
    }
    return body_ != nullptr && isSimulated() && body_->getActivationState() == ISLAND_SLEEPING;
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    // Apply leaves scale out, which fits centerOfMass_ being kept in the unscaled frame.
    return WorldPose::Of(transform()).Apply(centerOfMass_);
}

// unitInertia is the inertia at mass 1 and is multiplied by the mass here. A body can switch
// between simulated and kinematic, so each branch also undoes the flags the other one sets.
// Negative drag counts as 0; a drag of 1 becomes a damping of about 0.63, leaving some 37% of the
// speed after a second.
void Rigidbody::ConfigureBullet(btRigidBody& body, const glm::vec3& unitInertia,
                                float minExtent) const {
    const float m = std::max(mass, 0.0001f);
    const btVector3 zero(0.0f, 0.0f, 0.0f);
    if (!isSimulated()) {
        body.setMassProps(0.0f, zero);  // marks it static; it is kinematic instead
        // Must follow setMassProps, which sets the static flag for a zero mass; in the other order
        // the body would end up both static and kinematic.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(zero);
        body.setAngularVelocity(zero);
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(zero);
        body.setCcdMotionThreshold(0.0f);
    } else {
        using C = Rigidbody::Constraints;
        const C k = constraints;
        body.setCollisionFlags(
            body.getCollisionFlags() &
            ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
        body.setMassProps(mass, ToBt(unitInertia * m));
        body.setLinearFactor(btVector3(HasConstraint(k, C::FreezePositionX) ? 0.0f : 1.0f,
                                       HasConstraint(k, C::FreezePositionY) ? 0.0f : 1.0f,
                                       HasConstraint(k, C::FreezePositionZ) ? 0.0f : 1.0f));
        body.setAngularFactor(btVector3(HasConstraint(k, C::FreezeRotationX) ? 0.0f : 1.0f,
                                        HasConstraint(k, C::FreezeRotationY) ? 0.0f : 1.0f,
                                        HasConstraint(k, C::FreezeRotationZ) ? 0.0f : 1.0f));
        if (useGravity) {
            // Clearing the flag is enough, because Bullet hands a dynamic body the world's gravity
            // when it is added. That is why this has to run before the body goes back in.
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            // The flag only stops gravity from being assigned again; what an earlier configuration
            // left must be zeroed as well.
            body.setGravity(zero);
        }
        // per-second speed loss as Bullet's per-second damping fraction
        body.setDamping(1.0f - std::exp(-std::max(drag, 0.0f)),
                        1.0f - std::exp(-std::max(angularDrag, 0.0f)));
        // fast small bodies sweep a sphere nearly as wide as they are, instead of
        // tunnelling through the road (Bullet sweeps single convex shapes only)
        if (minExtent > 0.0f) {
            // With a minExtent of 1, sweeping starts once a step moves the body more than 0.15
            // units, using a sphere 0.9 wide.
            body.setCcdMotionThreshold(minExtent * 0.15f);
            body.setCcdSweptSphereRadius(minExtent * 0.45f);
        }
        // Refreshes the world-space inertia from the new mass, so that impulses applied before the
        // next simulation turn the body correctly.
        body.updateInertiaTensor();
    }
}

void Rigidbody::ApplyQueued(btRigidBody& body, float dt) {
    const float m = std::max(mass, 0.0001f);
    // Bullet's force and impulse calls apply these axis factors themselves, but its velocity
    // setters do not. Direct velocity writes below multiply by them, or a frozen axis would start
    // to move.
    const btVector3 lf = body.getLinearFactor();
    const btVector3 af = body.getAngularFactor();
    using Kind = Op::Kind;
    using Mode = ForceMode;
    for (const Op& op : ops_) {
        const btVector3 v = ToBt(op.value);
        switch (op.kind) {
            case Kind::SetVelocity:
                body.setLinearVelocity(v * lf);
                break;
            case Kind::SetAngularVelocity:
                body.setAngularVelocity(v * af);
                break;
            case Kind::Force:
                switch (op.mode) {
                    case Mode::Force:
                        body.applyCentralForce(v);
                        break;
                    case Mode::Acceleration:
                        // Multiplying by the mass cancels Bullet's division by it: an acceleration
                        // of 10 at mass 2 becomes a force of 20, which again yields 10.
                        // VelocityChange does the same with an impulse.
                        body.applyCentralForce(v * m);
                        break;
                    case Mode::Impulse:
                        body.applyCentralImpulse(v);
                        break;
                    case Mode::VelocityChange:
                        body.applyCentralImpulse(v * m);
                        break;
                }
                break;
            case Kind::ForceAtPoint: {
                // Bullet wants the offset from the centre of mass in world axes: a centre at
                // height 1 and a point at height 3 give 2 upwards.
                const btVector3 rel = ToBt(op.point) - body.getCenterOfMassPosition();
                switch (op.mode) {
                    case Mode::Force:
                        body.applyForce(v, rel);
                        break;
                    case Mode::Acceleration:
                        body.applyForce(v * m, rel);
                        break;
                    case Mode::Impulse:
                        body.applyImpulse(v, rel);
                        break;
                    case Mode::VelocityChange:
                        body.applyImpulse(v * m, rel);
                        break;
                }
                break;
            }
            case Kind::Torque:
                switch (op.mode) {
                    case Mode::Force:
                        body.applyTorque(v);
                        break;
                    case Mode::Acceleration:
                        // Written straight to the spin so that the inertia plays no part. It is
                        // scaled by dt because it acts over the step: 10 rad/s² for 0.02 s adds
                        // 0.2 rad/s.
                        body.setAngularVelocity(body.getAngularVelocity() + v * af * dt);
                        break;
                    case Mode::Impulse:
                        body.applyTorqueImpulse(v);
                        break;
                    case Mode::VelocityChange:
                        body.setAngularVelocity(body.getAngularVelocity() + v * af);
                        break;
                }
                break;
            case Kind::Sleep:
                body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
                body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
                body.setActivationState(ISLAND_SLEEPING);
                // Skips the activate call below, which would wake the body again at once.
                continue;
            case Kind::Wake:
                break;
        }
        // Bullet does not move a sleeping body, so each request except Sleep wakes it. For Wake
        // this is the whole effect.
        body.activate(true);
    }
    // Without this the same requests would act again next step. clear keeps the vector's capacity,
    // so later requests reuse the storage.
    ops_.clear();
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    // Takes effect on the Transform immediately, so of several calls between steps only the last
    // position reaches Bullet.
    transform()->SetPosition(position);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    transform()->SetRotation(rotation);
}

}  // namespace engine
