/*
 * Prepares the world that screen tests run in and offers lookups on it. SetUp starts from an
 * emptied world and leaves one canvas, which Screen uses as the parent of each template, and one
 * text manager, which L reads from. TearDown empties the world before it puts back event, window
 * and preference state.
 */
#pragma once
// A scene with the screens' canvas on a 750 × 1334 window, the English tables
// loaded, and the screen templates instantiated from assets/ as the scenes do.

#include <gtest/gtest.h>

#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/LocalizationParsingManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldFixture.h"

namespace screens_test {

class ScreensFixture : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::PlayerPrefs::DeleteAll();
        // Has to follow DeleteAll, which would wipe it, and comes before the manager is added so
        // the language is already stored when that component wakes.
        engine::PlayerPrefs::SetInt("LocalizationIndex", static_cast<int>(LanguageType::English));
        engine::Screen::SetSize(750, 1334);
        engine::EventSystem::Reset();
        engine::GameObject::Create("LocalizationParsingManager")
            ->AddComponent<LocalizationParsingManager>();
        canvas = engine::GameObject::Create("ScreensCanvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    }
    void TearDown() override {
        // Goes first so that whatever components store in preferences while being destroyed is
        // still wiped by DeleteAll below.
        WorldFixture::TearDown();
        engine::EventSystem::Reset();
        engine::Screen::SetSize(450, 800);
        engine::PlayerPrefs::DeleteAll();
    }

    /// The template at path on the screens' canvas; its component T.
    template <class T>
    T* Screen(const char* path) const {
        const auto* prefab = engine::Resources::Load<engine::Prefab>(path);
        engine::GameObject* go = engine::InstantiateOrThrow(prefab, canvas->transform());
        return go->GetComponent<T>();
    }

    static std::string L(const std::string& key) {
        // Needs the manager SetUp created; a key without a text gives an empty string.
        return LocalizationParsingManager::Instance()->LocalizationText(key).value_or("");
    }
    static size_t BackHandlers() { return AndroidBackButtonManager::GetSharedInstance()->count(); }

    engine::GameObject* canvas = nullptr;
};

}  // namespace screens_test
