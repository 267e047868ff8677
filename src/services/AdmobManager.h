#pragma once
// The ads manager: the one component that talks to the advertising SDK. It is
// created on first use by GetSharedInstance() (the app root asks at start-up)
// and survives every scene load. For now it is only that shell: loading and
// showing advertisements come with the ride screens.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class AdmobManager : public engine::Component {
    VONDREL_CLASS(AdmobManager)

public:
    /// The ads manager; on first use creates the object "AdmobManager" with the
    /// component and marks it to survive scene loads.
    static AdmobManager* GetSharedInstance();

    ~AdmobManager() override;

private:
    static inline AdmobManager* _instance = nullptr;
};
