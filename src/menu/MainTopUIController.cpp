/*
 * Copies gold, cash and stars from UserData into three labels at Start and again on each refresh
 * call; nothing here watches the profile, so a label keeps its old number until its refresh runs.
 */
#include "menu/MainTopUIController.h"

#include <string>

#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/ui/Text.h"

VONDREL_REGISTER(MainTopUIController) {
    cls.Field("goldText", &MainTopUIController::goldText)
        .Field("cashText", &MainTopUIController::cashText)
        .Field("starText", &MainTopUIController::starText);
}

void MainTopUIController::Awake() {
    instance = this;
    // The rate belongs to the application, and OnDestroy does not restore it.
    engine::Application::SetTargetFrameRate(60);
}

void MainTopUIController::Start() {
    RemainGoldText();
    RemainCashText();
    RemainStarText();
}

void MainTopUIController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void MainTopUIController::RemainGoldText() {
    // A missing label or profile leaves the old text standing, so callers need not check either.
    if (goldText != nullptr && UserData::Instance() != nullptr) {
        goldText->text = std::to_string(UserData::Instance()->gold);
    }
}

void MainTopUIController::RemainCashText() {
    if (cashText != nullptr && UserData::Instance() != nullptr) {
        cashText->text = std::to_string(UserData::Instance()->cash);
    }
}

void MainTopUIController::RemainStarText() {
    if (starText != nullptr && UserData::Instance() != nullptr) {
        starText->text = std::to_string(UserData::Instance()->star);
    }
}
