#pragma once
// A screen-space canvas: the root of a UI hierarchy, drawn over the 3D frame.
// It covers the whole window; its units are those of the 750 × 1334 reference
// canvas, scaled by engine::Screen (min of width/750 and height/1334) and
// centred, so the reference area always shows whole. Canvases draw in order of
// sortingOrder (then the order they were enabled in); within one, children
// draw after their parent, in sibling order. A Canvas below another canvas is
// drawn as part of it.

#include <cstdint>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
    VONDREL_CLASS(Canvas)
public:
    int sortingOrder = 0;

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Pixels per canvas unit.
    float scaleFactor() const;
    /// True when no canvas sits above this one.
    bool isRootCanvas() const;

    /// The enabled root canvases, back to front.
    static std::vector<Canvas*> RootCanvases();
    /// The same, added to the end of `out` (which keeps what it held).
    static void AppendRootCanvases(std::vector<Canvas*>& out);

private:
    void Unlist();
    std::uint64_t enableOrder_ = 0;
};

}  // namespace engine
