#pragma once
// On a camera: lets the enabled post-processing volumes change what it draws.
// Grading is folded into the camera's own shaders, so it costs no extra pass,
// and a disabled layer or volume costs nothing at all. The UI drawn over the
// 3D frame is not graded.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {

struct ColorGrading;

class PostProcessLayer : public Component {
    VONDREL_CLASS(PostProcessLayer)
public:
    /// The grading a camera draws with: of the first enabled volume when its
    /// object has an enabled layer, else nullptr.
    static const ColorGrading* ActiveGrading(const Component& camera);
};

}  // namespace engine
