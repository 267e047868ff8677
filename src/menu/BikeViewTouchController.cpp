/*
 * Turns pointer events and arrow pages into movements of a row of bike models. TouchStart records
 * where finger and row began, Draging moves the row from there, and TouchEnd either turns the page
 * or sends the row back. Both endings go through MoveRowTo, whose completion clears isTouch and
 * isPage and so lets the next drag begin. The current bike is kept in the user profile, not here,
 * and BikeCarousel decides which bike follows and where its model must stand.
 */
#include "menu/BikeViewTouchController.h"

#include "data/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"
#include "menu/MainMiddleUIController.h"

VONDREL_REGISTER(BikeViewTouchController) {
    cls.Field("isTouch", &BikeViewTouchController::isTouch)
        .Field("isPage", &BikeViewTouchController::isPage)
        .Field("bikeCollection", &BikeViewTouchController::bikeCollection)
        .Field("bikes", &BikeViewTouchController::bikes)
        .Field("touchArea", &BikeViewTouchController::touchArea);
}

namespace {

// Without a profile the first bike counts as the current one.
int CurrentBike() {
    const UserData* profile = UserData::Instance();
    return profile != nullptr ? static_cast<int>(profile->currentBikeType) : 0;
}

void SetCurrentBike(int bike) {
    if (UserData* profile = UserData::Instance()) {
        profile->currentBikeType = static_cast<UserConfig::BikeType>(bike);
    }
}

}  // namespace

void BikeViewTouchController::OnEnable() {
    // The positions must be taken once, before paging moves any model, because PageReset puts the
    // models back to them. A second pass would also add the listeners twice.
    if (started_) {
        return;
    }
    started_ = true;
    bikePositions.clear();
    for (const engine::GameObject* bike : bikes) {
        // A missing model still gets an entry, so that bikePositions and bikes keep the same
        // indices.
        bikePositions.push_back(bike != nullptr ? bike->transform()->position() : glm::vec3(0));
    }
    if (touchArea != nullptr) {
        touchArea->onPointerDown.AddListener(
            [this](const engine::PointerEventData& d) { TouchStart(d); });
        touchArea->onDrag.AddListener([this](const engine::PointerEventData& d) { Draging(d); });
        touchArea->onPointerUp.AddListener(
            [this](const engine::PointerEventData& d) { TouchEnd(d); });
    }
}

void BikeViewTouchController::TouchStart(const engine::PointerEventData& data) {
    if (isTouch || isPage || bikeCollection == nullptr) {
        return;
    }
    // Two forms of the same point are kept: canvas units measure the drag's length in TouchEnd,
    // screen pixels feed the camera in Draging.
    touchStartPos = data.position;
    touchStartScreenPos = data.screenPosition;
    startTouchBikePosition = bikeCollection->transform()->position();
    isTouch = true;
}

