// The keyboard focus: arrows, Tab and Return over the same controls a click reaches.

#include "engine/ui/FocusNavigation.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDrawList.h"
#include "support/UiFixture.h"

namespace engine {
namespace {

using testing_support::UiFixture;

class FocusNavigationTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        FocusNavigation::Reset();
        FocusNavigation::SetArrowKeyClaim(nullptr);
    }
    void TearDown() override {
        FocusNavigation::SetArrowKeyClaim(nullptr);
        FocusNavigation::Reset();
        UiFixture::TearDown();
    }
    // a 160 × 80 button centred at a canvas point; clicks counted by name
    Button* MakeButton(const std::string& name, GameObject* parent, glm::vec2 centre) {
        GameObject* go = MakeElement(name, parent, centre - glm::vec2(375, 667), {160, 80});
        go->AddComponent<Image>();
        auto* button = go->AddComponent<Button>();
        button->onClick.AddListener([this, name] { clicked.push_back(name); });
        return button;
    }
    // one key pressed and let go, a frame each
    static void Key(KeyCode key) {
        Input::InjectKey(key, true);
        Step();
        Input::InjectKey(key, false);
        Step();
    }
    static void Step() {
        EventSystem::Process();
        FocusNavigation::Process();
        RunFrames(1);
    }
    static std::string Focused() {
        GameObject* f = FocusNavigation::focused();
        return f != nullptr ? f->name() : "";
    }
    std::vector<std::string> clicked;
};

TEST_F(FocusNavigationTest, ArrowsMoveToTheNearestControlAndReturnPressesIt) {
    GameObject* canvas = MakeCanvas();
    // a 2 × 2 grid and one wide button below
    MakeButton("TopLeft", canvas, {200, 900});
    MakeButton("TopRight", canvas, {550, 900});
    MakeButton("BottomLeft", canvas, {200, 700});
    MakeButton("BottomRight", canvas, {550, 700});
    MakeButton("Play", canvas, {300, 400});
    Step();
    EXPECT_EQ(Focused(), "");  // nothing shows before a key
    Key(KeyCode::DownArrow);   // the first key shows the focus on the first control
    EXPECT_EQ(Focused(), "TopLeft");
    EXPECT_TRUE(clicked.empty());
    const std::vector<std::pair<KeyCode, std::string>> moves = {
        {KeyCode::RightArrow, "TopRight"},   {KeyCode::RightArrow, "TopRight"},  // the edge
        {KeyCode::DownArrow, "BottomRight"}, {KeyCode::LeftArrow, "BottomLeft"},
        {KeyCode::DownArrow, "Play"},        {KeyCode::UpArrow, "BottomLeft"}};
    for (const auto& [key, expected] : moves) {
        Key(key);
        EXPECT_EQ(Focused(), expected);
    }
    Key(KeyCode::Return);
    Key(KeyCode::Space);
    EXPECT_EQ(clicked, (std::vector<std::string>{"BottomLeft", "BottomLeft"}));

    // the pointer hides it; the next key shows it where it was
    Input::InjectPointer(PointerAction::Down, Screen::CanvasToScreen({50, 50}));
    Step();
    Input::InjectPointer(PointerAction::Up, Screen::CanvasToScreen({50, 50}));
    Step();
    EXPECT_EQ(Focused(), "");
    Key(KeyCode::Return);
    EXPECT_EQ(Focused(), "BottomLeft");
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(FocusNavigationTest, AButtonScrolledOutOfItsListIsReachedAndScrolledIntoView) {
    GameObject* canvas = MakeCanvas();
    // a 400 × 200 list at the canvas centre over 600 units of content
    GameObject* view = MakeElement("List", canvas, {0, 0}, {400, 200});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* list = view->AddComponent<ScrollRect>();
    GameObject* content = MakeElement("Content", view, {0, 0}, {400, 600});
    list->content = content->GetComponent<RectTransform>();
    list->inertia = false;
    MakeButton("Near", content, {375, 667});  // in view
    MakeButton("Far", content, {375, 417});   // 250 below, clipped away
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "Near");
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "Far");
    // the least move that shows it whole: its bottom edge (−290) up to the view's (−100)
    EXPECT_FLOAT_EQ(list->content->anchoredPosition.y, 190.0f);
    Key(KeyCode::Return);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Far"}));
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "Near");  // back up: its top edge (230) down to the view's (100)
    EXPECT_FLOAT_EQ(list->content->anchoredPosition.y, 60.0f);
}

