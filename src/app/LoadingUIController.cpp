/*
 * Shows and hides one canvas and animates its label while it is visible. SetOnUI shows it and
 * starts a routine that calls CloseUI once the wait is over; SetOnOffUI and CloseUI switch it
 * directly. Update reads the same canvas state, so hiding stops the animation without a separate
 * flag.
 */
#include "app/LoadingUIController.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

VONDREL_REGISTER(LoadingUIController) {
    cls.Field("canvas", &LoadingUIController::canvas)
        .Field("loadingText", &LoadingUIController::loadingText)
        .Field("tick", &LoadingUIController::tick)
        .Field("dotIndex", &LoadingUIController::dotIndex);
}

void LoadingUIController::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

bool LoadingUIController::isShowing() const {
    return canvas != nullptr && canvas->enabled();
}

void LoadingUIController::SetOnOffUI(bool isOn) {
    if (canvas != nullptr) {
        canvas->SetEnabled(isOn);
    }
}

void LoadingUIController::SetOnUI(float duration) {
    SetOnOffUI(true);
    StartCoroutine(HideAfter(duration));
}

void LoadingUIController::CloseUI() {
    SetOnOffUI(false);
}

engine::Routine LoadingUIController::HideAfter(float duration) {
    co_await engine::WaitForSeconds{duration};
    CloseUI();
}

void LoadingUIController::Update() {
    if (!isShowing()) {
        return;  // the dots hold where they are while hidden
    }
    tick += engine::Time::deltaTime();
    if (tick > 0.5f) {
        tick = 0.0f;
        // The index runs 0, 1, 2, 0 and is also the number of dots: "LOADING.", "LOADING..",
        // "LOADING".
        dotIndex = (dotIndex + 1) % 3;
        if (loadingText != nullptr) {
            loadingText->text = "LOADING" + std::string(static_cast<size_t>(dotIndex), '.');
        }
    }
}
