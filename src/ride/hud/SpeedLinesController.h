#pragma once
// Wind streaks over the ride (SpeedLines gives the numbers): a layer of the HUD
// under its bars, its streaks made when it wakes. They strengthen with the
// bike's speed and flare on a boost; a stopped or paused ride holds them still.

#include <random>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "ride/hud/SpeedLines.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class SpeedLinesController : public engine::Component {
    VONDREL_CLASS(SpeedLinesController)

    /// How many streaks there are.
    int count = 28;
    /// Where the road vanishes, as a fraction of the layer's rectangle.
    glm::vec2 vanishingPoint{0.5f, 0.6f};
    engine::Sprite* sprite = nullptr;

    void Awake() override;
    void Update() override;

    /// The strength shown in the last frame (0 to 1).
    float intensity() const { return intensity_; }

private:
    // the visuals' own generator: the ride's random draws stay as they were
    std::minstd_rand random_{20270102u};
    std::vector<SpeedLines::Streak> streaks_;
    std::vector<engine::Image*> images_;
    float intensity_ = 0.0f;
};
