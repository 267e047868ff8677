/*
 * Builds the two overlay screens out of boxes and texts, once, from strings the caller has already
 * looked up. Each constructor calls MakeFrame for the canvas, lays a card on it, fills the card
 * and then puts the buttons on the frame. Nothing here reacts to input or changes after
 * construction, so showing new content means building a new view. Positions are measured from the
 * parent's lower left corner, with y growing upwards. The destructor removes the whole tree
 * through its root.
 */
#include "platform/gamesvc/GamesOverlayView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/OverlayWidgets.h"
#include "platform/gamesvc/GamesService.h"

namespace platform {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

constexpr Color kBackdrop = Color::FromBytes(10, 12, 18, 215);
constexpr Color kCard = Color::FromBytes(246, 247, 250);
constexpr Color kBadge = Color::FromBytes(52, 168, 108);
constexpr Color kInk = Color::FromBytes(32, 36, 44);
constexpr Color kMuted = Color::FromBytes(104, 112, 126);
constexpr Color kAccept = Color::FromBytes(40, 120, 220);
constexpr Color kRefuse = Color::FromBytes(222, 226, 234);
constexpr Color kRowUnlocked = Color::FromBytes(226, 244, 234);
constexpr Color kRowLocked = Color::FromBytes(234, 236, 241);
constexpr Color kMedalUnlocked = Color::FromBytes(236, 178, 40);
constexpr Color kMedalLocked = Color::FromBytes(176, 182, 194);

using Widgets = OverlayWidgets;

// The size comes from the same GamesService constants that its hit test uses, so the drawn box and
// the clickable area match as long as callers also pass that class's positions. The label is inset
// by 12 at each side and 8 above and below, hence the 24 and 16 taken off its size.
void MakeButton(GameObject* parent, const char* name, glm::vec2 min, Color fill, Color ink,
                const std::string& label) {
    const glm::vec2 size(GamesService::kButtonWidth, GamesService::kButtonHeight);
    engine::Image* box = Widgets::MakeBox(parent, name, min, size, fill);
    Widgets::MakeText(box->gameObject(), "Label", {12.0f, 8.0f}, size - glm::vec2(24.0f, 16.0f), 36,
                      ink)
        ->text = label;
}

}  // namespace

GameObject* GamesOverlayView::MakeFrame() {
    const OverlayWidgets::Canvas canvas =
        OverlayWidgets::MakeCanvas("GamesOverlay", kSortingOrder, kBackdrop);
    root_ = canvas.root;
    // The id is kept beside the pointer so that root() can ask whether the object still exists
    // without following the pointer.
    rootId_ = root_->id();
    return canvas.frame;
}

GamesOverlayView::GamesOverlayView(const SignInTexts& texts) {
    GameObject* frame = MakeFrame();
    engine::Image* card =
        Widgets::MakeBox(frame, "SignIn", {60.0f, 420.0f}, {630.0f, 520.0f}, kCard);
    GameObject* c = card->gameObject();
    // Centred on the card: (630 - 100) / 2 = 265.
    engine::Image* badge = Widgets::MakeBox(c, "Badge", {265.0f, 380.0f}, {100.0f, 100.0f}, kBadge);
    Widgets::MakeText(badge->gameObject(), "Mark", {0.0f, 0.0f}, {100.0f, 100.0f}, 64,
                      Color::White())
        ->text = "\xE2\x96\xB6";  // a play mark
    Widgets::MakeText(c, "Title", {30.0f, 290.0f}, {570.0f, 76.0f}, 46, kInk)->text = texts.title;
    Widgets::MakeText(c, "Body", {40.0f, 160.0f}, {550.0f, 120.0f}, 32, kMuted)->text = texts.body;
    // the buttons are placed on the frame, where GamesService hit-tests them
    MakeButton(frame, "Refuse", {GamesService::kSignInRefuseX, GamesService::kSignInButtonsY},
               kRefuse, kInk, texts.refuse);
    MakeButton(frame, "Accept", {GamesService::kSignInAcceptX, GamesService::kSignInButtonsY},
               kAccept, Color::White(), texts.accept);
}

GamesOverlayView::GamesOverlayView(const AchievementsTexts& texts) {
    GameObject* frame = MakeFrame();
    engine::Image* card =
        Widgets::MakeBox(frame, "Achievements", {40.0f, 120.0f}, {670.0f, 1100.0f}, kCard);
    GameObject* c = card->gameObject();
    Widgets::MakeText(c, "Title", {30.0f, 1000.0f}, {610.0f, 80.0f}, 52, kInk)->text = texts.title;
    Widgets::MakeText(c, "Summary", {30.0f, 945.0f}, {610.0f, 50.0f}, 30, kMuted)->text =
        texts.summary;
    constexpr float kRowHeight = 118.0f;
    constexpr float kRowGap = 14.0f;
    // Rows are stacked downwards from here. The first has its lower edge at 925 - 118 = 807; after
    // the gap of 14 the next starts from 793 and has its lower edge at 675.
    float top = 925.0f;
    for (const AchievementRow& row : texts.rows) {
        top -= kRowHeight;
        engine::Image* box = Widgets::MakeBox(c, "Row", {25.0f, top}, {620.0f, kRowHeight},
                                              row.unlocked ? kRowUnlocked : kRowLocked);
        GameObject* r = box->gameObject();
        engine::Image* medal = Widgets::MakeBox(r, "Medal", {18.0f, 19.0f}, {80.0f, 80.0f},
                                                row.unlocked ? kMedalUnlocked : kMedalLocked);
        Widgets::MakeText(medal->gameObject(), "Mark", {0.0f, 0.0f}, {80.0f, 80.0f}, 48,
                          Color::White())
            ->text = row.unlocked ? "\xE2\x98\x85" : "?";
        Widgets::MakeText(r, "Title", {116.0f, 60.0f}, {330.0f, 48.0f}, 32, kInk,
                          TextAnchor::MiddleLeft)
            ->text = row.title;
        Widgets::MakeText(r, "Description", {116.0f, 12.0f}, {330.0f, 44.0f}, 26, kMuted,
                          TextAnchor::MiddleLeft)
            ->text = row.description;
        Widgets::MakeText(r, "State", {456.0f, 30.0f}, {150.0f, 58.0f}, 28,
                          row.unlocked ? kBadge : kMuted, TextAnchor::MiddleRight)
            ->text = row.state;
        top -= kRowGap;
    }
    // On the frame like the sign-in buttons, because the close position is given in canvas
    // coordinates and not relative to the card.
    MakeButton(frame, "Close",
               {GamesService::kAchievementsCloseX, GamesService::kAchievementsCloseY}, kAccept,
               Color::White(), texts.close);
}

GamesOverlayView::~GamesOverlayView() {
    // The object may already have been destroyed along with the world, so it is destroyed here
    // only while it is still alive.
    if (root() != nullptr) {
        GameObject::Destroy(root_);
    }
}

GameObject* GamesOverlayView::root() const {
    // The liveness test goes by id, so a pointer left over from a destroyed object is never
    // dereferenced or handed out.
    return root_ != nullptr && GameObject::IsAlive(rootId_) ? root_ : nullptr;
}

}  // namespace platform
