/*
 * Each frame gives every direct child its own scale, rotation and alpha, all worked out from the
 * unscaled clock and the child's index, with no state kept between frames.
 */
#include "menu/RewardSparkle.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

VONDREL_REGISTER(RewardSparkle) {
    cls.Field("period", &RewardSparkle::period).Field("spinSpeed", &RewardSparkle::spinSpeed);
}

float RewardSparkle::Twinkle(double time, float period, int index, int count) {
    // Guards the two divisions below; a bad period or count gives a steady full star.
    if (period <= 0.0f || count <= 0) {
        return 1.0f;
    }
    const double phase = time / period - static_cast<double>(index) / count;
    // floor keeps the cycle in 0 to 1 even for a negative phase. With period 1.6, four stars and
    // time 0.4, star 0 is at 0.25, star 1 at 0 and star 2 at -0.25, which becomes 0.75.
    const double cycle = phase - std::floor(phase);
    return static_cast<float>(std::sin(cycle * std::numbers::pi));
}

void RewardSparkle::Update() {
    const std::vector<engine::Transform*>& stars = transform()->children();
    const int count = static_cast<int>(stars.size());
    const double now = engine::Time::unscaledTime();
    for (int i = 0; i < count; ++i) {
        const float t = Twinkle(now, period, i, count);
        engine::Transform* star = stars[static_cast<size_t>(i)];
        // Scale runs from 0.35 to 1.
        star->localScale = glm::vec3(0.35f + 0.65f * t);
        // Each star starts 37 degrees on from the one before; the wrap is done in double so a long
        // uptime does not make the angle jerky.
        const float angle = static_cast<float>(std::fmod(now * spinSpeed + i * 37.0, 360.0));
        star->localRotation = engine::Transform::EulerToQuat(glm::vec3(0.0f, 0.0f, angle));
        if (auto* graphic = star->gameObject()->GetComponent<engine::Graphic>()) {
            graphic->SetAlpha(t);
        }
    }
}
