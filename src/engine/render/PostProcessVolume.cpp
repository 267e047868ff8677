/*
 * Keeps enabled volumes in the shared registry, where layers look for grading.
 */
#include "engine/render/PostProcessVolume.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

VONDREL_REGISTER(PostProcessVolume) {
    cls.Field("colorGrading", &PostProcessVolume::colorGrading);
}

PostProcessVolume::~PostProcessVolume() {
    // Leaves no dangling pointer in the registry if OnDisable did not run.
    RenderRegistry::volumes().Remove(this);
}
void PostProcessVolume::OnEnable() {
    RenderRegistry::volumes().Add(this);
}
void PostProcessVolume::OnDisable() {
    RenderRegistry::volumes().Remove(this);
}

}  // namespace engine
