#pragma once
// Tweens of UI values, built on engine::Tweens::Custom: a graphic's colour or
// alpha, a canvas group's alpha, a rectangle's anchored position. The target
// key is the component, so Tweens::Kill(text) stops the colour tweens of that
// label; the tween belongs to the component's object and dies with it.
//
//   UiTweens::AnchorPosY(label->rectTransform(), 120, 0.7f).SetEase(Ease::OutQuad);

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

class UiTweens {
public:
    static Tween Color(Graphic* graphic, const engine::Color& to, float duration);
    static Tween Fade(Graphic* graphic, float alpha, float duration);
    static Tween Fade(CanvasGroup* group, float alpha, float duration);
    static Tween AnchorPos(RectTransform* rect, glm::vec2 to, float duration);
    static Tween AnchorPosX(RectTransform* rect, float x, float duration);
    static Tween AnchorPosY(RectTransform* rect, float y, float duration);
};

}  // namespace engine
