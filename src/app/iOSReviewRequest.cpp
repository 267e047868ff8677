/*
 * Registers Request by name; it logs one line when the platform reads "ios" and otherwise does
 * nothing.
 */
#include "app/iOSReviewRequest.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

VONDREL_REGISTER(iOSReviewRequest) {
    cls.Method("Request", &iOSReviewRequest::Request);
}

void iOSReviewRequest::Request() {
    if (engine::Application::platform() == "ios") {
        engine::Debug::Log("iOSReviewRequest: store rating prompt requested");
    }
}
