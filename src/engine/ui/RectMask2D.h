#pragma once
// Clips everything below it to its rectangle (the viewport of a scroll list):
// nothing outside is drawn, and the pointer reaches nothing outside.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {
    VONDREL_CLASS(RectMask2D)
};

}  // namespace engine
