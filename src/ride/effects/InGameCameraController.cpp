/*
 * Each frame Update eases the follow rate, then LateUpdate advances the boost lens and poses the
 * camera in one of two ways: the orbit step after a lost ride, or the trail along z. The setters
 * just flip flags or start coroutines, and the frame methods pick up the result. Shake hands its
 * offset over through shakeFactor, which the trail path adds to the pose. Both fades write the
 * same grading and share the handle fade_, so one is stopped before another starts. LateUpdate
 * relies on the transform and the placed pose taken in Awake.
 */
#include "ride/effects/InGameCameraController.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessVolume.h"
#include "ride/effects/CameraMotion.h"
#include "ride/rider/RiderController.h"
#include "ride/rider/RiderMotion.h"

VONDREL_REGISTER(InGameCameraController) {
    cls.Field("targetTransform", &InGameCameraController::targetTransform)
        .Field("camOriginPos", &InGameCameraController::camOriginPos)
        .Field("camOriginRot", &InGameCameraController::camOriginRot)
        .Field("followFactor", &InGameCameraController::followFactor)
        .Field("isBoostState", &InGameCameraController::isBoostState)
        .Field("boostLensProgress", &InGameCameraController::boostLensProgress)
        .Field("shakeFactor", &InGameCameraController::shakeFactor)
        .Field("isGameOverView", &InGameCameraController::isGameOverView)
        .Field("postProcessLayer", &InGameCameraController::postProcessLayer)
        .Field("postProcessVolume", &InGameCameraController::postProcessVolume);
}

void InGameCameraController::Awake() {
    camTransform = transform();
    // Taken before LateUpdate moves the camera. The trail path rebuilds x and y from this pose
    // instead of adding to the current one, so shake offsets cannot pile up.
    camOriginPos = camTransform->position();
    camOriginRot = camTransform->rotation();
    followFactor = 5.0f;
}

void InGameCameraController::Start() {
    if (postProcessVolume != nullptr) {
        // Points into the volume, so writes to it change the volume's own grading. Without a
        // volume it stays null, which is why the fades test it.
        colorgrading = &postProcessVolume->colorGrading;
        // the grey look, seen only while the layer and the volume are enabled
        colorgrading->saturation = CameraMotion::greySaturation;
        colorgrading->brightness = CameraMotion::greyBrightness;
    }
    // A fade requested before Start ran keeps control of the layer and the volume.
    if (!fade_) {
        SetEffectsEnabled(false);  // nothing is grey before a time-out
    }
}

void InGameCameraController::Update() {
    // Without a rider the last rate stays in use.
    if (const RiderController* rider = RiderController::Instance()) {
        followFactor = RiderMotion::FollowFactorStep(followFactor, rider->MaxVelocity(),
                                                     isBoostState, engine::Time::deltaTime());
    }
}

void InGameCameraController::LateUpdate() {
    if (targetTransform == nullptr) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    // Runs ahead of the branch below so that the lens also unwinds during the orbit view, which
    // returns early.
    ApplyBoostLens(dt);
    const glm::vec3 target = targetTransform->position();
    if (isGameOverView) {
        // Steps on from wherever the trail left the camera. The placed pose and the shake offset
        // play no part on this path.
        const CameraMotion::OrbitPose pose =
            CameraMotion::OrbitStep(camTransform->position(), camTransform->forward(), target, dt);
        camTransform->SetPosition(pose.position);
        camTransform->SetRotation(CameraMotion::LookRotation(pose.forward));
        return;
    }
    // only z trails: the camera never follows the rider sideways or up a jump
    const float z =
        CameraMotion::TrailZ(camTransform->position().z, target.z, shakeFactor.z, followFactor, dt);
    // x and y are set outright, so they snap back to the placed values when the orbit view ends,
    // while z continues from the current position.
    camTransform->SetPosition(
        glm::vec3(camOriginPos.x + shakeFactor.x, camOriginPos.y + shakeFactor.y, z));
    camTransform->SetRotation(
        CameraMotion::ReturnRotation(camTransform->rotation(), camOriginRot, dt));
}

