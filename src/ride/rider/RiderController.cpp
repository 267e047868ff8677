/*
 * Runs the bike: builds its models and stats at the start, then each frame works out speed, height
 * and steering and moves the transform. The HUD's drag and drop only set targetPosX; Update does
 * the moving. Jumps, slides, boosts, hits and shields likewise set flags and timers, which Update
 * counts down and ends. driveState tells a full boost from normal riding and stops movement at
 * Die, while boostDuration alone decides whether boost speed applies. Awake has to run before
 * Build, which uses localTransform and the animator ids.
 */
#include "ride/rider/RiderController.h"

#include <algorithm>
#include <string>

#include "data/Constants.h"
#include "data/UserData.h"
#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "ride/effects/InGameCameraController.h"
#include "ride/effects/RiderColorController.h"
#include "ride/effects/RiderFxController.h"
#include "ride/hud/InGameUIController.h"
#include "ride/rider/RiderAnimatorSelector.h"
#include "ride/rider/RiderMotion.h"
#include "ride/rider/RiderPhysicsCollisionController.h"
#include "ride/session/InGameManager.h"

using BikeType = UserConfig::BikeType;

VONDREL_REGISTER(RiderController) {
    cls.Field("bikePrefabs", &RiderController::bikePrefabs)
        .Field("riderPrefab", &RiderController::riderPrefab)
        .Field("ragdollPrefab", &RiderController::ragdollPrefab)
        .Field("fingerIndicator", &RiderController::fingerIndicator)
        .Field("shieldObj", &RiderController::shieldObj)
        .Field("bikeType", &RiderController::bikeType)
        .Field("maxVelocity", &RiderController::maxVelocity)
        .Field("acceleration", &RiderController::acceleration)
        .Field("maxHandling", &RiderController::maxHandling)
        .Field("handling", &RiderController::handling)
        .Field("boostVelocity", &RiderController::boostVelocity)
        .Field("velocity", &RiderController::velocity)
        .Field("boostValue", &RiderController::boostValue)
        .Field("boostDuration", &RiderController::boostDuration)
        .Field("invincibilityTime", &RiderController::invincibilityTime)
        .Field("isJump", &RiderController::isJump)
        .Field("jumpTime", &RiderController::jumpTime)
        .Field("driveState", &RiderController::driveState)
        .Field("playerPos", &RiderController::playerPos)
        .Field("targetPosX", &RiderController::targetPosX)
        .Field("isSlide", &RiderController::isSlide)
        .Field("slideDuration", &RiderController::slideDuration)
        .Field("slideTargetPosX", &RiderController::slideTargetPosX)
        .Field("driveAniValue", &RiderController::driveAniValue)
        .Field("isShield", &RiderController::isShield)
        .Field("isCrashed", &RiderController::isCrashed)
        .Field("isEarnedStar", &RiderController::isEarnedStar)
        .Field("CurrentGameGold", &RiderController::currentGameGold)
        .Method("Jump", &RiderController::Jump)
        .Method("SetSlide", &RiderController::SetSlide)
        .Method("ReviveRider", &RiderController::ReviveRider)
        .Method("SetOnOvertakeBoost", &RiderController::SetOnOvertakeBoost)
        .Method("GetStar", &RiderController::GetStar);
}

