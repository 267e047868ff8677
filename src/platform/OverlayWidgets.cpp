/*
 * Builds small UI trees in code. MakeCanvas makes the persistent root with its backdrop and frame,
 * while MakeBox and MakeText each create a child object, have Place give it a rectangle, and then
 * add the visible component.
 */
#include "platform/OverlayWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform {

using engine::GameObject;
using engine::RectTransform;

OverlayWidgets::Canvas OverlayWidgets::MakeCanvas(const char* name, int sortingOrder,
                                                  engine::Color backdrop) {
    GameObject* root = GameObject::Create(name);
    // Marking the root is enough, since the backdrop and the frame are its children.
    GameObject::DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;

    // the backdrop fills the window, whatever its shape; it is a raycast target, so
    // the screen blocks the pointer by the UI's own rules too
    GameObject* fill = GameObject::Create("Backdrop", root->transform());
    auto* fillRect = fill->AddComponent<RectTransform>();
    // Anchors at 0 and 1 tie the rectangle to opposite corners of the parent; sizeDelta is added
    // to that span, so zero means exactly the parent's size.
    fillRect->anchorMin = glm::vec2(0.0f);
    fillRect->anchorMax = glm::vec2(1.0f);
    fillRect->sizeDelta = glm::vec2(0.0f);
    fill->AddComponent<engine::Image>()->color = backdrop;

    GameObject* frame = GameObject::Create("Frame", root->transform());
    frame->AddComponent<RectTransform>()->sizeDelta =
        glm::vec2(engine::Screen::kCanvasWidth, engine::Screen::kCanvasHeight);
    return {root, frame};
}

RectTransform* OverlayWidgets::Place(GameObject* object, glm::vec2 min, glm::vec2 size) {
    auto* rect = object->AddComponent<RectTransform>();
    // With anchors and pivot all at the lower left, min is a plain offset and size the plain
    // extent: min (20, 30) with size (100, 50) covers x 20 to 120 and y 30 to 80.
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->pivot = glm::vec2(0.0f);
    rect->anchoredPosition = min;
    rect->sizeDelta = size;
    return rect;
}

engine::Image* OverlayWidgets::MakeBox(GameObject* parent, const char* name, glm::vec2 min,
                                       glm::vec2 size, engine::Color color) {
    GameObject* object = GameObject::Create(name, parent->transform());
    Place(object, min, size);
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    // Leaves the backdrop as the only raycast target of these pieces.
    image->raycastTarget = false;
    return image;
}

engine::Text* OverlayWidgets::MakeText(GameObject* parent, const char* name, glm::vec2 min,
                                       glm::vec2 size, int fontSize, engine::Color color,
                                       engine::TextAnchor alignment) {
    GameObject* object = GameObject::Create(name, parent->transform());
    Place(object, min, size);
    auto* text = object->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = alignment;
    text->resizeTextForBestFit = true;
    // Integer division rounds down: a font size of 25 may shrink to 12.
    text->resizeTextMinSize = fontSize / 2;
    text->resizeTextMaxSize = fontSize;
    text->raycastTarget = false;
    return text;
}

}  // namespace platform
