// The ride HUD over frames, built from its template in a ride: the time label
// and its flash, the progress cursor, the labels the rider feeds, the penalty
// label's timing, the clear banner, and steering with a finger (a ray from the
// camera onto the invisible surface under the road) and the pause button.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/LocalizationParsingManager.h"
#include "data/Constants.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ride/hud/HudFormat.h"
#include "support/RideFixture.h"

namespace {

using ride_test::Frames;
using ride_test::kDt;

// the ride with the real HUD and camera templates in place of the bare components
class HudTest : public ride_test::RideFixture {
protected:
    void StartRide(float gameTime = 60.0f, float stageLength = 1000.0f) {
        BuildRide(gameTime, stageLength);
        engine::GameObject::Destroy(hud->gameObject());
        engine::GameObject::Destroy(camera->gameObject());
        hudObject = Instantiate("Prefab/InGame/HUD");
        cameraObject = Instantiate("Prefab/InGame/Camera");
        hud = hudObject->GetComponent<InGameUIController>();
        camera = cameraObject->GetComponent<InGameCameraController>();
        ASSERT_EQ(InGameUIController::Instance(), hud);
        Run(1);
    }
    static engine::GameObject* Instantiate(const char* path) {
        const auto* prefab = engine::Resources::Load<engine::Prefab>(path);
        EXPECT_NE(prefab, nullptr) << path;
        return engine::Instantiate(prefab);
    }
    engine::Text* TimeLabel() const { return hud->remainGameTimeText; }

