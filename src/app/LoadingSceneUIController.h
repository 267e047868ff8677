#pragma once
// The one component of the loading scene: while it is shown the back key does
// nothing, so the stack is emptied when it is created.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class LoadingSceneUIController : public engine::Component {
    VONDREL_CLASS(LoadingSceneUIController)
    void Awake() override;
};
