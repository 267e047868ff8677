#pragma once
// Base of everything the UI draws (Image, RawImage, Text). A graphic has a
// colour, is drawn in the rectangle of its object's RectTransform, and with
// raycastTarget on it catches the pointer there (even when fully transparent:
// an invisible touch area is a graphic with alpha 0).

#include "engine/core/ClassRegistry.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class RectTransform;
class UiDrawList;

class Graphic : public Component {
    VONDREL_CLASS(Graphic)
public:
    Color color = Color::White();
    bool raycastTarget = true;
    /// Multiplies the colour when drawn: a button's pressed or disabled tint.
    Color tint = Color::White();

    RectTransform* rectTransform() const;
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    /// The colour it is drawn in: colour × tint × the canvas groups' alpha.
    Color DrawColor(float groupAlpha) const;

    /// Adds its quads for where it stands; color is the colour to draw in.
    virtual void Populate(UiDrawList& list, const UiFrame& frame, const Color& color) = 0;
    /// Whether a canvas point falls on it (its rectangle).
    virtual bool HitTest(glm::vec2 canvasPoint, const UiFrame& frame) const {
        return frame.Contains(canvasPoint);
    }
};

}  // namespace engine