    engine::GameObject* hudObject = nullptr;
    engine::GameObject* cameraObject = nullptr;
};

TEST_F(HudTest, TheTemplateWiresEveryWidgetAndStartsWithTheBannerHidden) {
    StartRide();
    for (const void* widget :
         {static_cast<const void*>(hud->swipeImage), static_cast<const void*>(TimeLabel()),
          static_cast<const void*>(hud->penaltyTimeText),
          static_cast<const void*>(hud->pauseButton), static_cast<const void*>(hud->goldText),
          static_cast<const void*>(hud->progressCursorImage),
          static_cast<const void*>(hud->boostText), static_cast<const void*>(hud->velocityText),
          static_cast<const void*>(hud->gameOverUI), static_cast<const void*>(hud->gameOverText),
          static_cast<const void*>(hud->mainCam)}) {
        EXPECT_NE(widget, nullptr);
    }
    EXPECT_EQ(hud->mainCam, engine::Camera::main());
    EXPECT_FALSE(hud->gameOverUI->activeSelf());
    EXPECT_FALSE(hud->penaltyTimeText->enabled());
    EXPECT_EQ(hud->boostText->text, "0%");
    EXPECT_EQ(hud->velocityText->text, "108km/h");  // top speed 30 from the first frame
    EXPECT_EQ(TimeLabel()->text, HudFormat::TimeLabel(60.0f - kDt));

    session->ProcessGameOver();
    EXPECT_TRUE(hud->gameOverUI->activeInHierarchy());
    EXPECT_EQ(hud->gameOverText->text, "스테이지 클리어");
}

TEST_F(HudTest, CaptionsComeFromTheLanguageTable) {
    engine::GameObject::Create("Localization")
        ->AddComponent<LocalizationParsingManager>()
        ->ChangeLanguage(LanguageType::Korean);
    StartRide();
    const auto caption = [this](const char* path) {
        const engine::Transform* label = hudObject->transform()->Find(path);
        EXPECT_NE(label, nullptr) << path;
        return label != nullptr ? label->gameObject()->GetComponent<engine::Text>()->text : "";
    };
    EXPECT_EQ(caption("TopBar/TimePill/Caption"), "시간");
    EXPECT_EQ(caption("BottomBar/Boost/Caption"), "부스트");
    EXPECT_EQ(hud->penaltyTimeText->text, "시간 감소!");
    EXPECT_EQ(hud->penaltyTimeText->font->path(), "Font/BMDOHYEON_ttf");
}

TEST_F(HudTest, TheTimeLabelFlashesFromFiveSecondsAndARevivePutsItBack) {
    StartRide(6.0f);
    Run(Frames(1.0f) - 2);  // 5 + 1/64 s left
    EXPECT_FALSE(hud->isFlicking);
    EXPECT_EQ(TimeLabel()->color, engine::Color::White());
    Run(1);  // exactly 5.0
    ASSERT_FLOAT_EQ(session->remainGameTime, 5.0f);
    EXPECT_TRUE(hud->isFlicking);
    EXPECT_EQ(TimeLabel()->text, "5");
    // colour and scale swing between the two warning colours and 1 to 1.2 every 0.15 s
    const engine::Color from = Constants::remainTimeColor[0];
    const engine::Color to = Constants::remainTimeColor[1];
    float smallest = 2.0f;
    float largest = 0.0f;
    for (int i = 0; i < Frames(0.6f); ++i) {
        Run(1);
        const float scale = TimeLabel()->transform()->localScale.x;
        smallest = std::min(smallest, scale);
        largest = std::max(largest, scale);
        const engine::Color c = TimeLabel()->color;
        EXPECT_NEAR(c.r, from.r + (to.r - from.r) * (scale - 1.0f) / 0.2f, 0.02f);
        EXPECT_NEAR(c.g, from.g + (to.g - from.g) * (scale - 1.0f) / 0.2f, 0.02f);
    }
    EXPECT_LT(smallest, 1.03f);
    EXPECT_GT(largest, 1.17f);
    EXPECT_LE(largest, 1.2f + 1e-5f);

    session->Revive();  // 20 s
    Run(1);
    EXPECT_FALSE(hud->isFlicking);
    EXPECT_EQ(TimeLabel()->color, engine::Color::White());
    EXPECT_EQ(TimeLabel()->transform()->localScale, glm::vec3(1.0f));
    Run(Frames(0.5f));
    EXPECT_EQ(TimeLabel()->color, engine::Color::White());
    EXPECT_EQ(TimeLabel()->transform()->localScale, glm::vec3(1.0f));
    EXPECT_EQ(TimeLabel()->text, HudFormat::TimeLabel(session->remainGameTime));
}

TEST_F(HudTest, TheProgressCursorFollowsTheRiderAndStaysOnTheBar) {
    StartRide(60.0f, 120.0f);
    const engine::RectTransform* cursor = hud->progressCursorImage->rectTransform();
    RunSeconds(2.0f);  // 60 of 120 units at 30 units/s
    EXPECT_NEAR(cursor->anchoredPosition.x, 0.0f, 30.0f * kDt / 120.0f * 500.0f + 1e-3f);
    EXPECT_FLOAT_EQ(cursor->anchoredPosition.y, 13.72f);
    RunSeconds(3.0f);  // past the end: 150 of 120 units
    EXPECT_FLOAT_EQ(cursor->anchoredPosition.x, 250.0f);
    hud->SetRemainGameTimeUI(10.0f, -0.1f);
    EXPECT_FLOAT_EQ(cursor->anchoredPosition.x, -250.0f);
}

TEST_F(HudTest, TheRiderFeedsSpeedGoldAndBoost) {
    StartRide();
    rider->AddGold(1);
    rider->AddGold(1);
    EXPECT_EQ(hud->goldText->text, "2");
    rider->HitByObstacle(0);
    Run(1);  // 75 % of 30, plus one frame of acceleration 5
    EXPECT_EQ(hud->velocityText->text, HudFormat::SpeedLabel(22.5f + 5.0f * kDt));
    EXPECT_EQ(hud->velocityText->text, "81km/h");
    rider->AddBoost(100);
    Run(1);
    EXPECT_EQ(hud->boostText->text, "0%");
    EXPECT_EQ(hud->velocityText->text, "162km/h");  // boost speed 45
}

TEST_F(HudTest, ThePenaltyLabelFloatsUpFadesAfterHalfASecondAndHidesAtTheTop) {
    StartRide();
    RunSeconds(1.0f);
    rider->HitByObstacle(0);
    engine::Text* label = hud->penaltyTimeText;
    const engine::RectTransform* rect = label->rectTransform();
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(-27.0f, 0.0f));
    EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
    struct Sample {
        float t;  // seconds after the crash
        float y;
        float alpha;
        bool shown;
    };
    int frame = 0;
    // the move eases out over 0.7 s; the fade (easing out too) starts 0.5 s after the crash
    for (const Sample& s :
         {Sample{0.25f, 120.0f * (1.0f - 0.6428571f * 0.6428571f), 1.0f, true},
          Sample{0.4375f, 120.0f * (1.0f - 0.375f * 0.375f), 1.0f, true},
          Sample{0.5f, 120.0f * (1.0f - 0.2857143f * 0.2857143f), 0.8498535f, true},
          Sample{0.59375f, 120.0f * (1.0f - 0.1517857f * 0.1517857f), 0.2053223f, true},
          Sample{0.6875f, 120.0f * (1.0f - 0.0178571f * 0.0178571f), 0.0f, true},
          Sample{0.75f, 120.0f, 0.0f, false}}) {
        while (frame < Frames(s.t)) {
            Run(1);
            ++frame;
        }
        EXPECT_NEAR(rect->anchoredPosition.y, s.y, 0.5f) << s.t;
        EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -27.0f) << s.t;
        EXPECT_NEAR(label->alpha(), s.alpha, 1e-3f) << s.t;
        EXPECT_EQ(label->enabled(), s.shown) << s.t;
    }

    // a second penalty while the first still floats starts it again, with its own fade
    RunSeconds(3.0f);
    rider->HitByObstacle(0);
    RunSeconds(0.25f);
    hud->PlayPenaltyAction();
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(-27.0f, 0.0f));
    RunSeconds(0.45f);  // 0.7 s after the first: its move and its fade are gone
    EXPECT_TRUE(label->enabled());
    EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
    EXPECT_LT(rect->anchoredPosition.y, 120.0f);
    RunSeconds(0.3f);
    EXPECT_FALSE(label->enabled());
}