void InGameCameraController::ApplyBoostLens(float dt) {
    // the orbit view of a lost ride is seen through the plain lens
    boostLensProgress =
        CameraMotion::BoostLensStep(boostLensProgress, isBoostState && !isGameOverView, dt);
    // Looked up on first use and kept. With no camera on the object the progress still advances,
    // but nothing is drawn from it.
    if (camera_ == nullptr) {
        camera_ = GetComponent<engine::Camera>();
    }
    if (camera_ != nullptr) {
        const CameraMotion::Lens lens = CameraMotion::BoostLens(boostLensProgress);
        camera_->drawnFieldOfViewOffset = lens.fieldOfViewOffset;
        camera_->drawnEyeOffset = lens.eyeOffset;
    }
}

void InGameCameraController::SetTarget(engine::Transform* target) {
    targetTransform = target;
}

void InGameCameraController::ShakeCamera(float duration) {
    // The handle is not kept, so a shake cannot be cut short from here; it ends by its own
    // duration.
    StartCoroutine(Shake(duration));
}

engine::Routine InGameCameraController::Shake(float duration) {
    float t = 0.0f;
    // A duration of 0 or less skips the loop and only clears the offset. With 0.5 s and frames of
    // 0.02 s it runs for about 25 frames.
    while (t < duration) {
        const float dt = engine::Time::deltaTime();
        if (dt > 0.0f) {
            // a frozen game (a time-out right after a crash) holds the camera still
            shakeFactor = CameraMotion::ShakeOffset(engine::Random::insideUnitSphere());
        }
        t += dt;
        co_await engine::NextFrame{};
    }
    shakeFactor = glm::vec3(0.0f);
}

void InGameCameraController::SetOnOffBoostState(bool isOn) {
    isBoostState = isOn;
}

void InGameCameraController::SetOnOffGameOverView(bool isOn) {
    isGameOverView = isOn;
}

// Each fade counts down from 1 again instead of reading the current grading, so reversing halfway
// begins at the start of the other fade.
void InGameCameraController::SetOnOffGameOverGrayScale(bool isOn) {
    // the newer fade wins: a revive during the fade to grey must not be overwritten by it
    if (fade_) {
        StopCoroutine(fade_);
        fade_ = {};
    }
    fade_ = StartCoroutine(isOn ? FadeToGrey() : FadeToColour());
}

// The layer and the volume are tested separately, as either may be unset.
void InGameCameraController::SetEffectsEnabled(bool enabled) {
    if (postProcessLayer != nullptr) {
        postProcessLayer->SetEnabled(enabled);
    }
    if (postProcessVolume != nullptr) {
        postProcessVolume->SetEnabled(enabled);
    }
}

engine::Routine InGameCameraController::FadeToGrey() {
    // Switched on before the first grade is written, as the grading shows only while both are
    // enabled. They stay on afterwards to hold the grey.
    SetEffectsEnabled(true);
    float d = 1.0f;
    while (d > 0.0f) {
        const float realDt = engine::Time::unscaledDeltaTime();
        d = CameraMotion::FadeStep(d, realDt);
        if (colorgrading != nullptr) {
            const CameraMotion::Grade grade = CameraMotion::FadeInGrade(d);
            colorgrading->saturation = grade.saturation;
            colorgrading->brightness = grade.brightness;
        }
        // Waits on the real clock; a wait in game time would not end while the game is frozen.
        co_await engine::WaitForSecondsRealtime{realDt};
    }
    // Written out so that the resting look is exactly the grey constants, whatever the last step
    // computed.
    if (colorgrading != nullptr) {
        colorgrading->saturation = CameraMotion::greySaturation;
        colorgrading->brightness = CameraMotion::greyBrightness;
    }
    // An empty handle means that no fade is running, so the next request has nothing to stop.
    fade_ = {};
}

// Does not enable the effects itself: it counts on the fade to grey having left them on, and
// otherwise runs unseen.
engine::Routine InGameCameraController::FadeToColour() {
    float d = 1.0f;
    while (d > 0.0f) {
        const float realDt = engine::Time::unscaledDeltaTime();
        d = CameraMotion::FadeStep(d, realDt);
        if (colorgrading != nullptr) {
            const CameraMotion::Grade grade = CameraMotion::FadeOutGrade(d);
            colorgrading->saturation = grade.saturation;
            colorgrading->brightness = grade.brightness;
        }
        co_await engine::WaitForSecondsRealtime{realDt};
    }
    if (colorgrading != nullptr) {
        colorgrading->saturation = 0.0f;
        colorgrading->brightness = 0.0f;
    }
    // Comes after the grading has reached 0, so that switching the effects off causes no visible
    // jump.
    SetEffectsEnabled(false);
    fade_ = {};
}
