/*
 * Animates a splash screen: a title that grows and fades in, a badge that pops in after it, and a
 * bar filled from elapsed time rather than from real loading work. Start sets the opening poses
 * and queues the tweens, then Update drives the bar and takes over the badge once its tween is due
 * to end. Title, badge and bar are each optional.
 */
#include "app/CISceneManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

VONDREL_REGISTER(CISceneManager) {
    cls.Field("title", &CISceneManager::title)
        .Field("badge", &CISceneManager::badge)
        .Field("progressFill", &CISceneManager::progressFill)
        .Field("expectedSeconds", &CISceneManager::expectedSeconds);
}

float CISceneManager::Progress(float seconds, float expected) {
    // No expected time means a full bar, and the division below is avoided.
    if (expected <= 0.0f) {
        return 1.0f;
    }
    // eases toward the end and never claims to be done before the menu is there
    const float t = std::max(seconds, 0.0f) / expected;
    // With 4 expected seconds, 2 seconds give about 0.67 and 4 give about 0.89; the cap of 0.97 is
    // reached after roughly 6.4.
    return std::min(0.97f, 1.0f - std::exp(-2.2f * t));
}

void CISceneManager::Awake() {
    // a splash has nothing to draw faster than the rest of the game
    engine::Application::SetTargetFrameRate(frameRate);
}

void CISceneManager::Start() {
    if (title != nullptr) {
        engine::Transform* t = title->transform();
        t->localScale = glm::vec3(0.6f);
        engine::Tweens::Scale(t, glm::vec3(1.0f), titleInSeconds).SetEase(engine::Ease::OutBack);
        title->color.a = 0.0f;
        engine::UiTweens::Fade(title, 1.0f, titleInSeconds * 0.6f);
    }
    if (badge != nullptr) {
        badge->localScale = glm::vec3(0.0f);
        // Delay and duration add up to 1.5 times titleInSeconds, the moment Update waits for
        // before it writes the badge's scale; change them together.
        engine::Tweens::Scale(badge, glm::vec3(1.0f), titleInSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(titleInSeconds * 0.5f);
    }
    if (progressFill != nullptr) {
        progressFill->fillAmount = 0.0f;
    }
}

void CISceneManager::Update() {
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (progressFill != nullptr) {
        progressFill->fillAmount = Progress(elapsed_, expectedSeconds);
    }
    if (badge != nullptr && elapsed_ > titleInSeconds * 1.5f) {
        // the badge breathes while the game gets ready
        const float s = 1.0f + 0.06f * std::sin((elapsed_ - titleInSeconds * 1.5f) * 4.0f);
        // The sine starts at 0, so the scale begins at 1, where the tween ended, then swings
        // between 0.94 and 1.06.
        badge->localScale = glm::vec3(s);
    }
}