TEST_F(FocusNavigationTest, TabGoesInReadingOrderAndWrapsShiftTabGoesBack) {
    GameObject* canvas = MakeCanvas();
    MakeButton("B", canvas, {550, 905});  // a little higher, same row
    MakeButton("A", canvas, {200, 900});
    MakeButton("C", canvas, {380, 500});
    Button* off = MakeButton("Disabled", canvas, {380, 300});
    off->interactable = false;
    Key(KeyCode::Tab);
    std::vector<std::string> order{Focused()};
    for (int i = 0; i < 3; ++i) {
        Key(KeyCode::Tab);
        order.push_back(Focused());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "A"}));
    Input::InjectKey(KeyCode::Shift, true);
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "C");
    Input::InjectKey(KeyCode::Shift, false);
}

TEST_F(FocusNavigationTest, APopupKeepsTheFocusAndHandsItBackWhenItCloses) {
    GameObject* canvas = MakeCanvas();
    MakeButton("Menu1", canvas, {380, 900});
    MakeButton("Menu2", canvas, {380, 700});
    Key(KeyCode::Tab);
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "Menu2");

    // a popup with a full-screen blocker: what it covers is out of reach
    GameObject* popup = MakeElement("Popup", canvas, {0, 0}, {750, 1334});
    popup->AddComponent<Image>();
    popup->AddComponent<CanvasGroup>();
    MakeButton("Yes", popup, {250, 600});
    MakeButton("No", popup, {500, 600});
    Step();
    EXPECT_EQ(Focused(), "Yes");  // the focus went out of reach: the popup's first control
    Key(KeyCode::UpArrow);        // nothing above within the popup
    EXPECT_EQ(Focused(), "Yes");
    Key(KeyCode::RightArrow);
    Key(KeyCode::Return);
    EXPECT_EQ(clicked, (std::vector<std::string>{"No"}));

    // a panel without a blocker still wins: the topmost interactable group
    popup->GetComponent<Image>()->raycastTarget = false;
    for (const char* expected : {"Yes", "No", "Yes"}) {
        Key(KeyCode::Tab);
        EXPECT_EQ(Focused(), expected);
    }

    popup->SetActive(false);
    Step();
    EXPECT_EQ(Focused(), "Menu1");
}

TEST_F(FocusNavigationTest, ClaimedArrowsAreTheGamesTabStillMoves) {
    GameObject* canvas = MakeCanvas();
    MakeButton("Pause", canvas, {650, 1250});
    MakeButton("Other", canvas, {100, 1250});
    bool riding = true;
    FocusNavigation::SetArrowKeyClaim([&riding] { return riding; });
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(Focused(), "");
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "Other");
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "Other");
    riding = false;
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "Pause");
}

TEST_F(FocusNavigationTest, TheFocusFrameIsDrawnAroundTheFocusedControl) {
    GameObject* canvas = MakeCanvas();
    MakeButton("Only", canvas, {375, 667});
    UiDrawList list;
    FocusNavigation::Draw(list);
    EXPECT_EQ(list.quadCount(), 0u);
    Key(KeyCode::Tab);
    FocusNavigation::Draw(list);
    ASSERT_EQ(list.quadCount(), 4u);
    // the bars enclose the button's 160 × 80 rectangle, kFrameWidth outside it
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (size_t q = 0; q < 4; ++q) {
        for (const glm::vec2& c : list.QuadCorners(q)) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
    }
    const float w = FocusNavigation::kFrameWidth;
    EXPECT_FLOAT_EQ(lo.x, 375 - 80 - w);
    EXPECT_FLOAT_EQ(hi.x, 375 + 80 + w);
    EXPECT_FLOAT_EQ(lo.y, 667 - 40 - w);
    EXPECT_FLOAT_EQ(hi.y, 667 + 40 + w);
}

}  // namespace
}  // namespace engine
