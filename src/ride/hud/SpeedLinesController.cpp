/*
 * Draws the streaks as child images of the HUD layer. Awake makes one image and one streak per
 * count, stored at the same index in images_ and streaks_. Update reads the rider's speed and
 * boost, steps each streak and copies its place, size, angle and alpha to its image.
 */
#include "ride/hud/SpeedLinesController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "ride/rider/RiderController.h"

VONDREL_REGISTER(SpeedLinesController) {
    cls.Field("count", &SpeedLinesController::count)
        .Field("vanishingPoint", &SpeedLinesController::vanishingPoint)
        .Field("sprite", &SpeedLinesController::sprite);
}

void SpeedLinesController::Awake() {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Streak", transform());
        auto* rect = go->AddComponent<engine::RectTransform>();
        // Both anchors sit on the vanishing point, so the offsets from SpeedLines::Offset can be
        // used as positions directly.
        rect->anchorMin = vanishingPoint;
        rect->anchorMax = vanishingPoint;
        rect->sizeDelta = {6.0f, 60.0f};
        auto* image = go->AddComponent<engine::Image>();
        image->sprite = sprite;
        image->raycastTarget = false;
        // Transparent until the first Update works out a real alpha.
        image->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
        images_.push_back(image);
        streaks_.push_back(SpeedLines::Spawn(random_, true));
    }
}

void SpeedLinesController::Update() {
    // With no rider or a dead one, speed and intensity are both 0: the streaks stop and turn
    // invisible. Boosting goes by boostDuration, so an overtake boost counts too.
    const RiderController* rider = RiderController::Instance();
    const bool riding =
        rider != nullptr && rider->DriveState() != RiderController::RiderDriveState::Die;
    const float velocity = riding ? rider->Velocity() : 0.0f;
    const bool boosting = riding && rider->boostDuration > 0.0f;
    intensity_ = riding ? SpeedLines::Intensity(velocity, boosting) : 0.0f;
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < streaks_.size(); ++i) {
        SpeedLines::Streak& streak = streaks_[i];
        streak = SpeedLines::Step(streak, velocity, dt, random_);
        engine::Image* image = images_[i];
        auto* rect = image->rectTransform();
        rect->anchoredPosition = SpeedLines::Offset(streak);
        rect->sizeDelta = {boosting ? 8.0f : 5.0f, SpeedLines::Length(streak, intensity_)};
        // the long side points away from the vanishing point
        image->transform()->localRotation = engine::Transform::EulerToQuat(
            glm::vec3(0.0f, 0.0f, streak.angle * 57.2957795f - 90.0f));
        image->color.a = 0.7f * SpeedLines::Alpha(streak, intensity_);
    }
}
