/*
 * Turns a held finger into a lateral road target and writes the ride's numbers into its labels.
 * Pointer events only switch isSwipe; while it is set, Update casts the ray and sends the hit
 * through onDragCallback, and a release calls onDropCallback. The setters for time, gold, boost
 * and speed store the value in a shown field before looking for a widget, so those fields are
 * right even with no widgets bound. SetRemainGameTimeUI also runs the flash, whose state is
 * isFlicking.
 */
#include "ride/hud/InGameUIController.h"

#include <glm/vec3.hpp>
#include <string_view>

#include "data/Constants.h"
#include "engine/core/Input.h"
#include "engine/core/Tween.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "ride/hud/HudFormat.h"
#include "ride/screens/PauseUIController.h"
#include "ride/session/InGameManager.h"

using engine::Tweens;
using engine::UiTweens;

// PenaltyTextFade is registered under the same string that PlayPenaltyAction passes to Invoke and
// CancelInvoke; keep all three spelled alike.
VONDREL_REGISTER(InGameUIController) {
    cls.Field("mainCam", &InGameUIController::mainCam)
        .Field("swipeImage", &InGameUIController::swipeImage)
        .Field("remainGameTimeText", &InGameUIController::remainGameTimeText)
        .Field("penaltyTimeText", &InGameUIController::penaltyTimeText)
        .Field("pauseButton", &InGameUIController::pauseButton)
        .Field("goldText", &InGameUIController::goldText)
        .Field("progressCursorImage", &InGameUIController::progressCursorImage)
        .Field("boostText", &InGameUIController::boostText)
        .Field("boostGaugeImage", &InGameUIController::boostGaugeImage)
        .Field("velocityText", &InGameUIController::velocityText)
        .Field("gameOverUI", &InGameUIController::gameOverUI)
        .Field("topBar", &InGameUIController::topBar)
        .Field("gameOverText", &InGameUIController::gameOverText)
        .Field("isSwipe", &InGameUIController::isSwipe)
        .Field("isFlicking", &InGameUIController::isFlicking)
        .Field("shownRemainTime", &InGameUIController::shownRemainTime)
        .Field("shownProgress", &InGameUIController::shownProgress)
        .Field("shownGold", &InGameUIController::shownGold)
        .Field("shownBoost", &InGameUIController::shownBoost)
        .Field("shownVelocity", &InGameUIController::shownVelocity)
        .Field("isGameOverShown", &InGameUIController::isGameOverShown)
        .Method("PenaltyTextFade", &InGameUIController::PenaltyTextFade);
}

namespace {

/// How far the steering ray reaches.
constexpr float swipeRayLength = 100.0f;
/// Every character the clock, speed, boost and gold labels show.
constexpr std::string_view counterCharacters = "0123456789.-%km/h";

}  // namespace

// A camera already assigned by the scene is kept; the main camera is only the fallback.
void InGameUIController::Awake() {
    if (mainCam == nullptr) {
        mainCam = engine::Camera::main();
    }
}

void InGameUIController::Start() {
    if (mainCam == nullptr) {
        mainCam = engine::Camera::main();  // the camera may have come after the HUD
    }
    BindControls();
    // a digit seen for the first time mid-ride would be rendered in that frame
    for (engine::Text* label : {remainGameTimeText, goldText, boostText, velocityText}) {
        if (label != nullptr) {
            label->PrepareGlyphs(counterCharacters);
        }
    }
    if (penaltyTimeText != nullptr) {  // hidden until the first crash
        // The wording comes from the scene, so the label's own text tells which glyphs it needs.
        penaltyTimeText->PrepareGlyphs(penaltyTimeText->text);
    }
}

