#pragma once
// What the games service's own screens look like: the sign-in prompt (the
// service's badge, a title, a line naming the account, "Not now" and "Sign in")
// and the achievements list (a row per achievement with its title, description
// and unlocked or locked mark, and a close button). A canvas above the game's
// (sorting order 31000, under an advert's) on an object that survives scene
// loads, with a dark backdrop over the whole window; the buttons stand at the
// rectangles GamesService names. The input never reaches these graphics
// (GamesService captures it).

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace platform {

class GamesOverlayView {
public:
    static constexpr int kSortingOrder = 31000;

    struct SignInTexts {
        std::string title;
        std::string body;
        std::string accept;
        std::string refuse;
    };
    struct AchievementRow {
        std::string title;
        std::string description;
        std::string state;
        bool unlocked = false;
    };
    struct AchievementsTexts {
        std::string title;
        std::string summary;
        std::string close;
        std::vector<AchievementRow> rows;
    };

    explicit GamesOverlayView(const SignInTexts& texts);
    explicit GamesOverlayView(const AchievementsTexts& texts);
    ~GamesOverlayView();
    GamesOverlayView(const GamesOverlayView&) = delete;
    GamesOverlayView& operator=(const GamesOverlayView&) = delete;

    /// The root object, or nullptr once something else destroyed it (a test's world reset).
    engine::GameObject* root() const;

private:
    engine::GameObject* MakeFrame();

    std::uint64_t rootId_ = 0;
    engine::GameObject* root_ = nullptr;
};

}  // namespace platform
