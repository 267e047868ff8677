#pragma once
// A bison that charges down the track toward the rider at 24 units a second. It
// waits 2.5 s of its travel (60 units) further down the track, at ground
// height, and sets off when the rider is 2.5 s from where the bison was placed
// at top speed, so the two meet there. Nothing moves while the rider is down.
// How it answers a hit is up to the obstacle component on its template.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class JungleBisonController : public engine::Component {
    VONDREL_CLASS(JungleBisonController)

    // computed
    /// Units per second.
    float velocity = 0.0f;
    engine::Transform* playerTransform = nullptr;
    float playerVelocity = 0.0f;
    /// Where the bison was placed: where it meets the rider.
    glm::vec3 originPos{0.0f};
    bool isOn = false;

    void Start() override;
    void Update() override;

private:
    void TakeRider();
};
