/*
 * Carries poses and velocities between an object's Transform and its Bullet body around a physics
 * step. Build chooses the shape and its frame and takes the body out of the world; Sync puts it
 * back through Configure and pushes `pose` where it differs from `last_`. BeforeStep applies
 * queued forces and records velocities, then AfterStep writes the simulated pose to the Transform
 * and to `last_`, so the next Sync does not take Bullet's own motion for a move by game code.
 */
#include "engine/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

// a kinematic body moved further than this in one step was put there, not driven:
// it gets no sweeping velocity that would fling what it lands on
constexpr float kTeleportDistance = 4.0f;

btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
btTransform ToBt(const glm::quat& r, const glm::vec3& p) {
    return btTransform(ToBt(r), ToBt(p));
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// glm's constructor takes w first, while Bullet's takes it last.
glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

bool Near(const glm::vec3& a, const glm::vec3& b, float eps) {
    return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps;
}
bool Near(const glm::quat& a, const glm::quat& b, float eps) {
    // q and -q are the same rotation, so the sign of the dot product is ignored.
    return std::abs(glm::dot(a, b)) >= 1.0f - eps;
}

bool SamePose(const WorldPose& a, const WorldPose& b) {
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

}  // namespace

PhysicsBody::PhysicsBody(Rigidbody* rigidbody, btDiscreteDynamicsWorld* world)
    : rb_(rigidbody), world_(world) {
    proxy_.kind = PhysicsProxy::Kind::Body;
    proxy_.rigidbody = rigidbody;
}

PhysicsBody::~PhysicsBody() {
    // Bullet's world holds a plain pointer to the body, so it must be taken out before body_ is
    // freed. The Rigidbody's pointer is cleared for the same reason.
    if (inWorld_) {
        world_->removeRigidBody(body_.get());
    }
    rb_->body_ = nullptr;
}

void PhysicsBody::Build(const std::vector<Part>& parts) {
    if (inWorld_) {
        world_->removeRigidBody(body_.get());  // added again by Configure
        inWorld_ = false;
    }
    parts_.assign(parts.begin(), parts.end());
    // Sorting by serial makes the result independent of the order parts were passed in, and
    // decides whose friction and bounciness Configure uses.
    std::sort(parts_.begin(), parts_.end(), [](const Part& x, const Part& y) {
        return x.collider->serial() < y.collider->serial();
    });
    float volume = 0.0f;
    glm::vec3 weighted(0.0f);
    for (const Part& p : parts_) {
        // The floor keeps the division below valid when the volumes are zero, as for a flat mesh.
        const float v = std::max(p.collider->ShapeVolume(p.scale), 1e-6f);
        volume += v;
        weighted += v * p.position;
    }
    // Centre of mass weighted by volume: volumes 1 at x = 0 and 3 at x = 4 give 12 / 4 = 3, so the
    // children sit at -3 and +1. Bullet takes a body's origin as its centre of mass, hence the
    // shift.
    const glm::vec3 com = parts_.empty() ? glm::vec3(0.0f) : weighted / volume;
    // Bullet sweeps only convex shapes against fast motion, so a body of one collider
    // uses that collider's shape directly, in its own frame
    const bool single = parts_.size() == 1;
    // Made even for a single part, where it stays empty: ReleaseShape falls back to it when that
    // part's shape goes away.
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts_.size()));
    proxy_.children.clear();
    for (const Part& p : parts_) {
        if (!single) {
            compound->addChildShape(ToBt(p.rotation, p.position - com), p.shape);
        }
        proxy_.children.push_back(p.collider);
    }
    btCollisionShape* shape = single ? parts_[0].shape : compound.get();
    if (parts_.empty()) {
        inertia_ = glm::vec3(0.4f);
        minExtent_ = 0.0f;
    } else {
        btVector3 inertia;
        // Computed for mass 1, so a new mass does not need a new shape.
        shape->calculateLocalInertia(1.0f, inertia);
        inertia_ = glm::max(ToGlm(inertia), glm::vec3(1e-6f));
        btVector3 lo;
        btVector3 hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        minExtent_ = std::min({size.x(), size.y(), size.z()});
    }
    const glm::vec3 framePosition = single ? parts_[0].position : com;
    const glm::quat frameRotation = single ? parts_[0].rotation : glm::quat(1, 0, 0, 0);
    // Accumulates over several builds until Sync has pushed the pose.
    moved_ = moved_ || !Near(framePosition, framePosition_, 1e-6f) ||
             !Near(frameRotation, frameRotation_, 1e-7f);
    framePosition_ = framePosition;
    frameRotation_ = frameRotation;
    rb_->centerOfMass_ = single ? framePosition : com;
    if (body_) {
        body_->setCollisionShape(shape);
    } else {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
        info.m_startWorldTransform =
            ToBt(glm::normalize(pose.rotation * frameRotation_), pose.Apply(framePosition_));
        body_ = std::make_unique<btRigidBody>(info);
        // Collision results find their way back to this object through the pointer, so proxy_ must
        // stay at one address as long as the body lives.
        body_->setUserPointer(&proxy_);
        body_->setSleepingThresholds(0.1f, 0.1f);
        last_ = pose;
    }
    // The old compound is freed here, after the body has already been switched to the new shape.
    compound_ = std::move(compound);
    shape_ = shape;
    needsConfigure_ = true;
}

void PhysicsBody::ReleaseShape(const btCollisionShape* shape) {
    if (compound_) {
        compound_->removeChildShape(const_cast<btCollisionShape*>(shape));
    }
    if (shape_ == shape) {
        shape_ = compound_.get();
        body_->setCollisionShape(shape_);
    }
}

