/*
 * Rebuilds the draw list in one walk over the UI tree. Each object arrives with its accumulated
 * alpha, clip and frame, and its visible graphics add their quads between BeginGraphic and
 * EndGraphic, which ties the quads to their graphic.
 */
#include "engine/ui/UiBatcher.h"

#include "engine/core/GameObject.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/ComponentsOf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTree.h"

namespace engine {

void UiBatcher::Build(UiDrawList& list) {
    list.Clear();
    GlyphAtlas::Get().TrimIfFull();  // between frames: last frame's glyphs are drawn
    UiTree::Walk([&list](GameObject* object, const UiNodeState& state) {
        if (state.alpha <= 0.0f) {
            return true;  // a hidden group draws nothing (a child may ignore its groups)
        }
        // Set for every drawn object, so a clip does not carry over to an unmasked one visited
        // later.
        list.SetClip(state.clipped, state.clip);
        ForEachComponentOf<Graphic>(*object, [&](Graphic* graphic) {
            if (!graphic->isActiveAndEnabled()) {
                return;
            }
            const Color color = graphic->DrawColor(state.alpha);
            if (color.a <= 0.0f) {
                return;
            }
            list.BeginGraphic(graphic);
            graphic->Populate(list, state.frame, color);
            list.EndGraphic();
        });
        return true;
    });
}

}  // namespace engine