// Runs once, from Start. Listeners are added, not replaced, so a second call would make one
// release report two drops and one click open the pause screen twice.
void InGameUIController::BindControls() {
    if (swipeImage != nullptr) {
        engine::GameObject* area = swipeImage->gameObject();
        auto* trigger = area->GetComponent<engine::EventTrigger>();
        // An EventTrigger already on the touch area is shared rather than doubled.
        if (trigger == nullptr) {
            trigger = area->AddComponent<engine::EventTrigger>();
        }
        trigger->onPointerDown.AddListener(
            [this](const engine::PointerEventData&) { OnTouchBegin(); });
        trigger->onPointerUp.AddListener([this](const engine::PointerEventData&) { OnTouchEnd(); });
    }
    if (pauseButton != nullptr) {
        pauseButton->onClick.AddListener([this] { OnPauseButton(); });
    }
}

void InGameUIController::OnPauseButton() {
    PauseUIController* pause = PauseUIController::Instance();
    const InGameManager* session = InGameManager::Instance();
    if (pause != nullptr) {
        // Without a session the pause screen is given a progress of 0.
        pause->SetOnUI(session != nullptr ? session->CurrentProgress() : 0.0f);
    }
}

void InGameUIController::Update() {
    if (!isSwipe || !onDragCallback) {
        return;
    }
    // The search is repeated in each swiping frame until a camera turns up; isSwipe stays set, so
    // steering begins by itself once there is one.
    if (mainCam == nullptr) {
        mainCam = engine::Camera::main();
        if (mainCam == nullptr) {
            return;
        }
    }
    // The press event only tells that a finger is down. Its position is read afresh here, so a
    // moving finger is followed without any drag event.
    const engine::Ray ray = mainCam->ScreenPointToRay(engine::Input::mousePosition());
    // beyond the surface nothing is sent for this frame
    if (const auto hit = engine::Physics::RaycastLayer(ray.origin, ray.direction, swipeRayLength,
                                                       Constants::staticBackgroundLayerName)) {
        onDragCallback(hit->point.x);
    }
}

void InGameUIController::SetOnDragCallback(std::function<void(float)> action) {
    onDragCallback = std::move(action);
}

void InGameUIController::SetOnDropCallback(std::function<void()> action) {
    onDropCallback = std::move(action);
}

void InGameUIController::OnTouchBegin() {
    isSwipe = true;
}

void InGameUIController::OnTouchEnd() {
    // Cleared before the callback, so that no later Update sends a drag that would replace the
    // target set by the drop.
    isSwipe = false;
    if (onDropCallback) {
        onDropCallback();
    }
}

// The flash is switched only on a change: going from 5.2 to 4.9 seconds gives Start once, the
// frames after that give None because isFlicking is set, and a revive that lifts the time above 5
// gives Stop.
void InGameUIController::SetRemainGameTimeUI(float remainTime, float progress) {
    shownRemainTime = remainTime;
    shownProgress = progress;
    switch (HudFormat::TimeFlashChange(isFlicking, remainTime)) {
        case HudFormat::FlashChange::Start:
            StartTimeFlash();
            break;
        case HudFormat::FlashChange::Stop:
            StopTimeFlash();
            break;
        case HudFormat::FlashChange::None:
            break;
    }
    if (remainGameTimeText != nullptr) {
        remainGameTimeText->text = HudFormat::TimeLabel(remainTime);
    }
    if (progressCursorImage != nullptr) {
        if (engine::RectTransform* rect = progressCursorImage->rectTransform()) {
            rect->anchoredPosition = HudFormat::ProgressCursorPosition(progress);
        }
    }
}

