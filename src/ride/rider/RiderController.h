#pragma once
// The player's bike and rider. It builds the chosen bike at its upgrade levels
// from the catalogue, drives it forward along +z with acceleration up to its
// top speed, steers it toward the lateral target the player points at, lifts
// it through jumps, throws it into oil slides, runs the boost and takes hits
// (time and speed lost, then 3 s of invincibility, unless a shield absorbs the
// hit). It does not detect contacts: the contact handlers call its operations.
// Exists once in the ride scene; Instance() is set in Awake and cleared when
// it is destroyed.

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <vector>

#include "data/UserConfig.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Animator;
class Material;
class Prefab;
}  // namespace engine
class RiderColorController;
class RiderFxController;
class RiderPhysicsCollisionController;

class RiderController : public engine::Component {
    VONDREL_CLASS(RiderController)

    enum class RiderDriveState : std::int32_t { Normal = 0, Boost = 1, Die = 2 };
    enum class AnimatorParamType : std::int32_t { Speed = 0, MovementX = 1, Hit_Rotation = 2 };

    static RiderController* Instance() { return instance; }

    // --- steering, from the HUD's drag and release callbacks ---
    /// The lateral target in world x, clamped to the road.
    void OnDrag(float posX);
    /// Holds the current lateral position.
    void OnDrop();

    // --- pads and obstacles ---
    /// Gold for a pickup worth goldAmount, plus the bike's extra gold (truncated); into the
    /// ride's count and the profile at once.
    void AddGold(int goldAmount);
    /// Charges the boost (0 to 100); a full charge fires a 2 s boost.
    void AddBoost(int amount);
    void Jump();
    /// An oil slide: 3 units further toward the steering side for 0.5 s, finger ignored.
    void SetSlide();
    /// An obstacle struck the bike; hitLevel has no effect.
    void HitByObstacle(int hitLevel);
    /// Seconds during which hits are ignored and obstacles pass through the bike.
    void SetOnInvincibility(float duration);
    /// Normal state and 3 s of invincibility.
    void ReviveRider();
    void SetOnOffShield(bool isOn);
    /// A 2 s speed boost without the Boost state (hits still count).
    void SetOnOvertakeBoost();
    void GetStar();
    /// The curved-world bend of every listed material: "_QOffset" = x, "_yOffset" = y.
    void SetCurvedShaderValue(float x, float y);
    /// The emission colour "_Color" of every listed material.
    void SetPlayerEmissionColor(engine::Color emissionColor);
    /// Displacement of the last update: world position − oldPos.
    glm::vec3 GetDirection() const;
    /// The rider flies off as a ragdoll and the bike as a wreck.
    void SetOnRagdollState(glm::vec3 flyingVelocity);

    // --- properties ---
    float MaxVelocity() const { return maxVelocity; }
    float Velocity() const { return velocity; }
    int BoostValue() const { return boostValue; }
    RiderDriveState DriveState() const { return driveState; }
    void SetDriveState(RiderDriveState state) { driveState = state; }
    /// World position at the start of this frame's update.
    glm::vec3 PlayerPos() const { return playerPos; }
    bool IsCrashed() const { return isCrashed; }
    int CurrentGameGold() const { return currentGameGold; }
    void SetCurrentGameGold(int gold) { currentGameGold = gold; }

    // --- scene settings ---
    /// One bike template per BikeType, by the type's value.
    std::vector<engine::Prefab*> bikePrefabs;
    engine::Prefab* riderPrefab = nullptr;
    engine::Prefab* ragdollPrefab = nullptr;
    /// Marks the steering target on the road.
    engine::GameObject* fingerIndicator = nullptr;
    /// The visible shield, shown while isShield.
    engine::GameObject* shieldObj = nullptr;

    // --- built at start ---
    engine::Transform* localTransform = nullptr;
    engine::GameObject* bikeObj = nullptr;
    engine::GameObject* riderObj = nullptr;
    engine::GameObject* riderRagdoll = nullptr;
    engine::Animator* bikeAnimator = nullptr;
    engine::Animator* riderAnimator = nullptr;
    /// Animator parameter ids: "Speed", "MovementX" and the trigger "IsHitRotation".
    std::map<AnimatorParamType, int> animatorParamDict;
    RiderFxController* riderFxCtrl = nullptr;
    RiderPhysicsCollisionController* physicsCollisionCtrl = nullptr;
    RiderColorController* riderColorCtrl = nullptr;
    /// Every shared material of the rider's visible renderers at start; the tint and the
    /// curved-world bend touch only these.
    std::vector<engine::Material*> sharedMaterialList;

    // --- state (units, units per second, seconds) ---
    UserConfig::BikeType bikeType = UserConfig::BikeType::Reitwagen;
    float maxVelocity = 0.0f;
    float acceleration = 0.0f;
    float maxHandling = 0.0f;
    float handling = 0.0f;
    float boostVelocity = 0.0f;
    float velocity = 0.0f;
    int boostValue = 0;
    /// Time left of a running boost; above 0 means boosting.
    float boostDuration = 0.0f;
    /// Time left of invincibility; above 0 means hits are ignored.
    float invincibilityTime = 0.0f;
    float v0 = 15.0f;
    float gravity = 26.0f;
    bool isJump = false;
    float jumpTime = 0.0f;
    RiderDriveState driveState = RiderDriveState::Normal;
    glm::vec3 playerPos{0.0f};
    glm::vec3 oldPos{0.0f};
    float targetPosX = 0.0f;
    bool isSlide = false;
    float slideDuration = 0.0f;
    float slideTargetPosX = 0.0f;
    float driveAniValue = 0.0f;
    bool isShield = false;
    bool isCrashed = false;
    /// The stage's star is held: picked up in this ride or earned before.
    bool isEarnedStar = false;
    int currentGameGold = 0;

    /// Colour of the tint pulse during invincibility, and its speed per second.
    static constexpr engine::Color invincibilityFlickColor{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr float invincibilityFlickSpeed = 5.0f;
    /// The bodies of the ragdoll template that are thrown when it flies off.
    static constexpr std::array<const char*, 5> ragdollBodyPaths{
        "Bip001/Bip001 Pelvis", "Bip001/Bip001 Pelvis/Bip001 L Thigh",
        "Bip001/Bip001 Pelvis/Bip001 R Thigh", "Bip001/Bip001 Pelvis/Bip001 Spine",
        "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 Head"};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void ReadBikeStats();
    void BuildModels();
    void GatherMaterials();
    void SetAnimatorFloat(AnimatorParamType param, float value);
    void SetModelRotation(const glm::vec3& euler, float duration);
    void MoveFingerIndicator(float x);

    static inline RiderController* instance = nullptr;
};