void BikeViewTouchController::Draging(const engine::PointerEventData& data) {
    if (!isTouch || isPage || bikeCollection == nullptr) {
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    // the row stands at z = 0 in front of the camera: the finger's world x there moves it
    const float depth = -camera->transform()->position().z;
    // Both points are projected anew on each event and their difference is added to the row's
    // starting position. Nothing accumulates from one event to the next, so a finger back at its
    // start puts the row back too.
    const glm::vec3 start =
        camera->ScreenToWorldPoint(glm::vec3(touchStartScreenPos.x, touchStartScreenPos.y, depth));
    const glm::vec3 now =
        camera->ScreenToWorldPoint(glm::vec3(data.screenPosition.x, data.screenPosition.y, depth));
    bikeCollection->transform()->SetPosition(startTouchBikePosition +
                                             glm::vec3(now.x - start.x, 0.0f, 0.0f));
}

void BikeViewTouchController::TouchEnd(const engine::PointerEventData& data) {
    if (!isTouch || isPage) {
        return;
    }
    if (BikeCarousel::TurnsPage(touchStartPos, data.position)) {
        // A finger that moved left pulls the row left and brings the next bike; otherwise the
        // previous one comes.
        if (data.position.x < touchStartPos.x) {
            PageRight();
        } else {
            PageLeft();
        }
        // PageRight or PageLeft has stored the new current bike by now, so the garage is told
        // after the change.
        if (MainMiddleUIController* garage = MainMiddleUIController::Instance()) {
            garage->ChangeBikePage();
        }
        return;
    }
    // Set before MoveRowTo, which clears the flag at once when there is no row; the other way
    // round it would stay set and block all input.
    isPage = true;
    MoveRowTo(startTouchBikePosition.x);
}

void BikeViewTouchController::PageRight() {
    isPage = true;
    // The target counts from the position where the drag or page began, not from where the finger
    // left the row. An arrow must therefore call GetStartBikePosition first, or the row would move
    // from an old start.
    MoveRowTo(startTouchBikePosition.x - BETWEEN_BIKE_DISTANCE);
    const int current = CurrentBike();
    BikeCarousel::ModelX models = ModelWorldX();
    const int next = BikeCarousel::PageRight(current, models);
    // The model is placed relative to the current one in world space. As a child of the row it
    // then travels with it, and the spacing holds during the movement.
    PlaceModelX(next, models[static_cast<size_t>(next)]);
    SetCurrentBike(next);
}

void BikeViewTouchController::PageLeft() {
    isPage = true;
    MoveRowTo(startTouchBikePosition.x + BETWEEN_BIKE_DISTANCE);
    const int current = CurrentBike();
    BikeCarousel::ModelX models = ModelWorldX();
    const int previous = BikeCarousel::PageLeft(current, models);
    PlaceModelX(previous, models[static_cast<size_t>(previous)]);
    SetCurrentBike(previous);
}

void BikeViewTouchController::GetStartBikePosition() {
    // Setting isTouch keeps TouchStart from beginning a drag and overwriting the start position.
    isTouch = true;
    if (bikeCollection != nullptr) {
        startTouchBikePosition = bikeCollection->transform()->position();
    }
}

void BikeViewTouchController::IsTouchEnd() {
    isTouch = false;
    isPage = false;
}

void BikeViewTouchController::CameraReset() {
    if (bikeCollection == nullptr) {
        return;
    }
    const int current = CurrentBike();
    // Bike 2 puts the row at x = −8, which brings a model standing 8 units along the row to the
    // centre.
    bikeCollection->transform()->SetPosition(
        glm::vec3(-static_cast<float>(current) * BETWEEN_BIKE_DISTANCE, 0.0f, 0.0f));
    // at either end of the row the neighbour across the wrap stands beside the bike in
    // front too, so the row looks endless before the first page turn
    const BikeCarousel::ModelX models = ModelWorldX();
    const int count = static_cast<int>(models.size());
    const float front = models[static_cast<size_t>(current)];
    // Adding count keeps the remainder from going negative: for bike 0 of 7 the left neighbour is
    // (0 + 7 − 1) % 7 = 6.
    PlaceModelX((current + count - 1) % count, front - BETWEEN_BIKE_DISTANCE);
    PlaceModelX((current + 1) % count, front + BETWEEN_BIKE_DISTANCE);
}

void BikeViewTouchController::PageReset() {
    if (bikeCollection != nullptr) {
        // The running movement is stopped first, or it would go on shifting the row after the
        // reset.
        engine::Tweens::Kill(bikeCollection->transform());
        bikeCollection->transform()->SetPosition(glm::vec3(0.0f));
    }
    // The models come after the row: these are world positions, and moving the parent later would
    // carry the models away from them.
    for (size_t i = 0; i < bikes.size() && i < bikePositions.size(); ++i) {
        if (bikes[i] != nullptr) {
            bikes[i]->transform()->SetPosition(bikePositions[i]);
        }
    }
    IsTouchEnd();
}

void BikeViewTouchController::MoveRowTo(float x) {
    if (bikeCollection == nullptr) {
        // With no row there is no movement whose end could clear the flags, so they are cleared
        // here.
        IsTouchEnd();
        return;
    }
    engine::Transform* row = bikeCollection->transform();
    const glm::vec3 at = row->position();
    engine::Tweens::Move(row, glm::vec3(x, at.y, at.z), TWEEN_TIME)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([this] { IsTouchEnd(); });
}

BikeCarousel::ModelX BikeViewTouchController::ModelWorldX() const {
    // Missing models read as x = 0.
    BikeCarousel::ModelX x{};
    for (size_t i = 0; i < x.size() && i < bikes.size(); ++i) {
        if (bikes[i] != nullptr) {
            x[i] = bikes[i]->transform()->position().x;
        }
    }
    return x;
}

void BikeViewTouchController::PlaceModelX(int bike, float x) {
    const auto i = static_cast<size_t>(bike);
    // A negative index becomes a huge unsigned number in the cast and is caught by this test as
    // well.
    if (i >= bikes.size() || bikes[i] == nullptr) {
        return;
    }
    engine::Transform* model = bikes[i]->transform();
    glm::vec3 at = model->position();
    at.x = x;
    model->SetPosition(at);
}
