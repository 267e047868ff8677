#pragma once
// A body that the physics step moves, or that game code moves and others bump into.
//
// - Dynamic (not kinematic, not frozen in all six axes): gravity, forces and contacts
//   move it, and every step writes its pose back to the Transform. Setting the
//   Transform from code teleports it.
// - Kinematic: follows its Transform each step; pushes dynamic bodies, is not pushed.
// - Frozen in every axis but not kinematic: also follows its Transform (so a parent
//   can carry it), and it still counts as non-kinematic for events, so it raises
//   collisions against static colliders, kinematic and dynamic bodies alike.
//
// Velocities, forces and sleep requests made between steps are applied, in the order
// made, at the start of the next step (after changes to isKinematic or constraints).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class btRigidBody;

namespace engine {

class Rigidbody : public Component {
    VONDREL_CLASS(Rigidbody)

public:
    enum class ForceMode {
        Force,           ///< newtons, over the next step, scaled by the mass
        Acceleration,    ///< units/s², over the next step, whatever the mass
        Impulse,         ///< an instant push in newton-seconds, scaled by the mass
        VelocityChange,  ///< an instant change of velocity, whatever the mass
    };
    /// Axes the body may not move or turn along (world axes); combine with |.
    enum class Constraints : int {
        None = 0,
        FreezePositionX = 2,
        FreezePositionY = 4,
        FreezePositionZ = 8,
        FreezeRotationX = 16,
        FreezeRotationY = 32,
        FreezeRotationZ = 64,
        FreezePosition = 14,
        FreezeRotation = 112,
        FreezeAll = 126,
    };

    Rigidbody();
    ~Rigidbody() override;

    /// Kilograms; at least 0.0001.
    float mass = 1.0f;
    /// Speed lost per second (0 = none).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    Constraints constraints = Constraints::None;

    /// True when the body is frozen in all six axes.
    bool isFrozen() const;
    /// Moved by the simulation (neither kinematic nor frozen).
    bool isSimulated() const { return !isKinematic && !isFrozen(); }

    /// Units per second; 0 for a kinematic or frozen body.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    /// Radians per second about world axes.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// Applied at a world point: also turns the body about its centre of mass.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    /// Stops the body until something touches it or WakeUp is called.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    /// The centre of mass in world units (the object's position until the first step).
    glm::vec3 worldCenterOfMass() const;
    /// Moves the object (and the body with it); a kinematic body sweeps there in the
    /// next step and pushes what is in its way.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    struct Op {
        enum class Kind {
            SetVelocity,
            SetAngularVelocity,
            Force,
            ForceAtPoint,
            Torque,
            Sleep,
            Wake
        };
        Kind kind;
        ForceMode mode;
        glm::vec3 value;
        glm::vec3 point;
    };
    void Queue(Op op) { ops_.push_back(op); }
    // PhysicsWorld: this body's settings onto its Bullet body while it is out of the world
    void ConfigureBullet(btRigidBody& body, const glm::vec3& unitInertia, float minExtent) const;
    // PhysicsWorld: the queued velocities, forces and sleep requests, at the start of a step
    void ApplyQueued(btRigidBody& body, float dt);

    static constexpr size_t kOpsKept = 4;
    std::vector<Op> ops_;
    btRigidBody* body_ = nullptr;   // set by PhysicsWorld while the body is in the world
    glm::vec3 centerOfMass_{0.0f};  // in the object's unscaled frame
    int registryIndex_ = -1;
};

constexpr Rigidbody::Constraints operator|(Rigidbody::Constraints a, Rigidbody::Constraints b) {
    return static_cast<Rigidbody::Constraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(Rigidbody::Constraints set, Rigidbody::Constraints axis) {
    return (static_cast<int>(set) & static_cast<int>(axis)) == static_cast<int>(axis);
}

/// constraints in templates: a number, a name ("FreezeAll") or a list of names
/// (["FreezePositionY", "FreezeRotation"]).
template <>
struct FieldCodec<Rigidbody::Constraints> {
    static void Read(const nlohmann::json& j, Rigidbody::Constraints& v, LoadContext& ctx,
                     std::string_view f);
    static nlohmann::json Write(Rigidbody::Constraints v);
};

}  // namespace engine