namespace {

// Used both for tipping up at take-off and for levelling out on landing.
constexpr float jumpTurnDuration = 0.2f;
constexpr float slideTurnDuration = 0.15f;
constexpr float slideRecoverDuration = 0.3f;
// A positive turn about x carries the top forward, so this negative one lifts the front wheel.
constexpr float jumpPitch = -30.0f;

/// A level from the profile or the scene, kept inside the catalogue's table.
int CheckedLevel(int level, const char* what) {
    // maxLevel itself is a valid level, unlike bikeCount in CheckedBike, which is one past the
    // last bike.
    if (level < 0 || level > UserConfig::maxLevel) {
        engine::Debug::LogWarning(std::string("RiderController: ") + what + " level " +
                                  std::to_string(level) + " is out of range; riding level 0");
        return 0;
    }
    return level;
}

// The result indexes the profile's per-bike arrays, so a type from the profile or the session has
// to pass through here first.
BikeType CheckedBike(BikeType type) {
    const int value = static_cast<int>(type);
    if (value < 0 || value >= UserConfig::bikeCount) {
        engine::Debug::LogWarning("RiderController: bike " + std::to_string(value) +
                                  " is not a bike; riding the first one");
        return BikeType::Reitwagen;
    }
    return type;
}

// Looked up at each use and not kept, so callers simply skip the display when there is no HUD.
InGameUIController* Hud() {
    return InGameUIController::Instance();
}

/// A template built under parent at local position 0 with no turn: the pose-taking
/// Instantiate places in world space, which is the parent's pose only at the origin.
engine::GameObject* InstantiateOnto(const engine::Prefab* prefab, engine::Transform* parent) {
    engine::GameObject* go = engine::Instantiate(prefab, parent);
    if (go != nullptr) {
        go->transform()->localPosition = glm::vec3(0.0f);
        // glm's quaternion constructor takes w first, so this is no rotation.
        go->transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return go;
}

}  // namespace

void RiderController::Awake() {
    instance = this;
    localTransform = transform();
    riderColorCtrl = GetComponent<RiderColorController>();
    animatorParamDict[AnimatorParamType::Speed] = engine::Animator::StringToHash("Speed");
    animatorParamDict[AnimatorParamType::MovementX] = engine::Animator::StringToHash("MovementX");
    animatorParamDict[AnimatorParamType::Hit_Rotation] =
        engine::Animator::StringToHash("IsHitRotation");
}

// Bike and figure receive the same value, which keeps their poses in step. Either animator may be
// null, as BuildModels can end early.
void RiderController::SetAnimatorFloat(AnimatorParamType param, float value) {
    const int id = animatorParamDict[param];
    for (engine::Animator* animator : {bikeAnimator, riderAnimator}) {
        if (animator != nullptr) {
            animator->SetFloat(id, value);
        }
    }
}

void RiderController::OnDestroy() {
    // The check keeps a rider destroyed late from clearing the pointer of one that has taken its
    // place.
    if (instance == this) {
        instance = nullptr;
    }
}

void RiderController::Start() {
    Build();
}

// The order matters. The stats come first because the speeds are copied from them and BuildModels
// needs bikeType; the models come before GatherMaterials, which collects from their renderers; and
// the animators must exist before their Speed is set.
void RiderController::Build() {
    ReadBikeStats();
    velocity = maxVelocity;  // the ride starts at full speed
    handling = maxHandling;
    playerPos = localTransform->position();
    // With both positions equal, GetDirection gives zero until the bike first moves.
    oldPos = playerPos;
    targetPosX = playerPos.x;
    BuildModels();
    if (InGameUIController* hud = Hud()) {
        // The callbacks capture nothing and look the rider up when called, so a HUD that outlives
        // the rider never reaches a destroyed object.
        hud->SetOnDragCallback([](float x) {
            if (RiderController* rider = RiderController::Instance()) {
                rider->OnDrag(x);
            }
        });
        hud->SetOnDropCallback([] {
            if (RiderController* rider = RiderController::Instance()) {
                rider->OnDrop();
            }
        });
        hud->SetBoostUI(0);
    }
    SetAnimatorFloat(AnimatorParamType::Speed, 1.0f);
    GatherMaterials();
    SetOnOffShield(isShield);
}

void RiderController::GatherMaterials() {
    sharedMaterialList.clear();
    // what is visible now: the hidden ragdoll keeps its own look
    for (const engine::Renderer* renderer :
         gameObject()->GetComponentsInChildren<engine::Renderer>(false)) {
        for (engine::Material* material : renderer->sharedMaterials) {
            // Several renderers can share one material; it is listed once so that later colour and
            // bend changes set it once.
            if (material != nullptr &&
                std::find(sharedMaterialList.begin(), sharedMaterialList.end(), material) ==
                    sharedMaterialList.end()) {
                sharedMaterialList.push_back(material);
            }
        }
    }
    // the bend of the profile's theme, also in test mode
    const UserData* profile = UserData::Instance();
    int theme = profile != nullptr ? static_cast<int>(profile->selectedTheme) : 0;
    // An unknown theme falls back to the first, which keeps the table reads below in range.
    if (theme < 0 || theme >= UserConfig::themeCount) {
        theme = 0;
    }
    const float x = Constants::curvedShaderXValue[static_cast<size_t>(theme)];
    const float y = Constants::curvedShaderYValue[static_cast<size_t>(theme)];
    SetCurvedShaderValue(x, y);
    if (shieldObj != nullptr) {
        // the shield too, shown or not, so that it bends with the world when it appears
        InGameManager::SetCurvedShaderValue(
            shieldObj->GetComponentsInChildren<engine::Renderer>(true), x, y);
    }
    SetPlayerEmissionColor(engine::Color::Black());
}

// Writes to the materials themselves, so anything else drawn with them bends as well. The list
// must be filled by GatherMaterials first.
void RiderController::SetCurvedShaderValue(float x, float y) {
    for (engine::Material* material : sharedMaterialList) {
        material->SetFloat("_QOffset", x);
        material->SetFloat("_yOffset", y);
    }
}

void RiderController::SetPlayerEmissionColor(engine::Color emissionColor) {
    for (engine::Material* material : sharedMaterialList) {
        material->SetColor("_Color", emissionColor);
    }
}

// Picks the bike and its levels from the test session if there is one, otherwise from the profile.
// With neither, the scene's bikeType is ridden at level 0. Levels are checked after either source,
// before they reach the catalogue.
void RiderController::ReadBikeStats() {
    const UserData* profile = UserData::Instance();
    const InGameManager* session = InGameManager::Instance();
    const bool isTest = session != nullptr && session->isTest;
    int engineLevel = 0;
    int handlingLevel = 0;
    int boostLevel = 0;
    if (isTest) {
        bikeType = CheckedBike(session->testBikeType);
        engineLevel = session->testEngineLevel;
        handlingLevel = session->testHandlingLevel;
        boostLevel = session->testBoostLevel;
    } else if (profile != nullptr) {
        bikeType = CheckedBike(profile->currentBikeType);
        const auto b = static_cast<size_t>(bikeType);
        engineLevel = profile->bikeEngineLevel[b];
        handlingLevel = profile->bikeHandlingLevel[b];
        boostLevel = profile->bikeBoostLevel[b];
    }
    engineLevel = CheckedLevel(engineLevel, "engine");
    handlingLevel = CheckedLevel(handlingLevel, "handling");
    boostLevel = CheckedLevel(boostLevel, "boost");
    if (!UserConfig::isInitialized()) {
        engine::Debug::LogError("RiderController: the bike catalogue is not built");
        // The stats keep the values they had, so a ride without a catalogue runs on the fields'
        // own numbers.
        return;
    }
    maxVelocity = UserConfig::GetConfigBikeVelocity(bikeType, engineLevel);
    acceleration = UserConfig::GetConfigBikeAcc(bikeType, engineLevel);
    maxHandling = UserConfig::GetConfigBikeHandling(bikeType, handlingLevel);
    boostVelocity = UserConfig::GetConfigBikeBoost(bikeType, boostLevel);

    // the star is held already when it was earned in an earlier ride
    isEarnedStar = false;
    if (profile != nullptr) {
        const auto theme = isTest ? session->testTheme : profile->selectedTheme;
        const auto difficulty = isTest ? session->testDifficulty : profile->selectedDifficultyIndex;
        const int stage = isTest ? session->testStageIndex : profile->selectedStageIndex;
        const int t = static_cast<int>(theme);
        const int d = static_cast<int>(difficulty);
        // Each index is checked before the next table is opened, and the order of the conditions
        // matters: the inner size can only be read once t is known to be valid. Anything out of
        // range leaves isEarnedStar false.
        if (t >= 0 && t < static_cast<int>(profile->stageUnlockInfo.size()) && d >= 0 &&
            d < static_cast<int>(profile->stageUnlockInfo[static_cast<size_t>(t)].size())) {
            const StageInfo& record =
                profile->stageUnlockInfo[static_cast<size_t>(t)][static_cast<size_t>(d)];
            if (stage >= 0 && stage < static_cast<int>(record.stageStar.size())) {
                isEarnedStar = record.stageStar[static_cast<size_t>(stage)][2];
            }
        }
    }
}

// Hangs the bike under the rider, and the figure and the ragdoll under the bike's Sheet. An early
// return leaves the later pointers as they were, which is why the other methods test them for null
// before use.
void RiderController::BuildModels() {
    const auto index = static_cast<size_t>(bikeType);
    const engine::Prefab* bikePrefab = index < bikePrefabs.size() ? bikePrefabs[index] : nullptr;
    if (bikePrefab == nullptr) {
        return;  // a rider without a bike model still rides (tests, tools)
    }
    bikeObj = InstantiateOnto(bikePrefab, localTransform);
    if (bikeObj == nullptr) {
        return;
    }
    // Found in the bike's children, so these belong to this bike model and stay unset when none is
    // built.
    physicsCollisionCtrl = bikeObj->GetComponentInChildren<RiderPhysicsCollisionController>();
    riderFxCtrl = bikeObj->GetComponentInChildren<RiderFxController>();
    bikeAnimator = bikeObj->GetComponent<engine::Animator>();
    engine::Transform* sheet = bikeObj->transform()->Find("Sheet");
    if (sheet == nullptr) {
        engine::Debug::LogWarning("RiderController: the bike template has no child 'Sheet'");
        return;
    }
    if (riderPrefab != nullptr) {
        riderObj = InstantiateOnto(riderPrefab, sheet);
    }
    if (riderObj != nullptr) {
        riderAnimator = riderObj->GetComponent<engine::Animator>();
        if (auto* selector = riderObj->GetComponent<RiderAnimatorSelector>()) {
            // One figure template serves all bikes, so its animation set has to be chosen after it
            // is built.
            selector->SetAnimatorControllerIndex(bikeType);
        }
    }
    if (ragdollPrefab != nullptr) {
        riderRagdoll = InstantiateOnto(ragdollPrefab, sheet);
        if (riderRagdoll != nullptr) {
            // Hidden before GatherMaterials runs, which keeps its materials out of the list;
            // SetOnRagdollState shows it.
            riderRagdoll->SetActive(false);
        }
    }
}

// Works in a fixed order: speed first, since it sets the forward step; then height and steering,
// which join in one SetPosition; then the invincibility and slide timers. An open tutorial stops
// all of it, timers included.
void RiderController::Update() {
    const InGameManager* session = InGameManager::Instance();
    if (session != nullptr && session->IsTutorialOpened()) {
        return;
    }
    if (engine::Application::isDebug() && engine::Input::GetKeyUp(engine::KeyCode::B)) {
        AddBoost(100);  // development aid, only with --debug
    }
    // Refreshed before the Die check, so playerPos still follows the object after a fatal crash.
    playerPos = localTransform->position();
    if (driveState == RiderDriveState::Die) {
        return;
    }
    const float dt = engine::Time::deltaTime();

    // speed
    if (boostDuration > 0.0f) {
        // Boost speed applies at once, without a ramp. In the frame where the timer runs out the
        // bike still moves at it: with 0.01 s left and a frame of 0.016 s, the boost ends here and
        // CruiseVelocity takes over from that speed in the next frame.
        velocity = boostVelocity;
        boostDuration -= dt;
        if (boostDuration <= 0.0f) {
            if (InGameCameraController* camera = InGameCameraController::Instance()) {
                camera->SetOnOffBoostState(false);
            }
            if (riderFxCtrl != nullptr) {
                riderFxCtrl->SetOnOffBoostFx(false);
            }
            // Only a full-charge boost ends in a spell of invincibility. An overtake boost leaves
            // driveState at Normal and gets none.
            if (driveState == RiderDriveState::Boost) {
                SetOnInvincibility(static_cast<float>(UserConfig::invincibilityDuration));
            }
            driveState = RiderDriveState::Normal;
        }
    } else {
        velocity = RiderMotion::CruiseVelocity(velocity, acceleration, maxVelocity, dt);
    }
    // The check on maxVelocity avoids a division by zero. The ratio is 1 at full cruising speed
    // and passes 1 when the boost is faster than that.
    if (riderFxCtrl != nullptr && maxVelocity > 0.0f) {
        riderFxCtrl->SetMotorPitch(velocity / maxVelocity);
    }
    if (InGameUIController* hud = Hud()) {
        hud->SetVelocityUI(velocity);
    }

    // height
    float height = 0.0f;
    // Outside a jump height stays 0, so the bike is put back on the road surface every frame,
    // whatever y it had.
    if (isJump) {
        const RiderMotion::JumpFrame jump = RiderMotion::StepJump(jumpTime, dt, v0, gravity);
        height = jump.height;
        jumpTime = jump.jumpTime;
        if (jump.landed) {
            isJump = false;
            SetModelRotation(glm::vec3(0.0f), jumpTurnDuration);
        }
    }

    // steering and lean
    const float target = isSlide ? slideTargetPosX : targetPosX;
    const float offset = target - playerPos.x;
    const float newX = RiderMotion::SteerStep(playerPos.x, target, handling, dt);
    driveAniValue = RiderMotion::LeanStep(driveAniValue, offset, handling, dt);
    SetAnimatorFloat(AnimatorParamType::Speed, 1.0f);
    SetAnimatorFloat(AnimatorParamType::MovementX, driveAniValue);

    // At speed 20 and a frame of 0.02 s the bike goes 0.4 forward.
    localTransform->SetPosition(glm::vec3(newX, height, playerPos.z + velocity * dt));
    // playerPos still holds the place before this move, so GetDirection returns the step just
    // taken.
    oldPos = playerPos;

    if (invincibilityTime > 0.0f) {
        // Ends what SetOnInvincibility began: flicker off, run collider on again. As Die returns
        // earlier, the time does not run down while the rider is dead.
        invincibilityTime -= dt;
        if (invincibilityTime <= 0.0f) {
            if (riderColorCtrl != nullptr) {
                riderColorCtrl->SetOffFlickColor();
            }
            if (physicsCollisionCtrl != nullptr) {
                physicsCollisionCtrl->SetOnOffRunCollider(true);
            }
        }
    }
    if (isSlide) {
        slideDuration -= dt;
        if (slideDuration <= 0.0f) {
            isSlide = false;
            SetModelRotation(glm::vec3(0.0f), slideRecoverDuration);
        }
    }
}

// Sets a target only; the bike gets there over several frames at the rate handling allows. The
// clamp keeps a finger beside the road from steering off it.
void RiderController::OnDrag(float posX) {
    targetPosX = RiderMotion::ClampToRoad(posX);
    MoveFingerIndicator(targetPosX);
}

void RiderController::OnDrop() {
    // where the bike is now: the position of the last update's start would pull it back
    targetPosX = localTransform->position().x;
    MoveFingerIndicator(targetPosX);
}

void RiderController::MoveFingerIndicator(float x) {
    if (fingerIndicator != nullptr) {
        fingerIndicator->transform()->SetPosition(
            glm::vec3(x, RiderMotion::fingerIndicatorHeight,
                      localTransform->position().z - RiderMotion::fingerIndicatorBehind));
    }
}

// The amount with the bike's extra share goes to both the ride's total and the profile, while the
// HUD shows the ride's total alone. Without a profile or a catalogue the extra is 0.
void RiderController::AddGold(int goldAmount) {
    UserData* profile = UserData::Instance();
    float extraGold = 0.0f;
    if (profile != nullptr && UserConfig::isInitialized()) {
        const int level =
            CheckedLevel(profile->bikeExtraGoldLevel[static_cast<size_t>(bikeType)], "extra gold");
        extraGold = UserConfig::GetConfigBikeExtraGold(bikeType, level);
    }
    const int gold = RiderMotion::GoldWithExtra(goldAmount, extraGold);
    currentGameGold += gold;
    if (profile != nullptr) {
        profile->gold += gold;  // stored by the session and the result screen
    }
    if (InGameUIController* hud = Hud()) {
        hud->SetGoldUI(currentGameGold);
    }
}

void RiderController::AddBoost(int amount) {
    // The surplus is lost: a charge of 80 plus 30 stops at 100, starts the boost and leaves 0, not
    // 10.
    boostValue = std::clamp(boostValue + amount, 0, 100);
    if (riderFxCtrl != nullptr) {
        riderFxCtrl->PlayBoostGetFx();
    }
    if (boostValue >= 100) {
        // This state, not the timer, is what makes HitByObstacle and SetSlide ignore the rider
        // during a full boost.
        driveState = RiderDriveState::Boost;
        boostValue = 0;
        boostDuration = UserConfig::boostDuration;  // a charger during a boost starts it again
        if (riderFxCtrl != nullptr) {
            riderFxCtrl->SetOnOffBoostFx(true);
        }
        if (InGameCameraController* camera = InGameCameraController::Instance()) {
            camera->SetOnOffBoostState(true);
        }
    }
    if (InGameUIController* hud = Hud()) {
        hud->SetBoostUI(boostValue);
    }
}

// A lighter boost than the charged one: it sets the timer but neither driveState nor boostValue,
// so hits and slides still count and the charge is kept. It is refused during a full boost or
// invincibility; another overtake while it runs sets the time back to full.
void RiderController::SetOnOvertakeBoost() {
    if (invincibilityTime > 0.0f || driveState == RiderDriveState::Boost) {
        return;
    }
    boostDuration = UserConfig::boostDuration;
    if (riderFxCtrl != nullptr) {
        riderFxCtrl->PlayOvertakeFx();
    }
    if (InGameCameraController* camera = InGameCameraController::Instance()) {
        camera->SetOnOffBoostState(true);
    }
}

void RiderController::Jump() {
    isJump = true;
    // A jump during a jump starts the arc again from time 0.
    jumpTime = 0.0f;
    SetModelRotation(glm::vec3(jumpPitch, 0.0f, 0.0f), jumpTurnDuration);
}

void RiderController::SetSlide() {
    if (driveState == RiderDriveState::Boost) {
        return;
    }
    const float x = localTransform->position().x;
    isSlide = true;
    slideDuration = RiderMotion::slideDuration;
    // Both the side and the yaw come from where the bike is and where the finger steers at this
    // moment. The target then stays fixed for the whole slide.
    slideTargetPosX = RiderMotion::SlideTarget(x, targetPosX);
    SetModelRotation(glm::vec3(0.0f, RiderMotion::SlideYaw(x, targetPosX), 0.0f),
                     slideTurnDuration);
}

// Turns only the bike model and what hangs on it, not the rider's own transform, so steering and
// position are unaffected. Jump and slide share this one pose.
void RiderController::SetModelRotation(const glm::vec3& euler, float duration) {
    if (bikeObj == nullptr) {
        return;
    }
    // the newest pose wins over a turn still under way
    engine::Tweens::Kill(bikeObj->transform());
    engine::Tweens::LocalRotate(bikeObj->transform(), euler, duration)
        .SetEase(engine::Ease::OutQuad);
}

// Invincibility, a full boost and Die are tested first, so a hit then costs nothing, not even the
// shield. Next the shield absorbs one hit and breaks. Only a hit that passes both counts as a
// crash, with its penalty, speed loss and camera shake.
void RiderController::HitByObstacle(int /*hitLevel*/) {
    if (invincibilityTime > 0.0f || driveState == RiderDriveState::Boost ||
        driveState == RiderDriveState::Die) {
        return;
    }
    const float invincibility = static_cast<float>(UserConfig::invincibilityDuration);
    if (isShield) {
        SetOnOffShield(false);
        SetOnInvincibility(invincibility);
        return;
    }
    isCrashed = true;
    if (InGameManager* session = InGameManager::Instance()) {
        session->ProcessCrashPenalty();
    }
    if (InGameUIController* hud = Hud()) {
        hud->PlayPenaltyAction();
    }
    if (bikeAnimator != nullptr) {
        bikeAnimator->SetTrigger(animatorParamDict[AnimatorParamType::Hit_Rotation]);
    }
    velocity = RiderMotion::crashSpeedRatio * maxVelocity;
    // Without this, touching the same obstacle in the following frames would charge the penalty
    // again.
    SetOnInvincibility(invincibility);
    if (InGameCameraController* camera = InGameCameraController::Instance()) {
        camera->ShakeCamera(RiderMotion::crashShakeDuration);
    }
}

// Sets the time rather than adding to it, so a new spell replaces what was left. The run collider
// stays off until Update sees the time run out.
void RiderController::SetOnInvincibility(float duration) {
    invincibilityTime = duration;
    if (physicsCollisionCtrl != nullptr) {
        physicsCollisionCtrl->SetOnOffRunCollider(false);
    }
    if (riderColorCtrl != nullptr) {
        riderColorCtrl->SetOnFlickColor(invincibilityFlickColor, invincibilityFlickSpeed);
    }
}

// Leaving Die lets Update move the bike again, and the invincibility gives the player time to get
// clear of what ended the ride.
void RiderController::ReviveRider() {
    driveState = RiderDriveState::Normal;
    SetOnInvincibility(static_cast<float>(UserConfig::invincibilityDuration));
}

// Keeps the flag and the visible shield together; change isShield through here during a ride.
void RiderController::SetOnOffShield(bool isOn) {
    isShield = isOn;
    if (shieldObj != nullptr) {
        shieldObj->SetActive(isOn);
    }
}

// Returns nothing despite its name: it marks the star as earned, which ReadBikeStats may already
// have done from the profile.
void RiderController::GetStar() {
    isEarnedStar = true;
}

// The distance moved, not a unit vector: going from z 100 to 100.4 gives 0.4 in z.
glm::vec3 RiderController::GetDirection() const {
    return localTransform->position() - oldPos;
}

// Replaces the animated figure with the ragdoll and lets ragdoll and bike fly apart. The bike's
// animator is switched off first so that it stops posing the model.
void RiderController::SetOnRagdollState(glm::vec3 flyingVelocity) {
    if (bikeAnimator != nullptr) {
        bikeAnimator->SetEnabled(false);
    }
    if (riderObj != nullptr) {
        riderObj->SetActive(false);
    }
    if (riderRagdoll != nullptr) {
        riderRagdoll->SetActive(true);
        // Released while the bike is still in place, since it hangs under the Sheet and would
        // otherwise be carried along with the bike.
        riderRagdoll->transform()->SetParent(nullptr, true);
        for (const char* path : ragdollBodyPaths) {
            engine::Transform* part = riderRagdoll->transform()->Find(path);
            engine::Rigidbody* body =
                part != nullptr ? part->gameObject()->GetComponent<engine::Rigidbody>() : nullptr;
            // A path that finds no part, or a part without a body, is skipped; the others still
            // get their velocity.
            if (body != nullptr) {
                body->SetVelocity(flyingVelocity);
            }
        }
    }
    if (bikeObj != nullptr) {
        bikeObj->transform()->SetParent(nullptr, true);
    }
    if (physicsCollisionCtrl != nullptr) {
        // The bike gets the same velocity as the ragdoll, and only after it has left the rider's
        // transform.
        physicsCollisionCtrl->SetOnRagdollState(flyingVelocity);
    }
}