// Steering with a finger needs the physics and UI subsystems
class SwipeTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::Application::StartSubsystems(engine::LaunchOptions{.headless = true});
        engine::EventSystem::Reset();
        StartRide();
        // every drag the rider is sent, in order
        const auto riderDrag = hud->onDragCallback;
        hud->SetOnDragCallback([this, riderDrag](float x) {
            drags.push_back(x);
            riderDrag(x);
        });
    }
    void TearDown() override {
        engine::World::Get().DestroyAll();
        engine::Application::StopSubsystems();
        engine::EventSystem::Reset();
        HudTest::TearDown();
    }
    static glm::vec2 Pixels(float fx, float fy) {
        return {fx * static_cast<float>(engine::Screen::width()),
                fy * static_cast<float>(engine::Screen::height())};
    }
    // where the finger's ray meets the top of the surface under the road (y = −0.05)
    float GroundX(glm::vec2 pixels) const {
        const engine::Ray ray = hud->mainCam->ScreenPointToRay(pixels);
        const float distance = (-0.05f - ray.origin.y) / ray.direction.y;
        return ray.GetPoint(distance).x;
    }
    static void Pointer(engine::PointerAction action, glm::vec2 pixels) {
        engine::Input::InjectPointer(action, pixels);
    }
    std::vector<float> drags;
};

TEST_F(SwipeTest, AFingerOnTheRoadSetsTheTargetEveryFrameAndLiftingItHoldsTheLine) {
    const glm::vec2 right = Pixels(0.7f, 0.3f);
    Pointer(engine::PointerAction::Down, right);
    Run(1);
    EXPECT_TRUE(hud->isSwipe);
    ASSERT_EQ(drags.size(), 1u);
    const float expected = GroundX(right);
    EXPECT_GT(expected, 0.5f);
    EXPECT_LT(expected, 4.5f);
    EXPECT_NEAR(drags[0], expected, 0.02f);
    EXPECT_NEAR(rider->targetPosX, expected, 0.02f);
    // holding still keeps sending the same x (the camera does not move sideways)
    Run(10);
    ASSERT_EQ(drags.size(), 11u);
    for (const float x : drags) {
        EXPECT_NEAR(x, drags[0], 1e-3f);
    }
    // far out to the left: the rider clamps it to the road's edge
    Pointer(engine::PointerAction::Move, Pixels(0.0f, 0.55f));
    Run(1);
    EXPECT_LT(drags.back(), -4.5f);
    EXPECT_FLOAT_EQ(rider->targetPosX, -4.5f);
    // above the horizon the ray meets nothing, and nothing is sent
    const size_t before = drags.size();
    Pointer(engine::PointerAction::Move, Pixels(0.5f, 0.98f));
    Run(3);
    EXPECT_EQ(drags.size(), before);
    EXPECT_FLOAT_EQ(rider->targetPosX, -4.5f);
    // lifting the finger holds the lateral position the bike has reached
    Pointer(engine::PointerAction::Up, Pixels(0.5f, 0.98f));
    Run(1);
    EXPECT_FALSE(hud->isSwipe);
    EXPECT_FLOAT_EQ(rider->targetPosX, rider->transform()->position().x);
    Run(5);
    EXPECT_EQ(drags.size(), before);
}

TEST_F(SwipeTest, ThePauseButtonOpensThePauseScreenAndDoesNotSteer) {
    RunSeconds(0.5f);
    const engine::Rect button =
        hud->pauseButton->GetComponent<engine::RectTransform>()->canvasRect();
    const glm::vec2 at = engine::Screen::CanvasToScreen(button.center());
    Pointer(engine::PointerAction::Down, at);
    Run(1);
    Pointer(engine::PointerAction::Up, at);
    Run(1);
    EXPECT_TRUE(pause->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(hud->isSwipe);
    // the screen's cursor comes to rest at the ride's progress
    RunSeconds(1.0f);
    const float cursorX = pause->progressCursorImage->rectTransform()->anchoredPosition.x;
    EXPECT_NEAR(cursorX, PauseUIController::CursorX(session->CurrentProgress()),
                1.0f);  // the session may read the rider once more in the pressing frame
    EXPECT_GT(cursorX, PauseUIController::CursorX(0.0f));
    EXPECT_TRUE(drags.empty());
}

}  // namespace
