#pragma once
// The shield offer at the start of a ride that repeats the previous ride's
// stage: the ride waits at time scale 0 while the player chooses between a
// rewarded video for a shield (one absorbed hit) and riding on without. A
// choice acts once: the video is asked for once per press, and the offer takes
// nothing more while the video is being fetched or is on screen.
//
// One per ride scene; Instance() is set in Awake and cleared when destroyed.

#include "screens/PanelController.h"

namespace engine {
class Button;
}

class ShieldUIController : public PanelController {
    VONDREL_CLASS(ShieldUIController)
    static ShieldUIController* Instance() { return instance; }

    /// Opens the offer (with the popup sound) and freezes the ride.
    void SetOnUI();
    /// The ride goes on (time scale 1) and the offer closes.
    void CloseUI();
    /// The back key: closes the offer, unless a video is on its way.
    void BackButtonEvent();

    /// Between SetOnUI and the choice that closes it.
    bool IsOpen() const { return isOpen_; }
    /// A video has been asked for and has neither closed nor failed yet.
    bool IsWaitingForVideo() const { return isWaitingForVideo_; }

    /// Decline.
    engine::Button* noButton = nullptr;
    /// Watch a rewarded video for the shield.
    engine::Button* showButton = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnNoButton();
    void OnShowButton();
    /// The video's answers; they find the live offer, so one that outlives the ride is harmless.
    static void OnVideoRewarded();
    static void OnVideoClosed();
    static void OnVideoFailed();

    static inline ShieldUIController* instance = nullptr;
    bool isOpen_ = false;
    bool isWaitingForVideo_ = false;
};