bool PhysicsBody::SettingsChanged() const {
    // kinematic_ holds the opposite of isSimulated(), so the two being equal means the mode has
    // changed.
    return needsConfigure_ || !inWorld_ || rb_->isSimulated() == kinematic_ || rb_->mass != mass_ ||
           rb_->drag != drag_ || rb_->angularDrag != angularDrag_ ||
           rb_->useGravity != useGravity_ || rb_->constraints != constraints_;
}

void PhysicsBody::Configure() {
    btRigidBody* body = body_.get();
    if (inWorld_) {
        // Bullet sorts a body into its lists and gives it the world's gravity when it is added, so
        // the body is removed, configured and added again.
        world_->removeRigidBody(body);
    }
    kinematic_ = !rb_->isSimulated();
    rb_->ConfigureBullet(*body, inertia_, minExtent_);
    const Collider* first = parts_.empty() ? nullptr : parts_.front().collider;
    body->setFriction(first != nullptr ? first->friction : 0.6f);
    body->setRestitution(first != nullptr ? first->bounciness : 0.0f);
    // The filters are passed explicitly because Bullet's shorter overload puts kinematic bodies in
    // the static group, which does not pair with other static ones.
    world_->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Forced because a plain setActivationState does not override DISABLE_DEACTIVATION, which
    // would keep a body awake for good after it turned from kinematic to simulated.
    body->forceActivationState(kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body->setDeactivationTime(0.0f);
    rb_->body_ = body;
    inWorld_ = true;
    needsConfigure_ = false;
    // Makes Sync push the pose even if it equals last_.
    moved_ = true;
    mass_ = rb_->mass;
    drag_ = rb_->drag;
    angularDrag_ = rb_->angularDrag;
    useGravity_ = rb_->useGravity;
    constraints_ = rb_->constraints;
}

void PhysicsBody::Sync() {
    if (!body_) {
        Build({});
    }
    if (SettingsChanged()) {
        Configure();
    }
    proxy_.rigidbody = rb_;
    proxy_.nonKinematic = !rb_->isKinematic;
    btRigidBody* body = body_.get();
    // the Bullet body's pose for the object's, made only for a body that is pushed
    const auto bodyPose = [this] {
        return ToBt(glm::normalize(pose.rotation * frameRotation_), pose.Apply(framePosition_));
    };
    if (kinematic_) {
        if (!moved_ && SamePose(pose, last_)) {
            // already there: Bullet refreshes the bounds of a kinematic body at every step
            return;
        }
        // follows its Transform; Bullet turns the move into a velocity for what it pushes
        const bool jumped = glm::distance(pose.position, last_.position) > kTeleportDistance;
        const btTransform target = bodyPose();
        body->setWorldTransform(target);
        // Bullet derives a kinematic body's velocity from the gap between its interpolation and
        // world transforms. Moving 0.5 in a step of 1/60 s gives 30 units/s; a jump of 5 exceeds
        // the limit, so both transforms are set and the velocity is zero.
        if (jumped || moved_) {
            body->setInterpolationWorldTransform(target);
        }
        world_->updateSingleAabb(body);
        last_ = pose;
    } else if (moved_ || !Near(pose.position, last_.position, 1e-5f) ||
               !Near(pose.rotation, last_.rotation, 1e-7f)) {
        // game code set the Transform (or the shape changed): teleport, keep the velocity
        const btTransform target = bodyPose();
        body->setWorldTransform(target);
        body->setInterpolationWorldTransform(target);
        // A sleeping body would otherwise hang where it was put, without falling.
        body->activate(true);
        world_->updateSingleAabb(body);
        last_ = pose;
    }
    moved_ = false;
}

void PhysicsBody::BeforeStep(float dt) {
    if (kinematic_) {
        // Dropped rather than kept, so they do not pile up and all act at once when the body
        // becomes simulated.
        rb_->ops_.clear();  // code moves these bodies, not forces
        return;
    }
    if (!rb_->ops_.empty()) {
        rb_->ApplyQueued(*body_, dt);
    }
    // Read after the queued changes but before the step, since the solver alters velocities as it
    // resolves contacts.
    proxy_.velocity = ToGlm(body_->getLinearVelocity());
    proxy_.angularVelocity = ToGlm(body_->getAngularVelocity());
    proxy_.center = ToGlm(body_->getCenterOfMassPosition());
}

void PhysicsBody::AfterStep() {
    btRigidBody* body = body_.get();
    if (kinematic_) {
        // the velocity Bullet made of this step's move
        proxy_.velocity = ToGlm(body->getLinearVelocity());
        proxy_.angularVelocity = ToGlm(body->getAngularVelocity());
        proxy_.center = ToGlm(body->getCenterOfMassPosition());
        return;
    }
    // A sleeping body has not moved, so its Transform is left untouched.
    if (body->getActivationState() == ISLAND_SLEEPING) {
        return;
    }
    const btTransform& t = body->getWorldTransform();
    const glm::quat rotation =
        glm::normalize(ToGlm(t.getRotation()) * glm::conjugate(frameRotation_));
    Transform* tr = rb_->transform();
    tr->SetPosition(ToGlm(t.getOrigin()) - rotation * framePosition_);
    tr->SetRotation(rotation);
    // Read back from the Transform rather than kept from the values above, so that it matches what
    // the next sync will see.
    last_ = WorldPose::Of(tr);
}

}  // namespace engine
