/*
 * Looks up its components in Awake and fits the rectangle once in Start; without a rect transform
 * nothing is changed.
 */
#include "app/SafeAreaHelper.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

VONDREL_REGISTER(SafeAreaHelper) {}

void SafeAreaHelper::Awake() {
    canvas = GetComponentInParent<engine::Canvas>();
    rectTransform = GetComponent<engine::RectTransform>();
}

void SafeAreaHelper::Start() {
    if (rectTransform != nullptr) {
        engine::SafeArea::Fit(rectTransform);
    }
}
