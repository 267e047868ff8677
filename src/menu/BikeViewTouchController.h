#pragma once
// The garage's row of bike models and its paging: a drag moves the row with
// the finger and, past TURN_OVER_DISTANCE canvas units, turns the page; the
// arrows page at once. Every page moves the row by one bike spacing and the
// model coming into view is put beside its neighbour, so the row is endless.
// Input is ignored while a page or a snap-back movement runs.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "menu/BikeCarousel.h"

namespace engine {
class EventTrigger;
class GameObject;
struct PointerEventData;
}  // namespace engine

class BikeViewTouchController : public engine::Component {
    VONDREL_CLASS(BikeViewTouchController)

    static constexpr float TURN_OVER_DISTANCE = BikeCarousel::TURN_OVER_DISTANCE;
    static constexpr float TWEEN_TIME = BikeCarousel::TWEEN_TIME;
    static constexpr float BETWEEN_BIKE_DISTANCE = BikeCarousel::BETWEEN_BIKE_DISTANCE;

    /// A drag or an arrow page is in progress.
    bool isTouch = false;
    /// A page or snap-back movement is running.
    bool isPage = false;
    /// Where the drag began, in canvas units (the distance that turns a page).
    glm::vec2 touchStartPos{0.0f};
    /// The same point in window pixels (the finger's world point).
    glm::vec2 touchStartScreenPos{0.0f};
    /// The row's world position when the drag or page began.
    glm::vec3 startTouchBikePosition{0.0f};
    /// Each model's world position when first enabled.
    std::vector<glm::vec3> bikePositions;
    /// The row, parent of the models.
    engine::GameObject* bikeCollection = nullptr;
    /// The seven models, by BikeType.
    std::vector<engine::GameObject*> bikes;
    /// The garage's touch area; its pointer events drive the three handlers.
    engine::EventTrigger* touchArea = nullptr;

    void TouchStart(const engine::PointerEventData& data);
    void Draging(const engine::PointerEventData& data);
    void TouchEnd(const engine::PointerEventData& data);
    void PageRight();
    void PageLeft();
    /// Marks a page in progress and takes the row's position as its start (the arrows).
    void GetStartBikePosition();
    bool GetIsTouch() const { return isTouch; }
    bool GetIsPage() const { return isPage; }
    /// Clears both flags: the end of every movement.
    void IsTouchEnd();
    /// Puts the row where the current bike stands in front.
    void CameraReset();
    /// The row at the origin and every model back where it was first.
    void PageReset();

    void OnEnable() override;

private:
    /// Moves the row's x to x over TWEEN_TIME, then ends the movement.
    void MoveRowTo(float x);
    BikeCarousel::ModelX ModelWorldX() const;
    void PlaceModelX(int bike, float x);

    bool started_ = false;
};
