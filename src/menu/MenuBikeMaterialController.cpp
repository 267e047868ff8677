/*
 * On waking, writes neutral values into the materials of the renderers it finds on its object and
 * below.
 */
#include "menu/MenuBikeMaterialController.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

VONDREL_REGISTER(MenuBikeMaterialController) {}

void MenuBikeMaterialController::Awake() {
    for (engine::Renderer* renderer :
         gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        // These are the shared materials, so the reset reaches whatever else draws with them.
        // Empty material slots are skipped.
        for (engine::Material* material : renderer->sharedMaterials) {
            if (material == nullptr) {
                continue;
            }
            material->SetFloat("_QOffset", 0.0f);
            material->SetFloat("_yOffset", 0.0f);
            material->SetColor("_Color", engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
        }
    }
}
