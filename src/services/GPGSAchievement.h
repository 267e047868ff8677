#pragma once
// Reports the six achievements (owning a bike beyond the first is the whole
// condition) and opens the games service's achievements list. Lives for the
// whole run: created on first use by Instance-or-create (the app root asks at
// start-up) on an object that survives scene loads. Reports made while signed
// out are dropped; LateLogin repeats everything the profile deserves.

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneSingleton.h"

class GPGSAchievement
    : public engine::SceneSingleton<GPGSAchievement, engine::OnDuplicate::DestroySelf> {
    VONDREL_CLASS(GPGSAchievement)

public:
    /// The live component; creates the object "GPGSAchievement" with it if there is none.
    static GPGSAchievement* GetOrCreate();

    void Achievement_GetUnlicensedRider();
    void Achievement_GetStarterRider();
    void Achievement_GetAmateurRider();
    void Achievement_GetProRider();
    void Achievement_GetVeteranRider();
    void Achievement_GetMasterRider();
    /// The report of one bike (1 to 6); other indices report nothing.
    void ReportBike(int bikeIndex);

    /// Reports what the profile's owned bikes deserve: bikes 1 to 5 in order up to
    /// the first locked one, and bike 6 on its own.
    void LateLogin();
    /// Signed in: opens the achievements list; signed out: signs in first.
    void ShowAchievement();
    /// The sign-in answer of ShowAchievement: opens the list, then LateLogin.
    void GetAchievement(bool success);

    void Awake() override;
};
