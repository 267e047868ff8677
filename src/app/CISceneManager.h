#pragma once
// The intro scene's own component: it holds the intro to the game's frame rate,
// brings the title in, and fills a progress bar over the time the intro takes
// (the app root and the consent check on the same scene do the work meanwhile).

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Graphic;
class Image;
class Transform;
}  // namespace engine

class CISceneManager : public engine::Component {
    VONDREL_CLASS(CISceneManager)

    /// Frames a second of the intro, as in the menu and the ride.
    static constexpr int frameRate = 60;
    /// Seconds the title takes to come in.
    static constexpr float titleInSeconds = 0.6f;

    engine::Graphic* title = nullptr;
    engine::Transform* badge = nullptr;
    engine::Image* progressFill = nullptr;
    /// How long the intro usually lasts (the consent check, then the menu's load).
    float expectedSeconds = 3.0f;

    /// 0 to 1: how far the bar is filled after this many seconds of intro.
    static float Progress(float seconds, float expected);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float elapsed_ = 0.0f;
};
