#pragma once
// Asks iOS for the store's rating prompt; elsewhere it does nothing.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class iOSReviewRequest : public engine::Component {
    VONDREL_CLASS(iOSReviewRequest)
    /// On the ios flavour, logs the request (a desktop has no store prompt to raise).
    void Request();
};
