/*
 * Animates single UI values from whatever they hold to a given target. Each function passes
 * Tweens::Custom the owning object, the component as key, the duration and a setup lambda. That
 * lambda reads the start value and returns a Tween::Apply whose function writes the blend for a
 * progress t straight into the component.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// t is not clamped: from 0 to 10, t = 0.25 gives 2.5 and t = 1.1 gives 11.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

Tween UiTweens::Color(Graphic* graphic, const engine::Color& to, float duration) {
    return Tweens::Custom(graphic->gameObject(), graphic, duration, [graphic, to] {
        const engine::Color from = graphic->color;
        return Tween::Apply(
            [graphic, from, to](float t) { graphic->color = engine::Color::Lerp(from, to, t); });
    });
}

// Writes alpha alone, while Color writes alpha too, so with both running on one graphic the last
// write decides it.
Tween UiTweens::Fade(Graphic* graphic, float alpha, float duration) {
    return Tweens::Custom(graphic->gameObject(), graphic, duration, [graphic, alpha] {
        const float from = graphic->color.a;
        return Tween::Apply(
            [graphic, from, alpha](float t) { graphic->color.a = Lerp(from, alpha, t); });
    });
}

Tween UiTweens::Fade(CanvasGroup* group, float alpha, float duration) {
    return Tweens::Custom(group->gameObject(), group, duration, [group, alpha] {
        const float from = group->alpha;
        return Tween::Apply([group, from, alpha](float t) { group->alpha = Lerp(from, alpha, t); });
    });
}

Tween UiTweens::AnchorPos(RectTransform* rect, glm::vec2 to, float duration) {
    return Tweens::Custom(rect->gameObject(), rect, duration, [rect, to] {
        const glm::vec2 from = rect->anchoredPosition;
        return Tween::Apply(
            [rect, from, to](float t) { rect->anchoredPosition = from + (to - from) * t; });
    });
}

// Leaves y untouched, so it can run beside AnchorPosY on the same rectangle; both are keyed by
// that rectangle.
Tween UiTweens::AnchorPosX(RectTransform* rect, float x, float duration) {
    return Tweens::Custom(rect->gameObject(), rect, duration, [rect, x] {
        const float from = rect->anchoredPosition.x;
        return Tween::Apply(
            [rect, from, x](float t) { rect->anchoredPosition.x = Lerp(from, x, t); });
    });
}

Tween UiTweens::AnchorPosY(RectTransform* rect, float y, float duration) {
    return Tweens::Custom(rect->gameObject(), rect, duration, [rect, y] {
        const float from = rect->anchoredPosition.y;
        return Tween::Apply(
            [rect, from, y](float t) { rect->anchoredPosition.y = Lerp(from, y, t); });
    });
}

}  // namespace engine
