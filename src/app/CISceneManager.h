#pragma once
// The intro scene's own component. It has no behaviour of its own: the app root
// and the consent check on the same scene do the work.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class CISceneManager : public engine::Component {
    VONDREL_CLASS(CISceneManager)
};
