/*
 * Spins the object about its local y axis by adding a growing angle to the Euler angles read once
 * in Start.
 */
#include "menu/GarageTurntable.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

VONDREL_REGISTER(GarageTurntable) {
    cls.Field("degreesPerSecond", &GarageTurntable::degreesPerSecond);
}

void GarageTurntable::Start() {
    startEuler_ = transform()->localEulerAngles();
}

void GarageTurntable::Update() {
    turned_ += degreesPerSecond * engine::Time::unscaledDeltaTime();
    // Taking off one turn keeps the angle small: 361 becomes 1.
    if (turned_ >= 360.0f) {
        turned_ -= 360.0f;
    }
    transform()->SetLocalEulerAngles(startEuler_ + glm::vec3(0.0f, turned_, 0.0f));
}
