/*
 * Stores and logs the mission flags of a finished ride and switches its own object on. Start
 * switches that object off again unless an opening has already been asked for.
 */
#include "screens/ResultUIController.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

VONDREL_REGISTER(ResultUIController) {
    cls.Field("isOpen", &ResultUIController::isOpen)
        .Field("openCount", &ResultUIController::openCount)
        .Field("currClearState", &ResultUIController::currClearState)
        .Field("prevClearState", &ResultUIController::prevClearState);
}

void ResultUIController::Awake() {
    instance = this;
}

// Hiding waits until Start so that Awake has already set the instance pointer through which the
// ride finds the screen.
void ResultUIController::Start() {
    // the screen's object is active only while the screen is up
    if (!isOpen) {
        gameObject()->SetActive(false);
    }
}

void ResultUIController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

namespace {
// Writes one digit per flag in array order: true, false, true gives "101".
std::string FlagText(const ResultUIController::MissionFlags& flags) {
    std::string text;
    for (const bool f : flags) {
        text += f ? "1" : "0";
    }
    return text;
}
}  // namespace

void ResultUIController::SetOnUI(const MissionFlags& curr, const MissionFlags& prev) {
    // Set before activation, so a Start that runs afterwards leaves the object on.
    isOpen = true;
    gameObject()->SetActive(true);
    ++openCount;
    currClearState = curr;
    prevClearState = prev;
    engine::Debug::Log("ResultUIController.SetOnUI(curr " + FlagText(curr) + ", prev " +
                       FlagText(prev) + ")");
}
