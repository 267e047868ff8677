#pragma once
// The Bullet body of one Rigidbody: its shape (the one collider's own, or a
// compound of several), where that shape sits in the object's frame, and the
// moves between the object's Transform and Bullet. Internal to the physics world.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldPose.h"

class btCollisionShape;
class btCompoundShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class Collider;

class PhysicsBody {
public:
    /// One collider of the body: its shape and the shape's pose in the object's unscaled frame.
    struct Part {
        Collider* collider;
        btCollisionShape* shape;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };

    PhysicsBody(Rigidbody* rigidbody, btDiscreteDynamicsWorld* world);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    Rigidbody* rigidbody() const { return rb_; }
    PhysicsProxy& proxy() { return proxy_; }

    /// The object's world pose for this sync; the world sets it before placing parts.
    WorldPose pose;

    /// Rebuilds the shape from its parts (copied into storage kept from the last build);
    /// the body leaves the world until Sync.
    void Build(const std::vector<Part>& parts);
    /// A part's shape is about to be freed: stop using it until the next Build.
    void ReleaseShape(const btCollisionShape* shape);
    /// Applies changed settings and brings the body to the object's pose: kinematic and
    /// frozen bodies follow it, a dynamic one is teleported when code moved the object.
    void Sync();
    /// Queued velocities and forces, then the velocities contacts will be measured by.
    void BeforeStep(float dt);
    /// A moving dynamic body writes its pose to the Transform.
    void AfterStep();

private:
    bool SettingsChanged() const;
    void Configure();

    Rigidbody* rb_;
    btDiscreteDynamicsWorld* world_;
    std::unique_ptr<btCompoundShape> compound_;  // holds the parts of a body of several
    btCollisionShape* shape_ = nullptr;          // the compound or the one part's shape
    std::unique_ptr<btRigidBody> body_;
    PhysicsProxy proxy_;
    std::vector<Part> parts_;
    WorldPose last_;  // the object's pose when last pushed to or written from Bullet
    // the Bullet body's frame in the object's unscaled frame: the one part's own frame,
    // or the compound's centre of mass
    glm::vec3 framePosition_{0.0f};
    glm::quat frameRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 inertia_{0.4f};  // per unit mass
    float minExtent_ = 0.0f;
    bool inWorld_ = false;
    bool needsConfigure_ = true;
    bool moved_ = false;  // frame changed or just configured: push the pose regardless
    // the settings the Bullet body was configured with
    bool kinematic_ = false;
    float mass_ = 0.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.0f;
    bool useGravity_ = true;
    Rigidbody::Constraints constraints_ = Rigidbody::Constraints::None;
};

}  // namespace engine
