/*
 * Resolves the colour grading a camera draws with: its object must carry an enabled layer, and
 * neutral settings count as no grading.
 */
#include "engine/render/PostProcessLayer.h"

#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

VONDREL_REGISTER(PostProcessLayer) {}

const ColorGrading* PostProcessLayer::ActiveGrading(const Component& camera) {
    const auto* layer = camera.GetComponent<PostProcessLayer>();
    if (layer == nullptr || !layer->isActiveAndEnabled()) {
        return nullptr;
    }
    const PostProcessVolume* chosen = nullptr;
    for (const PostProcessVolume* v : RenderRegistry::volumes().items()) {
        // The lowest object id wins, whatever the registry order: of ids 7 and 3, 3 is chosen.
        if (chosen == nullptr || v->gameObject()->id() < chosen->gameObject()->id()) {
            chosen = v;
        }
    }
    if (chosen == nullptr || chosen->colorGrading.isNeutral()) {
        return nullptr;
    }
    return &chosen->colorGrading;
}

}  // namespace engine
