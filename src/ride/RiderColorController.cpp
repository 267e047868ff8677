/*
 * Records whether the tint pulse is on, with its colour and speed; a new start simply overwrites
 * the previous settings.
 */
#include "ride/RiderColorController.h"

VONDREL_REGISTER(RiderColorController) {
    cls.Field("isColorFlicking", &RiderColorController::isColorFlicking)
        .Field("flickColor", &RiderColorController::flickColor)
        .Field("flickSpeedMultiply", &RiderColorController::flickSpeedMultiply);
}

void RiderColorController::SetOnFlickColor(engine::Color color, float flickSpeed) {
    isColorFlicking = true;
    flickColor = color;
    flickSpeedMultiply = flickSpeed;
}

void RiderColorController::SetOffFlickColor() {
    // Colour and speed keep their last values; only the flag tells whether they apply.
    isColorFlicking = false;
}