void InGameUIController::StartTimeFlash() {
    // Set before the null check, so that without a label Start is still reported once and not
    // every frame.
    isFlicking = true;
    if (remainGameTimeText == nullptr) {
        return;
    }
    // The colour tween sets out from the present colour, so this fixes the near end of the swing;
    // the far end is remainTimeColor[1].
    remainGameTimeText->color = Constants::remainTimeColor[0];
    UiTweens::Color(remainGameTimeText, Constants::remainTimeColor[1], HudFormat::flashHalfPeriod)
        .SetLoops(-1, engine::LoopType::Yoyo);
    // Shares the half period of the colour tween, so both peak together; a full swing there and
    // back takes 0.3 s. Both loop without end until StopTimeFlash kills them.
    Tweens::Scale(remainGameTimeText->transform(), glm::vec3(HudFormat::flashScale),
                  HudFormat::flashHalfPeriod)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void InGameUIController::StopTimeFlash() {
    isFlicking = false;
    if (remainGameTimeText == nullptr) {
        return;
    }
    // The colour tween belongs to the label and the scale tween to its transform, so each needs
    // its own Kill. Both must go before the resets below, or a running tween would overwrite them.
    Tweens::Kill(remainGameTimeText);
    Tweens::Kill(remainGameTimeText->transform());
    remainGameTimeText->color = engine::Color::White();
    remainGameTimeText->transform()->localScale = glm::vec3(1.0f);
}

// The timings meet: the fade starts after 0.5 s and lasts 0.2 s, so the label is fully transparent
// at 0.7 s, just as the rise ends and hides it.
void InGameUIController::PlayPenaltyAction() {
    if (penaltyTimeText == nullptr) {
        return;
    }
    engine::RectTransform* rect = penaltyTimeText->rectTransform();
    // a second crash starts the label again from its place
    Tweens::Kill(penaltyTimeText);
    if (rect != nullptr) {
        Tweens::Kill(rect);
    }
    // A fade still waiting from the first crash would cut the new one short: with crashes 0.3 s
    // apart it would start 0.2 s into the second rise.
    CancelInvoke("PenaltyTextFade");

    // The last run left the label disabled and at alpha 0, so both are restored.
    penaltyTimeText->SetEnabled(true);
    penaltyTimeText->SetAlpha(1.0f);
    if (rect != nullptr) {
        // Back to the start before the tween is made, since it rises from where the label stands;
        // x stays at -27 throughout.
        rect->anchoredPosition = HudFormat::penaltyStart;
        engine::Text* label = penaltyTimeText;
        UiTweens::AnchorPosY(rect, HudFormat::penaltyRiseY, HudFormat::penaltyRiseDuration)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([label] { label->SetEnabled(false); });
    }
    Invoke("PenaltyTextFade", HudFormat::penaltyFadeDelay);
}

void InGameUIController::PenaltyTextFade() {
    if (penaltyTimeText != nullptr) {
        UiTweens::Fade(penaltyTimeText, 0.0f, HudFormat::penaltyFadeDuration);
    }
}

void InGameUIController::SetGoldUI(int gold) {
    shownGold = gold;
    if (goldText != nullptr) {
        goldText->text = HudFormat::GoldLabel(gold);
    }
}

void InGameUIController::SetBoostUI(int boostValue) {
    shownBoost = boostValue;
    if (boostText != nullptr) {
        boostText->text = HudFormat::BoostLabel(boostValue);
    }
    if (boostGaugeImage != nullptr) {
        // The cast comes before the division to keep the fraction: 45 gives 0.45, where whole
        // numbers would give 0.
        boostGaugeImage->fillAmount = static_cast<float>(boostValue) / 100.0f;
    }
}

void InGameUIController::SetTopBarShown(bool shown) {
    if (topBar != nullptr) {
        topBar->SetActive(shown);
    }
}

// Moves only the gauge; shownBoost and the percent text stay, and the next SetBoostUI sets the
// fill from the charge again.
void InGameUIController::SetBoostGauge(float fill) {
    if (boostGaugeImage != nullptr) {
        boostGaugeImage->fillAmount = fill;
    }
}

void InGameUIController::SetVelocityUI(float velocity) {
    shownVelocity = velocity;
    if (velocityText != nullptr) {
        velocityText->text = HudFormat::SpeedLabel(velocity);
    }
}

void InGameUIController::SetOnGameOverUI(bool isClear) {
    isGameOverShown = true;
    // The wording is set before the panel is switched on, so the banner appears with the right
    // text.
    if (gameOverText != nullptr) {
        gameOverText->text = isClear ? HudFormat::clearBannerText : HudFormat::failBannerText;
    }
    if (gameOverUI != nullptr) {
        gameOverUI->SetActive(true);
    }
}
